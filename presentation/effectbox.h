#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>

class QPaintEvent;
class QRegion;

// The effect named in the events. The values are fixed; 2, 4 and 6 name no
// effect of the box.
enum TEffect : std::uint8_t {
    efFadeIn = 0,
    efFadeOut = 1,
    efWhiteFadeIn = 3,
    efCenterWipe = 5,
    efFlash = 7,
    efShake = 8,
    efZoom = 9,
    efCenterStretch = 10,
};

// Other values are accepted: they draw no picture and end on the fill colour.
enum TEffectMode : std::uint8_t { emShow = 0, emHide = 1 };

// Other values are accepted: they draw no band and move nothing.
enum TEffectAxis : std::uint8_t { eaVertical = 0, eaHorizontal = 1 };

enum TRBGFlag : std::uint8_t { FlRed = 0, FlGreen = 1, FlBlue = 2 };

// A set of colour channels: bit 0 red, bit 1 green, bit 2 blue.
class TRGBFlags {
public:
    constexpr TRGBFlags() = default;
    constexpr TRGBFlags(std::initializer_list<TRBGFlag> flags)
    {
        for (const TRBGFlag flag : flags)
            Include(flag);
    }

    constexpr bool Contains(TRBGFlag flag) const { return (Bits >> flag) & 1u; }
    constexpr void Include(TRBGFlag flag) { Bits = static_cast<std::uint8_t>(Bits | (1u << flag)); }
    constexpr void Exclude(TRBGFlag flag) { Bits = static_cast<std::uint8_t>(Bits & ~(1u << flag)); }
    constexpr std::uint8_t ToByte() const { return Bits; }
    constexpr bool operator==(const TRGBFlags&) const = default;

private:
    std::uint8_t Bits = 0;
};

class EEffectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A transparent box that plays short transitions of a picture on its own
// area. Each effect is one synchronous call: its frames reach the screen one
// by one and the call returns when the last is shown. Between effects the
// box paints nothing, so whatever lies beneath it shows through; the caller
// shows the final picture elsewhere and hides the box.
class TEffectBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Resolution READ Resolution WRITE SetResolution)
    Q_PROPERTY(int WaitTime READ WaitTime WRITE SetWaitTime)
    Q_PROPERTY(bool Wait READ Wait WRITE SetWait)
public:
    using TEffectEvent = std::function<void(TEffectBox* sender, TEffect effect)>;
    // Clearing Continue stops the effect after the current step.
    using TDrawingEvent = std::function<void(TEffectBox* sender, TEffect effect, bool& Continue)>;

    explicit TEffectBox(QWidget* parent = nullptr);
    // Deleting a busy box is safe: the running effect returns at once.
    ~TEffectBox() override;

    // Destroys the box. While an effect draws, asks it to stop and throws
    // EEffectError instead; the box then lives on until the effect has ended.
    void Dispose();

    // Steps of the fades, 1..256.
    int Resolution() const { return FResolution; }
    void SetResolution(int value);
    // Milliseconds of game time between frames, 0..65535.
    int WaitTime() const { return FWaitTime; }
    void SetWaitTime(int value);
    // True: the pauses freeze the user interface. False: events are handled
    // during every pause.
    bool Wait() const { return FWait; }
    void SetWait(bool value) { FWait = value; }
    // Channels of the colour masks of the fades.
    TRGBFlags RGBFlags() const { return FRGBFlags; }
    void SetRGBFlags(TRGBFlags value) { FRGBFlags = value; }

    bool Drawing() const { return FDrawing; }
    // The frame on the box while an effect runs; null between effects.
    const QImage& Frame() const { return FCanvas; }

    // After the box is marked busy and before anything is drawn.
    TEffectEvent OnStartEffect;
    // After each drawn step.
    TDrawingEvent OnDrawing;
    // Last of all, once the box is free again: may start another effect.
    TEffectEvent OnEndEffect;

    // Ends a running effect after its current step, on its final frame.
    void Stop();

    // The picture is stretched to the box. An effect started while another
    // runs on the box is ignored.
    void FadeIn(const QPixmap& picture, bool useRGBFlags);
    void FadeOut(const QPixmap& picture, bool useRGBFlags);
    void WhiteFadeIn(const QPixmap& picture, bool useRGBFlags);
    void CenterWipe(const QPixmap& picture, TEffectMode mode, TEffectAxis axis, const QColor& color, int step);
    void Zoom(const QPixmap& picture, TEffectMode mode, const QColor& color, int step);
    void CenterStretch(const QPixmap& picture, TEffectMode mode, TEffectAxis axis, const QColor& color, int step);
    void Flash(const QPixmap& picture, const QColor& color, int count);
    void Shake(const QPixmap& picture, TEffectAxis axis, int amplitude, int count, bool wrap);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class TEffectScope;
    enum class TStepEnd { Next, Stopped, Gone };
    enum class TRasterOp { And, Or };

    bool BeginEffect(const QRect& rect, TEffect effect);
    void EndEffect(TEffect effect);
    // Cleans up after a handler threw out of an effect; fires no event.
    void AbandonEffect();
    // OnDrawing, the stop test and the pause that end every step.
    TStepEnd EndOfStep(TEffect effect, bool& Continue);
    TStepEnd ShowStepThenRest(TEffect effect, bool& Continue);
    bool DescendingFade(TEffect effect, const QImage& source, bool useRGBFlags, TRasterOp op);
    // Returns false when the box was destroyed during the pause.
    bool StepWait();
    void SelectChannels(int selector);

    QRgb ChannelColor(int r, int g, int b) const;
    void FillMask(int level, bool useRGBFlags);
    void DrawMasked(const QImage& picture, TRasterOp op);
    void BandEffect(TEffect effect, const QPixmap& picture, TEffectMode mode, TEffectAxis axis, const QColor& color,
                    int step);
    // Copies a whole frame onto the box and brings it to the screen.
    void ShowFrame(const QImage& frame);
    void Present();
    // Brings the frame to the screen where it differs from the one shown
    // before; the first frame of an effect is shown whole.
    void Present(const QRegion& changed);

    // Made by the effects that need it.
    QImage FWorkBitmap;
    QColor FWorkBrushColor;
    QImage FImageBitmap;
    QColor FImageBrushColor;
    int FResolution = 16;
    int FWaitTime = 10;
    bool FWait = true;
    bool FDrawing = false;
    bool FStopRequested = false;
    TRGBFlags FRGBFlags;
    // What the box shows during an effect.
    QImage FCanvas;
    bool FFramePresented = false;
    // Game time at which the current pause ends.
    std::int64_t FFrameDue = 0;
};
