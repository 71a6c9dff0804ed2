#pragma once

#include "campaign/rules/records.h"
#include "platform/gamedialog.h"
#include "ui_tfrmsenseki.h"

// The records box of ﾌｧｲﾙ → 戦績: campaigns begun, unified and fallen per
// nation, the fastest unification, battles and duels. "消去(&R)" clears the
// records after asking.
class TFrmSenseki : public TNoticeDialog, public Ui::TFrmSenseki {
    Q_OBJECT
public:
    explicit TFrmSenseki(QWidget* parent = nullptr);

    void ShowRecords(const TRecords& records);

private:
    void ResetBtnClick();
};

// Shows the stored records modally.
void ShowSenseki(QWidget* parent);

// The texts of the box, for a tally and a turn count.
QString TallyText(const TTally& tally);
QString FewestTurnsText(int turns);
