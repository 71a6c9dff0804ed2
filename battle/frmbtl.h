#pragma once

#include "battle/rules/battle.h"
#include "battle/rules/duel.h"
#include "campaign/rules/card.h"
#include "ui_frmbtl.h"

#include <QDialog>
#include <QPixmap>
#include <array>

class QLabel;
class TAdviceStrip;
class QTimer;

// The battle window. Created once at start-up and reused: it runs every
// battle, shown modally when the player takes part, hidden between two
// computer nations, and owns the battle's state throughout.
class TFrmBtl : public QDialog, public Ui::TFrmBtl, private TDuelDisplay {
    Q_OBJECT
public:
    explicit TFrmBtl(QWidget* parent = nullptr);

    // Plays one whole battle and applies its outcome to both nations.
    void StartBattle(int kokka1, int kokka2, Army& army1, Army& army2);
    void FreeBattle();

    // Starts duel DuelIndex: the sortie choice, the set-up, side 1's first step.
    void NextDuel();

    void hujinClick();
    void shutujinClick();
    void InfoBtnClick();
    void Timer1Timer();

    QTimer* Timer1 = nullptr;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    // Runs one part of the battle that plays on its own (a step, a duel's
    // start) with the player's input dropped meanwhile.
    void Play(void (TFrmBtl::*part)());
    void FormActivate();
    void Deploy1Auto();
    void AfterDuel(const TDuelOutcome& outcome);
    void EndBattle();

    // Display of the board.
    void ClearBoard();
    void ShowShouhai(QLabel* panel, int code);
    void ShowLoserPortrait(int side);
    void SetCardPicture(QLabel* slot, int kind);
    void SetButtons(bool enabled);
    QPixmap PortraitPicture(int side) const;
    QPixmap BlackPortrait() const;

    // What a duel shows.
    void BeginDuel() override;
    void ShowGenerals() override;
    void ShowStatus() override;
    void ShowCard(int kind, int side) override;
    void HideCardImages(bool allTen) override;
    void EmptyMeiLabels(bool both) override;
    void ResetBuunColors(int side) override;
    void ShowMeisuu(int side, int value, int buunIndex) override;
    void StepDone(int side) override;
    void ShowDecision() override;
    void ShowOutcome(int side, int code) override;

    std::array<std::array<QLabel*, 5>, 2> CardSlots{};
    std::array<std::array<QLabel*, 9>, 2> BuunLabels{};

    TBattle Battle;
    TDuel Duel;
    bool InBattle = false;
    bool StartPending = false;
    int Playing = 0;
    bool ButtonsWanted = false;
    TAdviceStrip* AdviceStrip = nullptr; // with the guide on
};
