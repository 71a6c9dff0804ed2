#include "campaign/frmsenseki.h"

#include "campaign/recordbook.h"
#include "campaign/rules/campaign.h"
#include "platform/messagebox.h"
#include "platform/settings.h"

#include <QCoreApplication>

TFrmSenseki::TFrmSenseki(QWidget* parent) : TNoticeDialog(parent)
{
    SetupForm(this, TitleButtons::Close, "menu");
    setObjectName(QStringLiteral("FrmSenseki"));
    SetOnlyButton(OKButton);
    connect(ResetBtn, &QPushButton::clicked, this, &TFrmSenseki::ResetBtnClick);
}

void TFrmSenseki::ShowRecords(const TRecords& records)
{
    QLabel* const started[] = {Sougyou1, Sougyou2, Sougyou3};
    QLabel* const unified[] = {Touitsu1, Touitsu2, Touitsu3};
    QLabel* const fallen[] = {Metsubou1, Metsubou2, Metsubou3};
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
}

void TFrmSenseki::ResetBtnClick()
{
    if (Confirm(tr("戦績を消去します。よろしいですか？"), QMessageBox::No) != QMessageBox::Yes)
        return;
    TCampaign none;
    UpdateRecords(Campaign ? *Campaign : none, [](TRecords& records) { records.Reset(); });
    ShowRecords(ReadRecords(GameSettings()));
}

void ShowSenseki(TCampaign& campaign, QWidget* parent)
{
    TFrmSenseki box(parent);
    box.Campaign = &campaign;
    box.ShowRecords(ReadRecords(GameSettings()));
    box.exec();
}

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
