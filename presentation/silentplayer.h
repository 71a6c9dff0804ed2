#pragma once

#include "presentation/musicplayer.h"

// The player of a game built without a synthesiser: nothing ever opens.
class TSilentPlayer : public TMusicPlayer {
public:
    bool Open(const QString&) override { return false; }
    bool Play() override { return false; }
    bool IsPlaying() const override { return false; }
    void Stop() override {}
    void Close() override {}
};
