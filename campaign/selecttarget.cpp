/*
 * Asks which nation to attack and, through SelectBushou, with which generals. Confirming a target
 * opens the general dialog on top; cancelling that one returns here for another target, and only
 * an accepted army closes this dialog. The army goes straight into the caller's list, which the
 * form holds by reference, while the target is read from the checked button after exec().
 */
#include "campaign/selecttarget.h"

#include "campaign/rules/campaign.h"
#include "campaign/selectbushou.h"
#include "platform/dialogdriver.h"

#include <QApplication>

TForm10::TForm10(TCampaign& campaign, Army& bushouList, QWidget* parent)
    : TGameDialog(parent), Campaign(campaign), BushouList(bushouList)
{
    SetupForm(this, TitleButtons::None, "select");
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm10::Button1Click);

    QRadioButton* const buttons[KokkaCount] = {rd1, rd2, rd3};
    // Buttons are disabled before one is preselected, so the first still enabled wins: with the
    // player at 0 and nation 1 fallen, that is rd3.
    buttons[campaign.PlayerKokka]->setEnabled(false);
    for (int n = 0; n < KokkaCount; ++n)
        if (campaign.Nation(n).IsFallen())
            buttons[n]->setEnabled(false);
    for (QRadioButton* button : buttons) {
        if (button->isEnabled()) {
            button->setChecked(true);
            break;
        }
    }
    Button1->setFocus();
}

int TForm10::CheckedKokka() const
{
    if (rd1->isChecked())
        return 0;
    if (rd2->isChecked())
        return 1;
    if (rd3->isChecked())
        return 2;
    return -1;
}

void TForm10::reject()
{
    // Every turn begins with an attack: there is no way out but "決定".
}

void TForm10::Button1Click()
{
    // With no nation to attack there is nothing to decide (never the case in
    // a running campaign); in particular the player never attacks himself.
    const int target = CheckedKokka();
    if (target < 0)
        return;
    // Recorded before the generals are chosen, so each cancelled attempt leaves its own target and
    // empty choice in the decisions.
    Campaign.Decisions.Take(TDecisionKind::Target, {target});
    if (SelectBushou(Campaign, target, BushouList, false, 0)) {
        accept();
        return;
    }
    // After a cancel the next decision may hold another target, so it is asked for again.
    DecideTarget();
}

void TForm10::DecideTarget()
{
    const auto decided = Campaign.Decisions.Ask(TDecisionKind::Target);
    if (!decided || decided->Values.size() != 1)
        return;
    DecideOnceShown(*this, [this, target = decided->Values.front()] {
        QRadioButton* const buttons[KokkaCount] = {rd1, rd2, rd3};
        // An unusable target leaves the preselected nation checked, and the attack is confirmed
        // with that one.
        if (target >= 0 && target < KokkaCount && buttons[target]->isEnabled())
            buttons[target]->click();
        Button1->click();
    });
}

void SelectTarget(TCampaign& campaign, int& target, Army& list)
{
    TForm10 form(campaign, list, DialogOwner());
    form.DecideTarget();
    form.exec();
    if (const int checked = form.CheckedKokka(); checked >= 0)
        target = checked;
}
