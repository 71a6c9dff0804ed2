#pragma once

#include "battle/rules/battle.h"

#include <array>

class TForm1;
class TGuideReport;

// ｶﾞｲﾄﾞ: help for new players, chosen in the ｵﾌﾟｼｮﾝ menu, off by default and
// remembered between runs. While it is off the game shows nothing of it.
// It only reads the game: it never draws a random number and adds no wait.
bool GuideOn();

// The main window's part: the menu item (once, when the window is built),
// the stored choice (with the other settings), the panel's marks after
// every refresh, and a campaign shown (new or resumed).
void InstallGuide(TForm1& window);
void ApplyGuideSetting();
void RefreshGuide();
void GuideCampaignStarted();
// A resumed campaign goes on counting from the turns it had played.
void GuideCampaignResumed(int turnsPlayed);

// The turn cycle's part.
void GuideTurnStarted();
void GuideTurnEnded();
// After a battle of the player's: its report, which one key closes.
void ShowGuideReport();
// The campaign has ended: the main window shows its ending.
void GuideCampaignEnded();

// The end of a battle in the battle window: notes the nations before the
// end is applied, then keeps the battle's report. A battle between the
// computers shows its report for as long as this lives.
class TGuideBattleEnd {
public:
    explicit TGuideBattleEnd(const TBattle& battle);
    ~TGuideBattleEnd();
    TGuideBattleEnd(const TGuideBattleEnd&) = delete;
    TGuideBattleEnd& operator=(const TGuideBattleEnd&) = delete;

    void Applied(TBattleResult result);

private:
    const TBattle& Battle;
    std::array<int, 2> CountryBefore{};
    TGuideReport* Shown = nullptr;
};
