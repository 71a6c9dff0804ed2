#pragma once

#include "campaign/rules/card.h"
#include "platform/gamedialog.h"
#include "ui_tfrmselect.h"

class TDecisionPath;
class TInfoLines;

// The sortie choice: which of side 1's generals fights the next duel.
class TfrmSelect : public TGameDialog, public Ui::TfrmSelect {
    Q_OBJECT
public:
    explicit TfrmSelect(QWidget* parent = nullptr);

    void Button1Click();

protected:
    void reject() override;
};

// Where the player's sortie order goes, and where the scout reports.
struct TSortieSupport {
    TDecisionPath* Decisions = nullptr;
    TInfoLines* Info = nullptr;
};

// Side 1's general for duel duelIndex: chosen by the player, after a
// scouting report in one duel out of two, or at random for a computer side.
// Null only when every general of army1 has fought.
CardPtr SelectShutujin(const TSortieSupport& support, const Army& army1, const Army& army2, const Army& sent1,
                       int duelIndex, bool autoBattle);
