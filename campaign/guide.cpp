#include "campaign/guide.h"

#include "campaign/gamesettings.h"
#include "campaign/gamestate.h"
#include "campaign/guideending.h"
#include "campaign/guidereport.h"
#include "campaign/mainwindow.h"
#include "campaign/rules/battlereport.h"
#include "campaign/rules/kokka.h"
#include "campaign/rules/savegame.h"
#include "platform/language.h"
#include "platform/languagefonts.h"
#include "platform/settings.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QFrame>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <optional>

namespace {


struct GuideState {
    QPointer<TForm1> Window;
    QPointer<QAction> Item;
    bool On = false;
    TCampaignTally Tally;
    bool InTurn = false;
    bool Ended = false;
    bool Unified = false;
    std::optional<TBattleReport> PlayerReport;
    // Made the first time the guide shows them.
    QPointer<QFrame> Marker;
    QPointer<QLabel> TurnLabel;
    QPointer<QLabel> KokkaLabel;
    QPointer<TGuideEnding> Ending;
};

GuideState& State()
{
    static GuideState state;
    return state;
}

QString Mincho() { return SheetFace(); }

QLabel* PanelLabel(QWidget* panel, const char* name, QRect place, Qt::Alignment alignment)
{
    auto* label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void MakePanelMarks(TForm1& window)
{
    GuideState& state = State();
    if (state.Marker)
        return;
    // A frame around the player's row; the rows' own labels stay on top.
    state.Marker = new QFrame(window.Panel1);
    state.Marker->setObjectName(QStringLiteral("GuideMarker"));
    state.Marker->setStyleSheet(QStringLiteral("#GuideMarker { border: 2px solid yellow; background: transparent; }"));
    state.Marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    state.Marker->lower();
    state.TurnLabel = PanelLabel(window.Panel1, "GuideTurn", QRect(8, 6, 180, 22), Qt::AlignLeft);
    state.KokkaLabel = PanelLabel(window.Panel1, "GuideKokka", QRect(392, 6, 232, 22), Qt::AlignRight);
}

void RefreshPanelMarks()
{
    GuideState& state = State();
    TForm1* window = state.Window;
    if (!window)
        return;
    const bool wanted = state.On && !NotPlaying && Kokka[PlayerKokka];
    if (!wanted) {
        for (QWidget* mark : std::initializer_list<QWidget*>{state.Marker, state.TurnLabel, state.KokkaLabel})
            if (mark)
                mark->hide();
        return;
    }
    MakePanelMarks(*window);
    const QString look = QStringLiteral("color: yellow; font: bold 18px %1;").arg(Mincho());
    state.Marker->setGeometry(4, 28 + 48 * PlayerKokka, 518, 44);
    const int turn = state.Tally.Turns + (state.InTurn ? 0 : 1);
    state.TurnLabel->setStyleSheet(look);
    //: The turn counter on the panel: an ordinal, the same word for every number.
    state.TurnLabel->setText(QCoreApplication::translate("Guide", "第%nターン", nullptr, turn));
    state.KokkaLabel->setStyleSheet(look);
    state.KokkaLabel->setText(QCoreApplication::translate("Guide", "自国：%1").arg(NameText(Kokka[PlayerKokka]->KokkaName)));
    for (QWidget* mark : std::initializer_list<QWidget*>{state.Marker, state.TurnLabel, state.KokkaLabel})
        mark->show();
}

void RefreshEnding()
{
    GuideState& state = State();
    TForm1* window = state.Window;
    if (!window)
        return;
    const bool wanted = state.On && state.Ended && NotPlaying;
    if (!wanted) {
        if (state.Ending)
            state.Ending->hide();
        return;
    }
    if (!state.Ending)
        state.Ending = new TGuideEnding(window->centralWidget());
    state.Ending->ShowEnd({state.Unified, PlayerKokka, state.Tally});
    state.Ending->raise();
    state.Ending->show();
}

void GuideClick(bool checked)
{
    State().On = checked;
    GameSettings().SetValue(GuideSetting, checked);
    GameSettings().Save();
    RefreshGuide();
}

} // namespace

bool GuideOn() { return State().On; }

void InstallGuide(TForm1& window)
{
    GuideState& state = State();
    state = GuideState();
    state.Window = &window;
    auto* item = new QAction(&window);
    item->setObjectName(QStringLiteral("Guide1"));
    item->setCheckable(true);
    // Among the ｵﾌﾟｼｮﾝ that change the game, before the language.
    const QList<QAction*> options = window.Option1->actions();
    const qsizetype pace = options.indexOf(window.Pace1->menuAction());
    if (pace >= 0 && pace + 1 < options.size())
        window.Option1->insertAction(options[pace + 1], item);
    else
        window.Option1->addAction(item);
    QObject::connect(item, &QAction::triggered, &window, &GuideClick);
    state.Item = item;
    RefreshGuide();
}

void ApplyGuideSetting()
{
    GuideState& state = State();
    state.On = GameSettings().Value(GuideSetting);
    RefreshGuide();
}

void RefreshGuide()
{
    GuideState& state = State();
    if (state.Item) {
        state.Item->setText(QCoreApplication::translate("Guide", "ｶﾞｲﾄﾞ(&G)"));
        state.Item->setChecked(state.On);
    }
    RefreshPanelMarks();
    RefreshEnding();
}

void GuideCampaignStarted()
{
    GuideState& state = State();
    state.Tally = TCampaignTally();
    state.InTurn = false;
    state.Ended = false;
    state.PlayerReport.reset();
    delete state.Ending;
    RefreshGuide();
}

void GuideCampaignResumed(int turnsPlayed)
{
    TCampaignTally& tally = State().Tally;
    tally.Turns = std::max(turnsPlayed, 0);
    tally.Battles = CampaignBattles;
    tally.Duels = CampaignDuels;
    RefreshPanelMarks();
}

void GuideTurnStarted()
{
    GuideState& state = State();
    ++state.Tally.Turns;
    state.InTurn = true;
    RefreshPanelMarks();
}

void GuideTurnEnded()
{
    State().InTurn = false;
    RefreshPanelMarks();
}

void ShowGuideReport()
{
    GuideState& state = State();
    std::optional<TBattleReport> report;
    report.swap(state.PlayerReport);
    if (report && state.On)
        ShowBattleReport(*report);
}

void GuideCampaignEnded()
{
    GuideState& state = State();
    state.Ended = true;
    state.Unified = Kokka[PlayerKokka] && !Kokka[PlayerKokka]->IsFallen();
    RefreshGuide();
}

TGuideBattleEnd::TGuideBattleEnd(const TBattle& battle) : Battle(battle)
{
    CountryBefore = {Kokka[static_cast<std::size_t>(battle.Kokka1)]->Country,
                     Kokka[static_cast<std::size_t>(battle.Kokka2)]->Country};
}

TGuideBattleEnd::~TGuideBattleEnd()
{
    if (Shown) {
        Shown->hide();
        Shown->deleteLater();
    }
}

void TGuideBattleEnd::Applied(TBattleResult result)
{
    GuideState& state = State();
    const TBattleReport report = MakeBattleReport(Battle, result, CountryBefore,
                                                  *Kokka[static_cast<std::size_t>(Battle.Kokka1)],
                                                  *Kokka[static_cast<std::size_t>(Battle.Kokka2)]);
    if (!Battle.AutoBattle) {
        state.Tally.BattleFought(report);
        CampaignBattles = state.Tally.Battles;
        CampaignDuels = state.Tally.Duels;
        state.PlayerReport = report;
        return;
    }
    if (!state.On)
        return;
    Shown = new TGuideReport(report, TGuideReport::Mode::ShowOnly);
    Shown->show();
}
