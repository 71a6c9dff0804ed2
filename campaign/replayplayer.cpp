/*
 * Re-enacts recorded decisions through the game's real dialogs. Play hooks the object into the
 * campaign as decision source and observer, and into the application as dialog pacer and input
 * filter, then runs turns until the campaign ends or the replay gives up. A decision comes from
 * Next, its action waits in Pending, and Tick posts it to the event loop; Taken then compares what
 * the game received with what Next handed out. Escape and Fail both lead to the Finishing state,
 * in which Next hands out nothing and open dialogs are settled by default.
 */
#include "campaign/replayplayer.h"

#include "battle/frmbtl.h"
#include "campaign/rules/campaign.h"
#include "campaign/selectbushou.h"
#include "platform/dialogdriver.h"
#include "platform/gameclock.h"
#include "platform/inputpause.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

namespace {

TReplayPlayer* Playing = nullptr;

// The windows whose only button says "go on".
bool IsNotice(const QWidget* w)
{
    // Matched exactly against the object name, so renaming one of these forms leaves its notice
    // open until the replay is finishing.
    static const QStringList names{QStringLiteral("Form8"), QStringLiteral("TForm6"), QStringLiteral("TForm7"),
                                   QStringLiteral("TfrmKekka"), QStringLiteral("GuideReport")};
    return names.contains(w->objectName());
}

void ClickIfReady(QAbstractButton* button)
{
    // A button that is not ready is left alone; the dialog stays modal, so a later Tick tries
    // again. click() sends no mouse event, so the input filter does not swallow it.
    if (button && button->isVisible() && button->isEnabled())
        button->click();
}

// Speeds the turn under way to its end once the replay stops.
constexpr double FinishingSpeedUp = 1000.0;

} // namespace

// Left is filled from the member, since the parameter has been moved from by then. This relies on
// the header declaring Replay before Left.
TReplayPlayer::TReplayPlayer(TCampaign& game, TReplay replay, Host host)
    : Game(game), Replay(std::move(replay)), Hooks(std::move(host)), Left(Replay.Decisions.begin(), Replay.Decisions.end())
{
}

TReplayPlayer::~TReplayPlayer()
{
    // Another player may have taken the place since, and its pointer must stay.
    if (Playing == this)
        Playing = nullptr;
}

TReplayPlayer* TReplayPlayer::Current() { return Playing; }

TReplayPlayer::Ending TReplayPlayer::Play()
{
    Playing = this;
    SpeedBefore = GameClock::Instance().Speed();
    Game.Decisions.SetSource(this);
    Game.Replaying = true;
    ObserverHandle = Game.Decisions.Observe([this](const TDecision& d) { Taken(d); });
    DecisionPacer() = [this](QWidget& dialog, std::function<void()> act) { Schedule(dialog, std::move(act)); };
    qApp->installEventFilter(this);
    Timer = new QTimer(this);
    Timer->setInterval(15);
    connect(Timer, &QTimer::timeout, this, &TReplayPlayer::Tick);
    Timer->start();

    Hooks.Begin();
    while (Game.Running() && !Finishing() && Hooks.Open()) {
        // A pause between turns waits in a nested event loop, so windows and keys keep working.
        // The 20 ms poll ends it on resume, stop or a closed main window, and the outer loop then
        // checks its conditions again.
        if (IsPaused) {
            QEventLoop wait;
            QTimer poll;
            connect(&poll, &QTimer::timeout, &wait, [&] {
                if (!IsPaused || Stopping || !Hooks.Open())
                    wait.quit();
            });
            poll.start(20);
            wait.exec();
            continue;
        }
        Hooks.PlayTurn();
    }
    const bool ended = !Game.Running();
    // Reaching the end is not enough: a replay of 30 turns whose campaign ends after 29, or with
    // decisions left over, is not whole.
    const bool whole = ended && !Finishing() && Left.empty() && Game.CampaignTurns == Replay.Turns
                       && Game.Player().IsFallen() == (Replay.Outcome == TReplayOutcome::Fallen);

    // The pacer and the observer capture this object, so both must be gone before it is destroyed.
    Timer->stop();
    qApp->removeEventFilter(this);
    DecisionPacer() = nullptr;
    Game.Decisions.StopObserving(ObserverHandle);
    Game.Decisions.SetSource(nullptr);
    Game.Replaying = false;
    GameClock::Instance().SetSpeed(SpeedBefore);
    Playing = nullptr;
    if (whole)
        return Ending::Finished;
    // A failure outranks a stop. A main window closed with neither of them also counts as
    // Inconsistent.
    return Stopping && !Failed ? Ending::Stopped : Ending::Inconsistent;
}

std::optional<TDecision> TReplayPlayer::Next(TDecisionKind kind)
{
    if (Finishing())
        return std::nullopt;
    // Decisions are handed out strictly in recorded order; a question of another kind, or one
    // after the last decision, means the campaign has diverged.
    if (Left.empty() || Left.front().Kind != kind) {
        Fail();
        return std::nullopt;
    }
    TDecision next = Left.front();
    // What the position allows, where the campaign alone tells.
    if (kind == TDecisionKind::Target && Game.Running()) {
        const int target = next.Values.front();
        if (target == Game.PlayerKokka || Game.Nation(target).IsFallen()) {
            Fail();
            return std::nullopt;
        }
    }
    if (kind == TDecisionKind::Generals && Game.Running()) {
        // Each row must exist and appear once. With 5 generals, {0, 2, 2} fails at the second 2
        // and {5} fails because rows end at 4; the range is tested first, as it guards the index
        // into seen.
        std::vector<bool> seen(static_cast<std::size_t>(Game.Player().BushouCount()), false);
        for (const int row : next.Values) {
            if (row >= Game.Player().BushouCount() || seen[static_cast<std::size_t>(row)]) {
                Fail();
                return std::nullopt;
            }
            seen[static_cast<std::size_t>(row)] = true;
        }
    }
    Left.pop_front();
    // Kept for Taken, which checks that the dialog really made this choice.
    Expected = next;
    return next;
}

