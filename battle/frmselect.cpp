#include "battle/frmselect.h"

#include "battle/rules/battletexts.h"
#include "battle/rules/computer.h"
#include "campaign/frmwait.h"
#include "campaign/startup.h"
#include "platform/delay.h"
#include "platform/formsupport.h"
#include "platform/random.h"

#include <QApplication>
#include <QListWidgetItem>

Q_DECLARE_METATYPE(CardPtr)

namespace {

constexpr int CardRole = Qt::UserRole;

CardPtr CardOf(const QListWidgetItem* item)
{
    return item ? item->data(CardRole).value<CardPtr>() : nullptr;
}

void ShowScoutingReport(const TCard& enemy)
{
    frmwait->ClearInfo();
    frmwait->cominfo1->setText(QString::fromStdString(ScoutInfo1()));
    frmwait->cominfo2->setText(QString::fromStdString(ScoutInfo2(enemy)));
    frmwait->ComInfo3->setText(QString::fromStdString(ScoutInfo3()));
    frmwait->show();
    Delay(2500, true);
    frmwait->hide();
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
    if (lb->currentItem() && lb->currentItem()->isSelected())
        accept();
}

// Escape and the window's close request both give the order.
void TfrmSelect::reject() { Button1Click(); }

CardPtr SelectShutujin(const Army& army1, const Army& army2, const Army& sent1, int duelIndex, bool autoBattle)
{
    // A computer side chooses without any window.
    if (autoBattle)
        return PickShutujinAuto(army1, sent1);

    const Army unsent = UnsentGenerals(army1, sent1);
    if (unsent.empty())
        return nullptr;
    if (unsent.size() == 1)
        return unsent.front();

    TfrmSelect dialog(DialogOwner());
    for (const CardPtr& card : unsent) {
        auto* item = new QListWidgetItem(QString::fromStdString(SortieLine(*card)), dialog.lb);
        item->setData(CardRole, QVariant::fromValue(card));
    }
    dialog.lb->setCurrentRow(0);

    if (Random(2) == 1 && frmwait && duelIndex >= 0 && static_cast<std::size_t>(duelIndex) < army2.size())
        ShowScoutingReport(*army2[static_cast<std::size_t>(duelIndex)]);

    dialog.exec();
    const CardPtr chosen = CardOf(dialog.lb->currentItem());
    return chosen ? chosen : unsent.front();
}
