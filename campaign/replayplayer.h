#pragma once

#include "campaign/rules/decisions.h"
#include "campaign/rules/replayformat.h"

#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>

class QTimer;
class QWidget;
class TCampaign;

// Plays a replay through the real windows: its decisions are made through
// the campaign's decisions path, each after a pause at the battle pace, and
// the notices close by themselves. Space pauses and resumes (at the next
// choice or notice), Ctrl+1, 2 and 3 set the pace, Escape stops: the turn
// under way is then finished at once with the dialogs' first choices. Any
// other key or click is ignored. Nothing is counted or saved meanwhile.
class TReplayPlayer : public QObject, public TDecisionSource {
    Q_OBJECT
public:
    // What the main window does for it.
    struct Host {
        std::function<void()> Begin;    // the campaign's start, its nation asked through the decisions
        std::function<void()> PlayTurn; // one press of 出師
        std::function<bool()> Open;     // the main window still stands
    };
    enum class Ending { Finished, Stopped, Inconsistent };

    TReplayPlayer(TCampaign& game, TReplay replay, Host host);
    ~TReplayPlayer() override;

    Ending Play();

    std::optional<TDecision> Next(TDecisionKind kind) override;

    bool Paused() const { return IsPaused; }
    // The replay playing now, if any (tests watch it).
    static TReplayPlayer* Current();

    // Game milliseconds before a decided choice is made and a notice closes.
    static constexpr int DecisionWait = 700;
    static constexpr int NoticeWait = 1500;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct PendingAct {
        QPointer<QWidget> Dialog;
        std::function<void()> Act;
        std::int64_t Due = 0;
    };

    void Schedule(QWidget& dialog, std::function<void()> act);
    void Post(QWidget* target, std::function<void()> action);
    void Tick();
    void CloseNotice(QWidget* modal);
    void DecideByDefault(QWidget* modal);
    void Fail();
    bool Finishing() const { return Stopping || Failed; }
    void Taken(const TDecision& decision);

    TCampaign& Game;
    TReplay Replay;
    Host Hooks;
    std::deque<TDecision> Left;
    std::optional<TDecision> Expected; // handed out, not yet taken
    std::deque<PendingAct> Pending;
    QPointer<QWidget> Notice;
    std::int64_t NoticeSeen = 0;
    QTimer* Timer = nullptr;
    bool ActionQueued = false;
    int ObserverHandle = 0;
    bool IsPaused = false;
    bool Stopping = false;
    bool Failed = false;
    double SpeedBefore = 1.0;
};
