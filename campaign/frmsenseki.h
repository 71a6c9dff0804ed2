#pragma once

#include "campaign/replaylist.h"
#include "campaign/rules/records.h"
#include "platform/gamedialog.h"
#include "ui_tfrmsenseki.h"

class TCampaign;

// The records box of ﾌｧｲﾙ → 戦績: campaigns begun, unified and fallen per
// nation, the fastest unification, battles and duels. "消去(&R)" clears the
// records after asking.
class TFrmSenseki : public TNoticeDialog, public Ui::TFrmSenseki {
    Q_OBJECT
public:
    explicit TFrmSenseki(QWidget* parent = nullptr);

    void ShowRecords(const TRecords& records);

    // The campaign this game plays, whose count goes on after a clearing.
    TCampaign* Campaign = nullptr;
    // What the player chose among the recent campaigns.
    TReplayChoice Choice;

private:
    void ResetBtnClick();
};

// Shows the stored records modally; the player may go on to a campaign of
// the recent ones, to replay it or play its number again.
TReplayChoice ShowSenseki(TCampaign& campaign, QWidget* parent);

// Today's campaign's result as the box shows it.
QString DayResultText(int result);

// The texts of the box, for a tally and a turn count.
QString TallyText(const TTally& tally);
QString FewestTurnsText(int turns);
