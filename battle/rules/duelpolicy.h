#pragma once

#include <atomic>
#include <cstdint>

class TDuel;

// After each of its deploy steps a side either deploys another card (布陣)
// or stops and lets the duel go on (出陣).
enum class TDuelChoice { Deploy, Sortie };

// Who decides 布陣 or 出陣 for a side of a duel that no player plays: the
// computer's rule, the advisor's best choice, or any other rule. A duel asks
// its side's policy after every step of an automatic deployment, also after a
// step that the limits end the deployment with anyway (the computer's rule
// makes its draws there too).
//
// Every policy is also exactly computable, so that the advisor can tell the
// player his chances against it. DeployChance must be the chance that Choose
// answers 布陣 in the same position, and may read only what the advisor keeps
// of a position:
//  - of its own side: the general, the luck numbers as a set, the card sum's
//    last digit and the value (a number card is down), the steps made, and the
//    troops as far as they can still be used (at most the steps left); never
//    the 一騎討 or 天子奉戴 flags, which end a deployment before it is asked;
//  - as side 2, of side 1 only its value, and its largest luck number if
//    ReadsOpponentLuck says so;
//  - as side 1, of side 2 what it has before it deploys (luck numbers, troops,
//    general).
class TDuelPolicy {
public:
    virtual ~TDuelPolicy() = default;

    // 布陣 or 出陣 for `side` (1 or 2). May draw from the game's generator.
    virtual TDuelChoice Choose(const TDuel& duel, int side) = 0;

    // The chance (0 to 1) that Choose answers 布陣 here; never draws.
    virtual double DeployChance(const TDuel& duel, int side) const = 0;

    // DeployChance reads nothing but the side's general and the two values
    // (as side 1, its own value alone): the advisor may then ask once per
    // pair of values instead of once per position.
    virtual bool DecidesOnValuesAlone() const { return false; }

    // As side 2, DeployChance reads side 1's largest luck number too (what a
    // 一騎討 would be fought on). The advisor then works side 2 out once for
    // each.
    virtual bool ReadsOpponentLuck() const { return false; }

    // Tells policies apart for the advisor's memory, even one made where a
    // destroyed one lived. A policy's answers never change while it lives.
    std::uint64_t Id() const { return Serial; }

private:
    static std::uint64_t NextSerial()
    {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    std::uint64_t Serial = NextSerial();
};

// The computer's own rule (WantMoreCards): side 2 against side 1's value,
// side 1 on its own value alone, as in a war between two computers. Its
// draws are those of WantMoreCards, made where the duel asks.
class TComputerPolicy final : public TDuelPolicy {
public:
    TDuelChoice Choose(const TDuel& duel, int side) override;
    double DeployChance(const TDuel& duel, int side) const override;
    bool DecidesOnValuesAlone() const override { return true; }
};

// The one instance every duel and battle uses unless given another policy.
inline TComputerPolicy TheComputerRule;
inline TDuelPolicy& ComputerRule() { return TheComputerRule; }
