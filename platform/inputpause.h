#pragma once

#include <QEvent>

class QWidget;

// A key, mouse, wheel or touch event: what a player does, not what the
// window system does to a window.
bool IsPlayerInput(QEvent::Type type);

// While a pause lives, key and mouse input to one window is dropped rather
// than kept for later: the window is busy playing something (an effect, a
// deploy step, a wait) and must not act on what the player pressed
// meanwhile. Input still on its way when the last pause of the window ends
// is fetched from the window system and dropped too, so nothing pressed
// during the pause reaches the window afterwards. Pauses nest.
class TInputPause {
public:
    explicit TInputPause(QWidget* window);
    ~TInputPause();
    TInputPause(const TInputPause&) = delete;
    TInputPause& operator=(const TInputPause&) = delete;

    // The window's input is being dropped now.
    static bool IsPaused(const QWidget* window);

    // Input this test accepts is never dropped: keys that change only how
    // the game is shown, not what it does.
    static void LetThrough(bool (*passes)(const QEvent* e));

private:
    QWidget* Window;
};
