#pragma once

#include "battle/rules/buun.h"
#include "platform/random.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// A source of draws that walks through every outcome of every draw a piece
// of the rules makes: the piece is run once per path, each run replaying the
// path's earlier draws, and Probability() is the chance of the path.
//
// A draw for a new luck number repeats until the number is new; while
// LuckGain names the list being added to, such a draw yields only the
// numbers missing from it, each with its closed-form chance 1/(9 - held).
// FixNext makes the next draw come out as 0 without walking its outcomes:
// for a draw whose outcomes the caller sums up on its own.
class TDrawWalker final : public TRandomSource {
public:
    const TBuunList* LuckGain = nullptr;
    bool FixNext = false;
    bool UsedFixed = false; // the current path made a FixNext draw

    int Draw(int n) override
    {
        if (ScriptPos < Script.size()) {
            const int value = Script[ScriptPos++];
            if (value < 0 || value >= n)
                throw std::logic_error("fixed draw out of range");
            return value;
        }
        if (FixNext) {
            FixNext = false;
            UsedFixed = true;
            return 0;
        }
        if (Pos < Path.size()) {
            const TNode& node = Path[Pos++];
            if (node.N != n)
                throw std::logic_error("a replayed path drew differently");
            Chance *= node.Weight;
            return node.Value;
        }
        TNode node{0, n, 0, 1.0 / n};
        if (LuckGain && n == LuckNumbers) {
            int held = 0;
            for (int v = 0; v < LuckNumbers; ++v)
                if (LuckGain->Contains(v + 1)) {
                    node.Skip |= 1u << v;
                    ++held;
                }
            if (held == LuckNumbers)
                throw std::logic_error("no luck number left to add");
            node.Weight = 1.0 / (LuckNumbers - held);
            node.Value = NextAllowed(node, 0);
        }
        Path.push_back(node);
        ++Pos;
        Chance *= node.Weight;
        return node.Value;
    }

    // Runs `run` once per path. The first draws of every run are `fixed`
    // (chance 1); `base` is the chance of arriving here at all.
    template <typename Run>
    void ForEachPath(double base, std::span<const int> fixed, Run&& run)
    {
        Path.clear();
        do {
            Pos = 0;
            ScriptPos = 0;
            Script = fixed;
            Chance = base;
            LuckGain = nullptr;
            FixNext = false;
            UsedFixed = false;
            run();
            if (Pos != Path.size())
                throw std::logic_error("a replayed path stopped early");
        } while (Advance());
    }

    double Probability() const { return Chance; }

    // The draws of the current path, fixed ones first.
    std::vector<int> Draws() const
    {
        std::vector<int> draws(Script.begin(), Script.end());
        for (const TNode& node : Path)
            draws.push_back(node.Value);
        return draws;
    }

private:
    static constexpr int LuckNumbers = 9;

    struct TNode {
        int Value;
        int N;
        std::uint32_t Skip; // values that cannot come out (only for n <= 32)
        double Weight;
    };

    static int NextAllowed(const TNode& node, int value)
    {
        while (value < node.N && value < 32 && ((node.Skip >> value) & 1u))
            ++value;
        return value;
    }

    bool Advance()
    {
        while (!Path.empty()) {
            TNode& last = Path.back();
            const int next = NextAllowed(last, last.Value + 1);
            if (next < last.N) {
                last.Value = next;
                return true;
            }
            Path.pop_back();
        }
        return false;
    }

    std::vector<TNode> Path;
    std::size_t Pos = 0;
    std::span<const int> Script;
    std::size_t ScriptPos = 0;
    double Chance = 1.0;
};
