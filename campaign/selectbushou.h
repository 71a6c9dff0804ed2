#pragma once

#include "campaign/rules/card.h"
#include "platform/gamedialog.h"
#include "ui_tform11.h"

class QListWidget;
class QListWidgetItem;
class TCampaign;

// The general dialog: the player names the generals he sends (attack) or
// the defenders he sets against an invader (defence, "Geigeki").
class TForm11 : public TGameDialog, public Ui::TForm11 {
    Q_OBJECT
public:
    TForm11(const TCampaign& campaign, int kokkaNo, bool geigeki, int count, QWidget* parent = nullptr);

    bool Geigeki = false;
    int MaxBushou = 0;

    // The chosen generals, top to bottom.
    Army Chosen() const;
    // The same as rows of the full list the dialog began with.
    std::vector<int> ChosenRows() const;
    // Makes the choice of `rows` through the dialog's own controls.
    void Choose(const std::vector<int>& rows);

    void IncludeBtnClick();
    void IncAllBtnClick();
    void ExcludeBtnClick();
    void ExAllBtnClick();
    void okbtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    void MoveSelected(QListWidget* from, QListWidget* to);
    void MoveAll(QListWidget* from, QListWidget* to);

    Army Generals; // the full list, as the dialog began
};

// A list line of either box: level, six spaces, name, and the ruler's mark.
QString SelectLine(const TCard& card);

// The general a list line stands for.
CardPtr CardOfLine(const QListWidgetItem* item);

// Lets the player choose generals against nation `kokkaNo`. On OK the chosen
// cards are appended to `list` in the order of the chosen box and the result
// is true; "再考(&X)" (attack only) returns false and leaves `list` alone.
// In defence mode exactly `count` generals must be chosen. The choice goes
// through the campaign's decisions.
bool SelectBushou(TCampaign& campaign, int kokkaNo, Army& list, bool geigeki, int count);
