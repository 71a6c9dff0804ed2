#pragma once

#include "campaign/replayfiles.h"
#include "platform/gamedialog.h"
#include "ui_tfrmreplays.h"

// What the player chose in a list of replays.
struct TReplayChoice {
    enum class Action { None, Play, PlayAgain, OpenFile };
    Action What = Action::None;
    TReplay Replay; // Play, PlayAgain
    QString Path;   // OpenFile
};

enum class TReplayListMode {
    Replays, // ﾌｧｲﾙ → ﾘﾌﾟﾚｲ: every kept replay, and any file
    Recent,  // 戦績 → the last campaigns
};
constexpr int RecentCampaigns = 20;

// The list of replays: date, nation, number, outcome and turns, newest first.
class TFrmReplays : public TGameDialog, public Ui::TFrmReplays {
    Q_OBJECT
public:
    TFrmReplays(TReplayListMode mode, QWidget* parent = nullptr);

    TReplayChoice Choice;

protected:
    void changeEvent(QEvent* e) override;

private:
    void Fill();
    void Choose(TReplayChoice::Action action);
    void OpenBtnClick();
    void UpdateButtons();

    TReplayListMode Mode;
    std::vector<TReplayEntry> Entries;
};

TReplayChoice ChooseReplay(TReplayListMode mode, QWidget* parent);

// One line of the list: date, nation, number, outcome, turns.
QStringList ReplayLine(const TReplay& replay);

// The one message for a replay that cannot be played.
QString ReplayFaultText(ReplayFault fault);
