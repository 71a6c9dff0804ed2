#pragma once

#include "campaign/rules/card.h"

#include <functional>

class QWidget;
class TCampaign;
class TCampaignListener;

// One battle of a turn as the turn saw it: both nations and both armies as
// they went in. The armies keep killed generals' cards alive while it lasts.
struct BattleRecord {
    int Kokka1 = 0;
    int Kokka2 = 0;
    Army Army1;
    Army Army2;
};

// Called after every battle of a turn, once the panel shows its outcome and
// before any fall is announced. For checking tools; the game sets none.
using BattleObserver = std::function<void(const BattleRecord&)>;
void SetBattleObserver(BattleObserver observer);

// What a turn needs of the window that plays the campaign.
class TTurnHost {
public:
    virtual TCampaign& Campaign() = 0;
    // The window the turn runs over: kept inert while an invasion is
    // announced; when it is closed, nothing more of the turn starts.
    virtual QWidget& TurnWindow() = 0;
    virtual void RefreshPanel() = 0;
    // Everyone who follows the campaign.
    virtual void Tell(const std::function<void(TCampaignListener&)>& news) = 0;
    // The turn is over and the campaign goes on: keep it, and hand the
    // player the turn button.
    virtual void TurnDone() = 0;
    // The campaign has ended with the player's fall or unification.
    virtual void CampaignOver() = 0;

protected:
    ~TTurnHost() = default;
};

// One whole turn: the player's attack, the computers' moves, unification or
// recruitment.
void PlayTurn(TTurnHost& host);
