#pragma once

#include "battle/rules/battle.h"

class TCampaign;

// What a campaign goes through, told to whoever listens (the guide, and
// later features) by the main window, which plays the campaign. Every call
// comes on the interface thread, in the order things happen.
class TCampaignListener {
public:
    // A campaign is shown: new, or resumed from the autosave.
    virtual void CampaignShown(const TCampaign& campaign, bool resumed) = 0;
    // The territory panel shows the nations afresh.
    virtual void PanelRefreshed(const TCampaign& campaign) = 0;
    virtual void TurnStarted(const TCampaign& campaign) = 0;
    virtual void TurnEnded(const TCampaign& campaign) = 0;
    // A battle's last duel is over and its end is about to be applied.
    virtual void BattleFinishing(const TCampaign& campaign, const TBattle& battle) = 0;
    // The end has been applied to both nations.
    virtual void BattleFinished(const TCampaign& campaign, const TBattle& battle, TBattleResult result) = 0;
    // The battle window is done with the battle.
    virtual void BattleClosed(const TBattle& battle) = 0;
    // The panel shows a battle of the player's; no fall announced yet.
    virtual void PlayerBattleShown(const TCampaign& campaign) = 0;
    virtual void CampaignEnded(const TCampaign& campaign) = 0;

protected:
    ~TCampaignListener() = default;
};
