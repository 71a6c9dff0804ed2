#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <vector>

// The one random generator of the game. PCG32 with an unbiased bounded draw,
// so a seed gives the same numbers with every compiler and standard library.
// Tests may queue scripted numbers, which are handed out before the generator.
class GameRandom {
public:
    explicit GameRandom(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

    void Seed(std::uint64_t seed)
    {
        State = 0;
        Next();
        State += seed;
        Next();
    }

    // A uniform integer 0 .. n-1 (n >= 1).
    int Draw(int n)
    {
        if (!Scripted.empty()) {
            const int value = Scripted.front();
            Scripted.pop_front();
            if (value < 0 || value >= n)
                throw std::logic_error("scripted draw out of range");
            return value;
        }
        if (n <= 1)
            return 0;
        const std::uint32_t bound = static_cast<std::uint32_t>(n);
        const std::uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            const std::uint32_t r = Next();
            if (r >= threshold)
                return static_cast<int>(r % bound);
        }
    }

    void Script(const std::vector<int>& values) { Scripted.insert(Scripted.end(), values.begin(), values.end()); }
    void ClearScript() { Scripted.clear(); }
    std::size_t ScriptLeft() const { return Scripted.size(); }

    // The generator's exact position, for saving a campaign. Scripted numbers
    // belong to tests and are never saved: while any wait, there is none.
    std::optional<std::uint64_t> ExportState() const
    {
        if (!Scripted.empty())
            return std::nullopt;
        return State;
    }
    // Goes on from an exported position, drawing exactly what it would have.
    void ImportState(std::uint64_t state)
    {
        Scripted.clear();
        State = state;
    }

private:
    std::uint32_t Next()
    {
        const std::uint64_t old = State;
        State = old * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorShifted >> rot) | (xorShifted << ((0u - rot) & 31u));
    }

    std::uint64_t State = 0;
    std::deque<int> Scripted;
};

// The game-wide instance, seeded once when the main window is created.
GameRandom& Rng();

// Another source of draws for the rules, e.g. one that walks through every
// outcome of a draw instead of picking one.
class TRandomSource {
public:
    virtual int Draw(int n) = 0;

protected:
    ~TRandomSource() = default;
};

namespace randomdetail {
inline thread_local TRandomSource* Redirect = nullptr;
}

// While one lives, Random() on this thread draws from `source` and the game's
// generator is left alone. Scopes nest; the previous source comes back.
class TRandomRedirect {
public:
    explicit TRandomRedirect(TRandomSource& source) : Previous(randomdetail::Redirect)
    {
        randomdetail::Redirect = &source;
    }
    ~TRandomRedirect() { randomdetail::Redirect = Previous; }
    TRandomRedirect(const TRandomRedirect&) = delete;
    TRandomRedirect& operator=(const TRandomRedirect&) = delete;

private:
    TRandomSource* Previous;
};

// One draw from the game-wide generator: 0 .. n-1.
inline int Random(int n)
{
    if (TRandomSource* source = randomdetail::Redirect) [[unlikely]]
        return source->Draw(n);
    return Rng().Draw(n);
}
