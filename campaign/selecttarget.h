#pragma once

#include "campaign/rules/card.h"
#include "platform/gamedialog.h"
#include "ui_tform10.h"

// The target dialog: which nation the player attacks this turn.
class TForm10 : public TGameDialog, public Ui::TForm10 {
    Q_OBJECT
public:
    TForm10(Army& bushouList, QWidget* parent = nullptr);

    Army& BushouList;

    // The nation of the checked button, or -1 with none checked.
    int CheckedKokka() const;

    void Button1Click();

protected:
    void reject() override;
};

// The player's attack: a target nation that has not fallen and 1 to the
// limit of his generals, appended to `list` in the order he chose them.
// Returns only after a confirmed choice.
void SelectTarget(int& target, Army& list);
