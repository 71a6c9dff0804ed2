#pragma once

#include "presentation/musicplayer.h"

#include <QString>

// Plays MIDI files through the Windows MIDI sequencer (MCI). The device
// reports the end of a play as a window message to a hidden message-only
// window, so completions arrive on the user-interface thread. Without a
// sequencer or MIDI output, or with the device busy, Open or Play fails at
// once and quietly.
class TMciMidiPlayer : public TMusicPlayer {
public:
    TMciMidiPlayer();
    ~TMciMidiPlayer() override;
    TMciMidiPlayer(const TMciMidiPlayer&) = delete;
    TMciMidiPlayer& operator=(const TMciMidiPlayer&) = delete;

    bool Open(const QString& fileName) override;
    bool Play() override;
    bool IsPlaying() const override;
    void Stop() override;
    void Close() override;
    // Applied to the MIDI output's volume where the device has one; it
    // cannot go above the device's full volume.
    void SetGain(double gain) override;

    // Called by the message window with the device's notification.
    void DeviceNotified(unsigned flags, unsigned device);

private:
    bool AtEnd() const;
    void ApplyVolume();

    void* Window = nullptr; // HWND
    unsigned Device = 0;    // MCIDEVICEID; 0 while closed
    bool Playing = false;
    double Gain = 0.5;
    bool VolumeChanged = false;
};
