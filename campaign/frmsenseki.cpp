/*
 * Shows the stored records in a modal box and hands back what the player chose there. ShowSenseki
 * gives the box its campaign, fills it from the settings, runs it and returns Choice. Clearing
 * goes through UpdateRecords and then fills the box again from the settings. The free functions at
 * the end turn counts into the texts of the cells.
 */
#include "campaign/frmsenseki.h"

#include "campaign/recordbook.h"
#include "campaign/rules/campaign.h"
#include "platform/messagebox.h"
#include "platform/settings.h"

#include "campaign/rules/campaignnumber.h"

#include <QCoreApplication>
#include <QDate>

TFrmSenseki::TFrmSenseki(QWidget* parent) : TNoticeDialog(parent)
{
    SetupForm(this, TitleButtons::Close, "menu");
    setObjectName(QStringLiteral("FrmSenseki"));
    SetOnlyButton(OKButton);
    connect(ResetBtn, &QPushButton::clicked, this, &TFrmSenseki::ResetBtnClick);
    connect(RecentBtn, &QPushButton::clicked, this, [this] {
        // Leaving the list without a choice keeps this box open; a choice closes it, and
        // ShowSenseki returns that choice.
        Choice = ChooseReplay(TReplayListMode::Recent, this);
        if (Choice.What != TReplayChoice::Action::None)
            accept();
    });
}

void TFrmSenseki::ShowRecords(const TRecords& records)
{
    QLabel* const started[] = {Sougyou1, Sougyou2, Sougyou3};
    QLabel* const unified[] = {Touitsu1, Touitsu2, Touitsu3};
    QLabel* const fallen[] = {Metsubou1, Metsubou2, Metsubou3};
    // The three label arrays are indexed by nation, so each needs TRecords::Nations entries.
    for (int n = 0; n < TRecords::Nations; ++n) {
        const auto i = static_cast<std::size_t>(n);
        started[n]->setNum(records.Started[i]);
        unified[n]->setNum(records.Unified[i]);
        fallen[n]->setNum(records.Fallen[i]);
    }
    SougyouKei->setText(QString::number(records.TotalStarted()));
    TouitsuKei->setText(QString::number(records.TotalUnified()));
    MetsubouKei->setText(QString::number(records.TotalFallen()));
    Saitan->setText(FewestTurnsText(records.FewestTurns));
    Kassen->setText(TallyText(records.Battles));
    Ikkiuchi->setText(TallyText(records.Duels));
    const QDate today = QDate::currentDate();
    Honjitsu->setText(DayResultText(DayResult(static_cast<std::uint32_t>(DayKey(today.year(), today.month(), today.day())))));
}

void TFrmSenseki::ResetBtnClick()
{
    // Any answer but Yes leaves the records untouched.
    if (Confirm(tr("戦績を消去します。よろしいですか？"), QMessageBox::No) != QMessageBox::Yes)
        return;
    // Stands in when no campaign was set, since UpdateRecords takes one by reference.
    TCampaign none;
    UpdateRecords(Campaign ? *Campaign : none, [](TRecords& records) { records.Reset(); });
    ShowRecords(ReadRecords(GameSettings()));
}

TReplayChoice ShowSenseki(TCampaign& campaign, QWidget* parent)
{
    TFrmSenseki box(parent);
    // Set before exec, because the clearing button reads it while the box is open.
    box.Campaign = &campaign;
    box.ShowRecords(ReadRecords(GameSettings()));
    box.exec();
    return box.Choice;
}

// The sign carries the outcome and the size the turns: 12 reads as unified in 12 turns, -7 as
// fallen after 7. The fall is negated again so that %n gets a positive count.
QString DayResultText(int result)
{
    if (result == 0)
        //: Today's campaign has not ended yet today.
        return QCoreApplication::translate("TFrmSenseki", "まだ");
    if (result > 0)
        //: Today's campaign's best result: unified in this many turns.
        return QCoreApplication::translate("TFrmSenseki", "%nターンで統一", nullptr, result);
    //: Today's campaign's best result: fell after this many turns.
    return QCoreApplication::translate("TFrmSenseki", "%nターンで滅亡", nullptr, -result);
}

// The arguments fill %1, %2 and %3 in the order won, lost, drawn, so a translation may move the
// markers but not change their meaning.
QString TallyText(const TTally& tally)
{
    //: Won, lost and drawn counts in a narrow table cell; keep it short.
    return QCoreApplication::translate("TFrmSenseki", "%1勝 %2敗 %3分").arg(tally.Won).arg(tally.Lost).arg(tally.Drawn);
}

QString FewestTurnsText(int turns)
{
    if (turns <= 0)
        //: In place of the fewest turns while there has been no unification.
        return QCoreApplication::translate("TFrmSenseki", "－");
    //: The fewest turns a unification has taken.
    return QCoreApplication::translate("TFrmSenseki", "%nターン", nullptr, turns);
}
