/*
 * Follows a campaign through listener events and adds help to the game's windows: marks on the
 * territory panel, battle reports and an ending display. The menu item or the stored setting
 * switches it through SetOn, which also tells the campaign's side to start or stop sending events.
 * Most events only update a little state and refresh what is shown. A battle report needs two of
 * them in order: BattleFinishing notes the countries before the end is applied, and BattleFinished
 * compares them with the result.
 */
#include "campaign/guide.h"

#include "campaign/gamesettings.h"
#include "campaign/guideending.h"
#include "campaign/guidereport.h"
#include "campaign/rules/campaign.h"
#include "campaign/rules/roster.h"
#include "platform/language.h"
#include "platform/languagefonts.h"
#include "platform/settings.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>

namespace {

QString Mincho() { return SheetFace(); }

// The panel owns the label. Mouse events pass through it, so clicks still reach what lies beneath.
QLabel* PanelLabel(QWidget* panel, const char* name, QRect place, Qt::Alignment alignment)
{
    auto* label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The campaign shown has ended (rather than none having begun yet).
bool Ended(const TCampaign& campaign) { return campaign.NotPlaying && campaign.Kokka[campaign.PlayerKokka]; }

} // namespace

// The options menu is the parent of both the guide and its item, so Qt deletes them with the menu.
TGuide::TGuide(const TCampaign& campaign, QMenu& options, QAction* before, QWidget& panel, QWidget& endingParent,
               std::function<void(TCampaignListener*, bool)> listen)
    : QObject(&options), Campaign(campaign), Panel(panel), EndingParent(endingParent), Listen(std::move(listen))
{
    auto* item = new QAction(&options);
    item->setObjectName(QStringLiteral("Guide1"));
    item->setCheckable(true);
    if (before)
        options.insertAction(before, item);
    else
        options.addAction(item);
    // Connected to triggered, not toggled: Refresh calls setChecked, which must not write the
    // settings.
    connect(item, &QAction::triggered, this, [this](bool checked) {
        SetOn(checked);
        GameSettings().SetValue(GuideSetting, checked);
        GameSettings().Save();
    });
    Item = item;
    Refresh();
}

TGuide::~TGuide()
{
    // The report window is made without a parent, so the guide has to delete it.
    if (WarReport)
        WarReport->deleteLater();
}

void TGuide::ApplySetting() { SetOn(GameSettings().Value(GuideSetting)); }

// Listen is called only on a real change, so setting the same value twice does not register the
// guide twice. The turn state and a waiting report are dropped in either case, as they may belong
// to a time before the switch.
void TGuide::SetOn(bool on)
{
    if (on != IsOn)
        Listen(this, on);
    IsOn = on;
    InTurn = false;
    PlayerReport.reset();
    Refresh();
}

void TGuide::Refresh()
{
    if (Item) {
        Item->setText(QCoreApplication::translate("Guide", "ｶﾞｲﾄﾞ(&G)"));
        Item->setChecked(IsOn);
    }
    RefreshPanelMarks();
    RefreshEnding();
}

void TGuide::MakePanelMarks()
{
    // The three marks are made together on first need, so Marker stands for all of them.
    if (Marker)
        return;
    // A frame around the player's row; the rows' own labels stay on top.
    Marker = new QFrame(&Panel);
    Marker->setObjectName(QStringLiteral("GuideMarker"));
    Marker->setStyleSheet(QStringLiteral("#GuideMarker { border: 2px solid yellow; background: transparent; }"));
    Marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    Marker->lower();
    TurnLabel = PanelLabel(&Panel, "GuideTurn", QRect(8, 6, 180, 22), Qt::AlignLeft);
    KokkaLabel = PanelLabel(&Panel, "GuideKokka", QRect(392, 6, 232, 22), Qt::AlignRight);
}

// Hides the marks unless the guide is on and a campaign is running. The turn shown depends on
// InTurn: with CampaignTurns at 4, the label reads 5 between turns and 4 during one.
void TGuide::RefreshPanelMarks()
{
    const bool wanted = IsOn && Campaign.Running();
    if (!wanted) {
        for (QWidget* mark : std::initializer_list<QWidget*>{Marker, TurnLabel, KokkaLabel})
            if (mark)
                mark->hide();
        return;
    }
    MakePanelMarks();
    const QString look = QStringLiteral("color: yellow; font: bold 18px %1;").arg(Mincho());
    // Rows lie 48 pixels apart from y 28: nation 0 is framed at 28, nation 2 at 124. A height of
    // 44 leaves 4 pixels between neighbouring frames.
    Marker->setGeometry(4, 28 + 48 * Campaign.PlayerKokka, 518, 44);
    // Between two turns the panel names the turn to come.
    const int turn = Campaign.CampaignTurns + (InTurn ? 0 : 1);
    TurnLabel->setStyleSheet(look);
    //: The turn counter on the panel: an ordinal, the same word for every number.
    TurnLabel->setText(QCoreApplication::translate("Guide", "第%nターン", nullptr, turn));
    KokkaLabel->setStyleSheet(look);
    KokkaLabel->setText(
        QCoreApplication::translate("Guide", "自国：%1").arg(NameText(NationData(Campaign.PlayerKokka).KokkaName)));
    for (QWidget* mark : std::initializer_list<QWidget*>{Marker, TurnLabel, KokkaLabel})
        mark->show();
}

// The ending is made on first need and refilled on later refreshes; switching the guide off only
// hides it, so switching it on again brings it back.
void TGuide::RefreshEnding()
{
    if (!IsOn || !Ended(Campaign)) {
        if (Ending)
            Ending->hide();
        return;
    }
    if (!Ending)
        Ending = new TGuideEnding(&EndingParent);
    const TCampaignTally tally{Campaign.CampaignTurns, Campaign.CampaignBattles, Campaign.CampaignDuels};
    // The first value is true when the player's nation still stands.
    Ending->ShowEnd({!Campaign.Player().IsFallen(), Campaign.PlayerKokka, tally, Campaign.Number});
    Ending->raise();
    Ending->show();
}

void TGuide::CampaignShown(const TCampaign&, bool)
{
    InTurn = false;
    PlayerReport.reset();
    // An ending from the previous campaign must not stay over the new one.
    delete Ending;
    Refresh();
}

void TGuide::PanelRefreshed(const TCampaign&) { Refresh(); }

void TGuide::TurnStarted(const TCampaign&)
{
    InTurn = true;
    RefreshPanelMarks();
}

void TGuide::TurnEnded(const TCampaign&)
{
    InTurn = false;
    RefreshPanelMarks();
}

void TGuide::BattleFinishing(const TCampaign& campaign, const TBattle& battle)
{
    // Taken now because BattleFinished sees both nations after the end has been applied. The
    // order, Kokka1 then Kokka2, matches the nations passed to MakeBattleReport.
    CountryBefore = {campaign.Nation(battle.Kokka1).Country, campaign.Nation(battle.Kokka2).Country};
}

// A battle of the player's only stores its report, which PlayerBattleShown shows later; an
// automatic one opens a window at once, which BattleClosed takes away.
void TGuide::BattleFinished(const TCampaign& campaign, const TBattle& battle, TBattleResult result)
{
    const TBattleReport report = MakeBattleReport(battle, result, CountryBefore, campaign.Nation(battle.Kokka1),
                                                  campaign.Nation(battle.Kokka2));
    if (!battle.AutoBattle) {
        // Shown once the panel shows the battle's outcome.
        PlayerReport = report;
        return;
    }
    // A war between the computers: its report stays while the battle's
    // outcome is shown.
    WarReport = new TGuideReport(report, TGuideReport::Mode::ShowOnly);
    WarReport->show();
}

void TGuide::BattleClosed(const TBattle&)
{
    if (WarReport) {
        WarReport->hide();
        WarReport->deleteLater();
    }
}

void TGuide::PlayerBattleShown(const TCampaign&)
{
    // The stored report is moved out before it is shown, so a second call, even while the first
    // report is open, finds nothing to show.
    std::optional<TBattleReport> report;
    report.swap(PlayerReport);
    if (report)
        ShowBattleReport(*report);
}

void TGuide::CampaignEnded(const TCampaign&) { Refresh(); }
