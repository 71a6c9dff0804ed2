/*
 * Plays one turn of the campaign: the player's attack, a possible move by each computer nation,
 * the test for unification, then recruitment. PlayTurn surrounds this with the records, the
 * listeners and the recording of decisions. Each battle fills the two shared armies, and
 * AfterBattle empties them again and handles any fall before the next one starts. Steps return
 * Outcome::Ends when the campaign is over or the main window was closed, and Play then stops
 * without starting anything further.
 */
#include "campaign/turncycle.h"

#include "battle/frmbtl.h"
#include "campaign/campaignevents.h"
#include "campaign/frmwait.h"
#include "campaign/notices.h"
#include "campaign/recordbook.h"
#include "campaign/rules/campaign.h"
#include "campaign/selectbushou.h"
#include "campaign/selecttarget.h"
#include "campaign/startup.h"
#include "platform/delay.h"
#include "platform/language.h"
#include "platform/random.h"

#include <QEvent>

namespace {

BattleObserver Observer;

// Keeps a window disabled for a scope, whichever way the scope is left.
class DisabledWindow {
public:
    // The destructor enables the window unconditionally, so these must not be nested on one
    // window.
    explicit DisabledWindow(QWidget* window) : Window(window) { Window->setEnabled(false); }
    ~DisabledWindow() { Window->setEnabled(true); }
    DisabledWindow(const DisabledWindow&) = delete;
    DisabledWindow& operator=(const DisabledWindow&) = delete;

private:
    QWidget* Window;
};

// Notices that the main window was closed. A window manager may deliver the
// close request while the window is disabled (during the invasion notice);
// the application then ends, every later modal dialog returns at once, and
// nothing more of the turn may start.
class CloseWatch : public QObject {
public:
    explicit CloseWatch(QWidget& window) : Window(window) { Window.installEventFilter(this); }
    // Both conditions are needed: a close request can be turned down, which leaves the window
    // visible, and a window may be hidden without being closed.
    bool Closed() const { return CloseSeen && !Window.isVisible(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == &Window && e->type() == QEvent::Close)
            CloseSeen = true;
        return false;
    }

private:
    QWidget& Window;
    bool CloseSeen = false;
};

// One press of "出師(&Z)". The two armies live exactly as long as the turn.
class Turn {
public:
    explicit Turn(TTurnHost& host) : Host(host), Game(host.Campaign()), Watch(host.TurnWindow()) {}

    void Play();

private:
    // Ends means that nothing more of this turn may run.
    enum class Outcome { Goes, Ends };

    Outcome PlayerAttack();
    Outcome ComputerMove(int kokkaNo);
    Outcome Invasion(int invader);
    void WarBetweenComputers(int attacker, int target);
    Outcome AfterBattle(int kokka1, int kokka2);
    bool Unified();
    void Recruitment();
    void EndCampaign();

