#pragma once

// What a duel shows, called at the moments the duel reaches them. The duel
// itself never waits or paints: a battle window implements this, battles
// between computers and the tools use the null display.
class TDuelDisplay {
public:
    virtual ~TDuelDisplay() = default;

    // Start of a duel, before the luck numbers and troops are drawn.
    virtual void BeginDuel() {}
    // Names, ruler marks and levels, once both generals are set up.
    virtual void ShowGenerals() {}
    // Troops and luck numbers of both sides.
    virtual void ShowStatus() {}
    // A drawn card, before its effect is applied; slot = the side's deploy count.
    virtual void ShowCard(int /*kind*/, int /*side*/) {}
    // 一騎討: the card images vanish (side 1's five, or all ten).
    virtual void HideCardImages(bool /*allTen*/) {}
    // 天子奉戴: the value labels are emptied (side 1's, or both).
    virtual void EmptyMeiLabels(bool /*both*/) {}
    virtual void ResetBuunColors(int /*side*/) {}
    // A new duel value, and the position of the luck number that gives it.
    virtual void ShowMeisuu(int /*side*/, int /*value*/, int /*buunIndex*/) {}
    // End of one deploy step of either side.
    virtual void StepDone(int /*side*/) {}
    // The duel is decided.
    virtual void ShowDecision() {}
    virtual void ShowOutcome(int /*side*/, int /*code*/) {}

    static TDuelDisplay& Null();
};
