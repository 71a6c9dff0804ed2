#pragma once

#include "campaign/rules/card.h"
#include "platform/gamedialog.h"
#include "ui_tform10.h"

class TCampaign;

// The target dialog: which nation the player attacks this turn.
class TForm10 : public TGameDialog, public Ui::TForm10 {
    Q_OBJECT
public:
    TForm10(TCampaign& campaign, Army& bushouList, QWidget* parent = nullptr);

    TCampaign& Campaign;
    Army& BushouList;

    // The nation of the checked button, or -1 with none checked.
    int CheckedKokka() const;

    void Button1Click();
    // Lets the campaign's decisions choose, if they hold the choice.
    void DecideTarget();

protected:
    void reject() override;
};

// The player's attack: a target nation that has not fallen and 1 to the
// limit of his generals, appended to `list` in the order he chose them.
// Returns only after a confirmed choice. Both choices go through the
// campaign's decisions.
void SelectTarget(TCampaign& campaign, int& target, Army& list);