    TTurnHost& Host;
    TCampaign& Game;
    CloseWatch Watch;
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
    // Unified comes first and has effects of its own: it records the victory, shows it and ends
    // the campaign.
    if (Unified() || Watch.Closed())
        return;
    Recruitment();
    if (Watch.Closed())
        return;
    Host.RefreshPanel();
    Host.TurnDone();
}

Turn::Outcome Turn::PlayerAttack()
{
    int target = 0;
    SelectTarget(Game, target, Army1);
    // An empty army means the dialogs returned without a choice, so `target` may still be the
    // initial 0 and must not be used.
    if (Army1.empty() || Watch.Closed())
        return Outcome::Ends;
    // The defender fields as many generals as the player sends; the dialog has already limited
    // that number to what the enemy has.
    Game.Nation(target).PickBushou(Army2, static_cast<int>(Army1.size()));
    FrmBtl->StartBattle(Game.PlayerKokka, target, Army1, Army2);
    return AfterBattle(Game.PlayerKokka, target);
}

Turn::Outcome Turn::ComputerMove(int kokkaNo)
{
    if (Watch.Closed())
        return Outcome::Ends;
    if (kokkaNo == Game.PlayerKokka || Game.Nation(kokkaNo).IsFallen())
        return Outcome::Goes;
    // The draw follows the checks above, so the player's place and fallen nations use up no random
    // number. Any result but 1 means no attack.
    if (Random(2) != 1)
        return Outcome::Goes;
    const int target = Game.Nation(kokkaNo).ChooseTarget(Game.Kokka);
    if (target == Game.PlayerKokka) {
        if (Invasion(kokkaNo) == Outcome::Ends)
            return Outcome::Ends;
        // The player is named first although he is the one attacked, because AfterBattle
        // recognises his battles by its first argument.
        return AfterBattle(Game.PlayerKokka, kokkaNo);
    }
    WarBetweenComputers(kokkaNo, target);
    return AfterBattle(kokkaNo, target);
}

// Here Army1 holds the player's defenders and Army2 the invaders, so that the player stands first
// in StartBattle. Goes tells ComputerMove that the battle was started and AfterBattle is due.
Turn::Outcome Turn::Invasion(int invader)
{
    TKokka& attacker = Game.Nation(invader);
    frmwait->ClearInfo();
    frmwait->cominfo1->setText(
        //: %1 is the invading kingdom.
        QCoreApplication::translate("Turn", "%1軍が我が領内に侵攻しつつあります!").arg(NameText(attacker.KokkaName)));
    {
        // The inner scope ends before the defence dialog, so the main window is enabled again by
        // then.
        DisabledWindow disabled(&Host.TurnWindow());
        frmwait->show();
        Delay(1500, true);
        frmwait->hide();
    }
    if (Watch.Closed())
        return Outcome::Ends;
    // The invaders are picked first, because their number is how many defenders the player must
    // choose.
    attacker.PickBushou(Army2, attacker.AttackSize(Game.Player()));
    // The defence dialog only returns without a choice when the game ends.
    if (!SelectBushou(Game, invader, Army1, true, static_cast<int>(Army2.size())) || Army1.empty()
        || Watch.Closed())
        return Outcome::Ends;
    FrmBtl->StartBattle(Game.PlayerKokka, invader, Army1, Army2);
    return Outcome::Goes;
}

void Turn::WarBetweenComputers(int attacker, int target)
{
    DisabledWindow disabled(&Host.TurnWindow());
    // The attacker's army must be filled before the defender's, whose size is taken from it.
    Game.Nation(attacker).PickBushou(Army1, Game.Nation(attacker).AttackSize(Game.Nation(target)));
    Game.Nation(target).PickBushou(Army2, static_cast<int>(Army1.size()));
    FrmBtl->StartBattle(attacker, target, Army1, Army2);
}

Turn::Outcome Turn::AfterBattle(int kokka1, int kokka2)
{
    BattleRecord record{kokka1, kokka2, std::move(Army1), std::move(Army2)};
    // A moved-from container has no guaranteed content, and the next picks have to start from
    // empty armies.
    Army1.clear();
    Army2.clear();
    Host.RefreshPanel();
    // Called before the test for a closed window, so the last battle is reported too.
    if (Observer)
        Observer(record);
    if (Watch.Closed())
        return Outcome::Ends;
    if (kokka1 == Game.PlayerKokka)
        Host.Tell([this](TCampaignListener& listener) { listener.PlayerBattleShown(Game); });

    // Tested before the other nations: the player's fall ends the campaign, and no further fall is
    // announced.
    if (Game.Player().IsFallen()) {
        UpdateRecords(Game, [](TRecords& records) { records.CampaignFallen(); });
        ShowFall(Game.Player());
        EndCampaign();
        return Outcome::Ends;
    }
    for (int n = 0; n < KokkaCount; ++n) {
        TKokka& nation = Game.Nation(n);
        // The mark keeps a nation that fell in an earlier battle from being announced after every
        // later one.
        if (nation.IsFallen() && !nation.FallAnnounced) {
            nation.FallAnnounced = true;
            ShowFall(nation);
        }
    }
    return Outcome::Goes;
}

bool Turn::Unified()
{
    int fallen = 0;
    for (const auto& nation : Game.Kokka)
        if (nation->IsFallen())
            ++fallen;
    // With three nations, two fallen leave one standing. It is the player, since his own fall
    // would have ended the turn in AfterBattle.
    if (fallen != 2)
        return false;
    UpdateRecords(Game, [](TRecords& records) { records.CampaignUnified(); });
    ShowUnification(Game.PlayerKokka);
    EndCampaign();
    return true;
}

void Turn::Recruitment()
{
    for (int n = 0; n < KokkaCount; ++n) {
        std::string name;
        std::int32_t shouki = 0;
        // Tested for each nation, as the window may be closed while the previous notice is shown.
        if (Watch.Closed())
            return;
        if (!Game.Nation(n).IsFallen() && Game.Nation(n).Recruit(name, shouki, false))
            ShowTouyou(n, NameText(name), shouki);
    }
}

void Turn::EndCampaign()
{
    // Set before the host is told, so that CampaignOver already finds the campaign marked as
    // finished.
    Game.NotPlaying = true;
    Host.CampaignOver();
}

} // namespace

// Replaces the previous observer; an empty one stops the reports.
void SetBattleObserver(BattleObserver observer) { Observer = std::move(observer); }

void PlayTurn(TTurnHost& host)
{
    TCampaign& campaign = host.Campaign();
    UpdateRecords(campaign, [](TRecords& records) { records.TurnPlayed(); });
    host.Tell([&campaign](TCampaignListener& listener) { listener.TurnStarted(campaign); });
    // The turn's decisions join the campaign's replay, if it has one from its
    // start: a campaign resumed from an older autosave has none.
    const int recorder = campaign.Decisions.Observe([&campaign](const TDecision& d) {
        if (!campaign.Played.empty())
            campaign.Played.push_back(d);
    });
    // The temporary Turn is destroyed at the end of this statement, and its armies and event
    // filter are gone before the listeners hear of the end.
    Turn(host).Play();
    // Removed after each turn; otherwise the next turn's decisions would be appended twice.
    campaign.Decisions.StopObserving(recorder);
    host.Tell([&campaign](TCampaignListener& listener) { listener.TurnEnded(campaign); });
}