void TReplayPlayer::Taken(const TDecision& decision)
{
    // The windows made another choice than the one handed to them: the
    // position did not allow it.
    if (Expected && *Expected != decision)
        Fail();
    // Cleared either way, so that choices made by default later are not compared with an old one.
    Expected.reset();
}

void TReplayPlayer::Fail()
{
    if (Failed)
        return;
    Failed = true;
    // Scales the saved speed, not the current one, so failing after a stop still gives 1000 times
    // the original pace and not a million.
    GameClock::Instance().SetSpeed(SpeedBefore * FinishingSpeedUp);
}

void TReplayPlayer::Schedule(QWidget& dialog, std::function<void()> act)
{
    Pending.push_back({&dialog, std::move(act), GameClock::Instance().NowMs() + DecisionWait});
}

// Runs an action from the event loop rather than from the timer: an action
// may run a dialog, and the timer does not fire again until it returns.
void TReplayPlayer::Post(QWidget* target, std::function<void()> action)
{
    ActionQueued = true;
    QTimer::singleShot(0, target, [this, action = std::move(action)] {
        // Cleared before the action, not after: the action may open a dialog and return only when
        // it closes, and Tick has to serve that dialog meanwhile.
        ActionQueued = false;
        action();
    });
    // A target gone before the action ran takes the action with it.
    connect(target, &QObject::destroyed, this, [this] { ActionQueued = false; }, Qt::SingleShotConnection);
}

void TReplayPlayer::Tick()
{
    if (ActionQueued)
        return;
    const std::int64_t now = GameClock::Instance().NowMs();
    if (!Pending.empty()) {
        PendingAct& next = Pending.front();
        // The dialog was destroyed before its turn came, so its action is dropped.
        if (!next.Dialog) {
            Pending.pop_front();
        } else if (Finishing() || (!IsPaused && now >= next.Due)) {
            QWidget* dialog = next.Dialog;
            // The action is moved out before pop_front, which destroys the entry that next refers
            // to.
            Post(dialog, std::move(next.Act));
            Pending.pop_front();
        }
        // While choices are pending, no modal window is looked at; the queue goes first.
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        // The game says something of a choice: the replay's was not allowed.
        Fail();
        Post(box, [box] { box->accept(); });
        return;
    }
    if (IsNotice(modal)) {
        CloseNotice(modal);
        return;
    }
    // In a replay still running, any other dialog is left to its own scheduled choice.
    if (Finishing())
        Post(modal, [this, modal] { DecideByDefault(modal); });
}

void TReplayPlayer::CloseNotice(QWidget* modal)
{
    const std::int64_t now = GameClock::Instance().NowMs();
    // The wait starts when a notice is first seen. A pause does not restart it, so a notice whose
    // 1500 ms ran out while paused closes on the first tick after resuming.
    if (Notice != modal) {
        Notice = modal;
        NoticeSeen = now;
    }
    if (!Finishing() && (IsPaused || now - NoticeSeen < NoticeWait))
        return;
    Post(modal, [modal] {
        if (auto* button = modal->findChild<QAbstractButton*>(QStringLiteral("Button1")); button && button->isVisible())
            ClickIfReady(button);
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->accept();
    });
}

// Finishes the turn under way once the replay stopped or failed: the first
// choice each dialog offers, 出陣 in battles.
void TReplayPlayer::DecideByDefault(QWidget* modal)
{
    const QString name = modal->objectName();
    if (auto* generals = qobject_cast<TForm11*>(modal)) {
        std::vector<int> rows;
        // Takes as many rows as allowed and available: with a maximum of 5, and 3 generals in one
        // list and 1 in the other, rows 0 to 3 are chosen.
        const int count = std::min(generals->MaxBushou, generals->Src->count() + generals->Dst->count());
        for (int i = 0; i < count; ++i)
            rows.push_back(i);
        generals->Choose(rows);
    } else if (name == QLatin1String("TForm10")) {
        for (auto* radio : modal->findChildren<QRadioButton*>())
            if (radio->isEnabled()) {
                radio->click();
                break;
            }
        ClickIfReady(modal->findChild<QAbstractButton*>(QStringLiteral("Button1")));
    } else if (auto* battle = qobject_cast<TFrmBtl*>(modal)) {
        ClickIfReady(battle->shutujin);
    } else {
        ClickIfReady(modal->findChild<QAbstractButton*>(QStringLiteral("Button1")));
    }
}

bool TReplayPlayer::eventFilter(QObject* watched, QEvent* e)
{
    if (!IsPlayerInput(e->type()))
        return QObject::eventFilter(watched, e);
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<const QKeyEvent*>(e);
        // Keypad digits carry an extra modifier; without it they match the pace keys like the top
        // row.
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        // The pace keys go on to their own filter.
        if (modifiers == Qt::ControlModifier && key->key() >= Qt::Key_1 && key->key() <= Qt::Key_3)
            return false;
        // Only a fresh press acts: a held Space would otherwise flip the pause with each repeat.
        if (e->type() == QEvent::KeyPress && !key->isAutoRepeat() && modifiers == Qt::NoModifier) {
            if (key->key() == Qt::Key_Space)
                IsPaused = !IsPaused;
            else if (key->key() == Qt::Key_Escape && !Stopping) {
                Stopping = true;
                GameClock::Instance().SetSpeed(SpeedBefore * FinishingSpeedUp);
            }
        }
    }
    // Swallows the remaining input, Space and Escape included, so that no window reacts to it.
    return true;
}
