/*
 * Determines which general side 1 sends into the next duel. SelectShutujin leaves a computer's
 * choice to PickShutujinAuto, answers by itself when at most one general is left, and otherwise
 * runs the dialog. The dialog can only be accepted, since Escape and closing lead to the same
 * handler as the button.
 */
#include "battle/frmselect.h"

#include "battle/rules/battletexts.h"
#include "battle/infolines.h"
#include "battle/rules/computer.h"
#include "campaign/rules/decisions.h"
#include "platform/dialogdriver.h"
#include "platform/delay.h"
#include "platform/formsupport.h"
#include "platform/random.h"

#include <QApplication>
#include <QListWidgetItem>

// Lets a card pointer be stored in a QVariant, which is how each list row carries its general.
Q_DECLARE_METATYPE(CardPtr)

namespace {

constexpr int CardRole = Qt::UserRole;

CardPtr CardOf(const QListWidgetItem* item)
{
    return item ? item->data(CardRole).value<CardPtr>() : nullptr;
}

void ShowScoutingReport(TInfoLines& info, const TCard& enemy)
{
    info.ClearInfo();
    info.SetInfoLine(1, QString::fromStdString(ScoutInfo1()));
    info.SetInfoLine(2, QString::fromStdString(ScoutInfo2(enemy)));
    info.SetInfoLine(3, QString::fromStdString(ScoutInfo3()));
    info.ShowInfo();
    // Holds up the caller for two and a half seconds, so the choice opens only after the report is
    // gone.
    Delay(2500, true);
    info.HideInfo();
}

} // namespace

TfrmSelect::TfrmSelect(QWidget* parent) : TGameDialog(parent)
{
    SetupForm(this, TitleButtons::None, "battle");
    SetPlace(QPoint(269, 210));
    setObjectName(QStringLiteral("TfrmSelect"));
    Button1->setAutoDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TfrmSelect::Button1Click);
    connect(lb, &QListWidget::itemDoubleClicked, this, &TfrmSelect::Button1Click);
    lb->setFocus();
}

void TfrmSelect::Button1Click()
{
    // Without a selected row the order is ignored and the dialog stays open.
    if (lb->currentItem() && lb->currentItem()->isSelected())
        accept();
}

// Escape and the window's close request both give the order.
void TfrmSelect::reject() { Button1Click(); }

CardPtr SelectShutujin(const TSortieSupport& support, const Army& army1, const Army& army2, const Army& sent1,
                       int duelIndex, bool autoBattle)
{
    // A computer side chooses without any window.
    if (autoBattle)
        return PickShutujinAuto(army1, sent1);

    const Army unsent = UnsentGenerals(army1, sent1);
    if (unsent.empty())
        return nullptr;
    // A single general left is no choice: no window opens and no decision is asked for or
    // recorded.
    if (unsent.size() == 1)
        return unsent.front();

    TfrmSelect dialog(DialogOwner());
    for (const CardPtr& card : unsent) {
        auto* item = new QListWidgetItem(QString::fromStdString(SortieLine(*card)), dialog.lb);
        item->setData(CardRole, QVariant::fromValue(card));
    }
    dialog.lb->setCurrentRow(0);

    // The random draw stands first, so it is made on every pass here, even when no report can
    // follow.
    if (Random(2) == 1 && support.Info && duelIndex >= 0 && static_cast<std::size_t>(duelIndex) < army2.size())
        ShowScoutingReport(*support.Info, *army2[static_cast<std::size_t>(duelIndex)]);

    if (const auto decided = support.Decisions ? support.Decisions->Ask(TDecisionKind::Sortie) : std::nullopt;
        decided && decided->Values.size() == 1)
        DecideOnceShown(dialog, [&dialog, row = decided->Values.front()] {
            // A row out of range leaves the first row selected, and the button is still clicked.
            if (row >= 0 && row < dialog.lb->count())
                dialog.lb->setCurrentRow(row);
            dialog.Button1->click();
        });
    dialog.exec();
    if (support.Decisions)
        support.Decisions->Take(TDecisionKind::Sortie, {dialog.lb->currentRow()});
    const CardPtr chosen = CardOf(dialog.lb->currentItem());
    // Falls back to the first unsent general, so the result is never null once the list has been
    // shown.
    return chosen ? chosen : unsent.front();
}
