#pragma once

#include "battle/rules/battlereport.h"

#include <QPixmap>
#include <cstdint>
#include <QWidget>

class QLabel;

// How a campaign ended, for the main window's ending.
struct TCampaignEnd {
    bool Unified = false; // else the player's own fall
    int Kokka = 0;        // the player's nation
    TCampaignTally Tally;
    std::uint32_t Number = 0; // the campaign's number, 0 for none
};

// The ending in the main window's client area: the title picture, the
// outcome, the turns taken and the campaign's battles and duels, and where
// to begin anew. It stays until the next campaign is shown.
class TGuideEnding : public QWidget {
    Q_OBJECT
public:
    explicit TGuideEnding(QWidget* parent);

    void ShowEnd(const TCampaignEnd& end);

    QLabel* Outcome = nullptr;
    QLabel* Story = nullptr;
    QLabel* Battles = nullptr;
    QLabel* Duels = nullptr;
    QLabel* Prompt = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QLabel* AddLine(const char* name, int top, int height);

    QPixmap Title;
};
