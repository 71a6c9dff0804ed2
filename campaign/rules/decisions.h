#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The kinds of choice the player makes, and what a choice's values mean.
enum class TDecisionKind : std::uint8_t {
    Nation,   // a new campaign's nation: 0 魏, 1 呉, 2 蜀
    Target,   // the nation attacked this turn
    Generals, // the generals sent or defending: rows of the dialog's full list, in the order chosen;
              // none to reconsider the target
    Sortie,   // the general who rides out next: his row in the sortie list
    Deploy,   // 1 布陣 (another card), 0 出陣 (stop)
    Answer,   // a question's answer: 1 yes, 0 no
};

struct TDecision {
    TDecisionKind Kind = TDecisionKind::Answer;
    std::vector<int> Values;
    bool operator==(const TDecision&) const = default;
};

// Decides in the player's place, for as long as it has decisions: a replay.
class TDecisionSource {
public:
    virtual ~TDecisionSource() = default;
    // The next decision, which must be of `kind`; nothing leaves it to the player.
    virtual std::optional<TDecision> Next(TDecisionKind kind) = 0;
};

// The one way every choice of the player's reaches the game. A window that
// waits for a choice first asks the path whether a source decides it; the
// choice made, by the player or the source, is taken through the path, and
// everyone observing hears of it in order.
class TDecisionPath {
public:
    using Observer = std::function<void(const TDecision&)>;

    // Returns a handle for StopObserving.
    int Observe(Observer observer);
    void StopObserving(int handle);

    void SetSource(TDecisionSource* source) { Driver = source; }
    TDecisionSource* Source() const { return Driver; }

    // The source's decision for what the game now waits for, if it has one.
    std::optional<TDecision> Ask(TDecisionKind kind) const;
    void Take(const TDecision& decision);
    void Take(TDecisionKind kind, std::vector<int> values) { Take(TDecision{kind, std::move(values)}); }

private:
    std::vector<std::pair<int, Observer>> Observers;
    int NextHandle = 1;
    TDecisionSource* Driver = nullptr;
};
