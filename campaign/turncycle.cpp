#include "campaign/turncycle.h"

#include "battle/frmbtl.h"
#include "campaign/autosave.h"
#include "campaign/frmwait.h"
#include "campaign/gamestate.h"
#include "campaign/mainwindow.h"
#include "campaign/notices.h"
#include "campaign/recordbook.h"
#include "campaign/rules/kokka.h"
#include "campaign/selectbushou.h"
#include "campaign/selecttarget.h"
#include "campaign/startup.h"
#include "platform/delay.h"
#include "platform/language.h"
#include "platform/random.h"

namespace {

BattleObserver Observer;

// Keeps a window disabled for a scope, whichever way the scope is left.
class DisabledWindow {
public:
    explicit DisabledWindow(QWidget* window) : Window(window) { Window->setEnabled(false); }
    ~DisabledWindow() { Window->setEnabled(true); }
    DisabledWindow(const DisabledWindow&) = delete;
    DisabledWindow& operator=(const DisabledWindow&) = delete;

private:
    QWidget* Window;
};

// One press of "出師(&Z)". The two armies live exactly as long as the turn.
class Turn {
public:
    explicit Turn(TForm1& mainWindow) : MainWindow(mainWindow) {}

    void Play();

private:
    enum class Outcome { Goes, Ends };

    Outcome PlayerAttack();
    Outcome ComputerMove(int kokkaNo);
    void Invasion(int invader);
    void WarBetweenComputers(int attacker, int target);
    Outcome AfterBattle(int kokka1, int kokka2);
    bool Unified();
    void Recruitment();
    void EndCampaign();

    TForm1& MainWindow;
    Army Army1;
    Army Army2;
};

void Turn::Play()
{
    if (PlayerAttack() == Outcome::Ends)
        return;
    for (int i = 0; i < KokkaCount; ++i)
        if (ComputerMove(i) == Outcome::Ends)
            return;
    if (Unified())
        return;
    Recruitment();
    MainWindow.RefreshPanel();
    MainWindow.Autosave().SaveCampaign();
    MainWindow.raise();
    MainWindow.activateWindow();
}

Turn::Outcome Turn::PlayerAttack()
{
    int target = 0;
    SelectTarget(target, Army1);
    Kokka[target]->PickBushou(Army2, static_cast<int>(Army1.size()));
    FrmBtl->StartBattle(PlayerKokka, target, Army1, Army2);
    return AfterBattle(PlayerKokka, target);
}

Turn::Outcome Turn::ComputerMove(int kokkaNo)
{
    if (kokkaNo == PlayerKokka || Kokka[kokkaNo]->IsFallen())
        return Outcome::Goes;
    if (Random(2) != 1)
        return Outcome::Goes;
    const int target = Kokka[kokkaNo]->ChooseTarget();
    if (target == PlayerKokka) {
        Invasion(kokkaNo);
        return AfterBattle(PlayerKokka, kokkaNo);
    }
    WarBetweenComputers(kokkaNo, target);
    return AfterBattle(kokkaNo, target);
}

void Turn::Invasion(int invader)
{
    TKokka& attacker = *Kokka[invader];
    frmwait->ClearInfo();
    frmwait->cominfo1->setText(
        QCoreApplication::translate("Turn", "%1軍が我が領内に侵攻しつつあります!").arg(NameText(attacker.KokkaName)));
    {
        DisabledWindow disabled(&MainWindow);
        frmwait->show();
        Delay(1500, true);
        frmwait->hide();
    }
    attacker.PickBushou(Army2, attacker.AttackSize(*Kokka[PlayerKokka]));
    SelectBushou(invader, Army1, true, static_cast<int>(Army2.size()));
    FrmBtl->StartBattle(PlayerKokka, invader, Army1, Army2);
}

void Turn::WarBetweenComputers(int attacker, int target)
{
    DisabledWindow disabled(&MainWindow);
    Kokka[attacker]->PickBushou(Army1, Kokka[attacker]->AttackSize(*Kokka[target]));
    Kokka[target]->PickBushou(Army2, static_cast<int>(Army1.size()));
    FrmBtl->StartBattle(attacker, target, Army1, Army2);
}

Turn::Outcome Turn::AfterBattle(int kokka1, int kokka2)
{
    BattleRecord record{kokka1, kokka2, std::move(Army1), std::move(Army2)};
    Army1.clear();
    Army2.clear();
    MainWindow.RefreshPanel();
    if (Observer)
        Observer(record);

    if (Kokka[PlayerKokka]->IsFallen()) {
        UpdateRecords([](TRecords& records) { records.CampaignFallen(); });
        ShowFall(PlayerKokka);
        EndCampaign();
        return Outcome::Ends;
    }
    for (int n = 0; n < KokkaCount; ++n) {
        TKokka& nation = *Kokka[n];
        if (nation.IsFallen() && !nation.FallAnnounced) {
            nation.FallAnnounced = true;
            ShowFall(n);
        }
    }
    return Outcome::Goes;
}

bool Turn::Unified()
{
    int fallen = 0;
    for (const auto& nation : Kokka)
        if (nation->IsFallen())
            ++fallen;
    if (fallen != 2)
        return false;
    UpdateRecords([](TRecords& records) { records.CampaignUnified(); });
    ShowUnification(PlayerKokka);
    EndCampaign();
    return true;
}

void Turn::Recruitment()
{
    for (int n = 0; n < KokkaCount; ++n) {
        std::string name;
        std::int32_t shouki = 0;
        if (!Kokka[n]->IsFallen() && Kokka[n]->Recruit(name, shouki, false))
            ShowTouyou(n, NameText(name), shouki);
    }
}

void Turn::EndCampaign()
{
    NotPlaying = true;
    MainWindow.Panel1->hide();
    MainWindow.Autosave().RemoveCampaign();
}

} // namespace

void SetBattleObserver(BattleObserver observer) { Observer = std::move(observer); }

void TForm1::Button1Click()
{
    // The button sits on the panel, which only a running campaign shows.
    if (NotPlaying || !Kokka[PlayerKokka])
        return;
    UpdateRecords([](TRecords& records) { records.TurnPlayed(); });
    Turn(*this).Play();
}
