#pragma once

#include "campaign/rules/card.h"
#include "ui_tform10.h"

#include <QDialog>

// The target dialog: which nation the player attacks this turn.
class TForm10 : public QDialog, public Ui::TForm10 {
    Q_OBJECT
public:
    TForm10(Army& bushouList, QWidget* parent = nullptr);

    Army& BushouList;

    // The nation of the checked button, or -1 with none checked.
    int CheckedKokka() const;

    void Button1Click();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;
};

// The player's attack: a target nation that has not fallen and 1 to the
// limit of his generals, appended to `list` in the order he chose them.
// Returns only after a confirmed choice.
void SelectTarget(int& target, Army& list);
