#pragma once

#include <QString>
#include <functional>
#include <memory>

// Music files above this size are refused unread: a real piece is a few
// kilobytes, and a player would read the whole file into memory.
constexpr qint64 MaxMusicFileBytes = 16 * 1024 * 1024;

// How a play command ended: the piece played to its end, or it was stopped,
// replaced or failed.
enum class TPlayCompletion { Finished, Aborted };

// A player of MIDI files for the background music. Everything is called on
// the user-interface thread, and completions are reported there too.
class TMusicPlayer {
public:
    using CompletionHandler = std::function<void(TPlayCompletion)>;

    virtual ~TMusicPlayer() = default;

    // Gets ready for a quick first Open without blocking the caller, for
    // instance on a worker thread; Open finishes what is still under way.
    virtual void Prepare() {}
    // Opens the device with the file; false leaves the player closed.
    virtual bool Open(const QString& fileName) = 0;
    // Plays in the background. A play that starts at the end of the piece
    // first rewinds to its beginning. False when nothing could be played.
    virtual bool Play() = 0;
    // A closed player never plays.
    virtual bool IsPlaying() const = 0;
    // Stops the current play, which completes as Aborted.
    virtual void Stop() = 0;
    // Stops and releases the device; the player may be opened again.
    virtual void Close() = 0;
    // Loudness as a factor of the synthesiser's output; takes effect at
    // once and lasts for later plays.
    virtual void SetGain(double) {}

    // Receives the completion of every play; an empty handler silences them.
    void SetCompletionHandler(CompletionHandler handler) { OnCompletion = std::move(handler); }

protected:
    void NotifyCompletion(TPlayCompletion completion)
    {
        if (OnCompletion)
            OnCompletion(completion);
    }

private:
    CompletionHandler OnCompletion;
};

using MusicPlayerFactory = std::function<std::unique_ptr<TMusicPlayer>()>;
