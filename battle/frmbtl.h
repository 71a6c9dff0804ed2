#pragma once

#include "battle/rules/battle.h"
#include "battle/rules/duel.h"
#include "campaign/rules/card.h"
#include "ui_frmbtl.h"

#include <QDialog>
#include <QPixmap>
#include <array>
#include <functional>

class QLabel;
class TAdviceStrip;
class TCampaign;
class TInfoLines;
class Timgfrm;
class QTimer;

// The battle window. Created once at start-up and reused: it runs every
// battle, shown modally when the player takes part, hidden between two
// computer nations, and owns the battle's state throughout.
class TFrmBtl : public QDialog, public Ui::TFrmBtl, private TDuelDisplay {
    Q_OBJECT
public:
    explicit TFrmBtl(QWidget* parent = nullptr);

    // What the battles are played with: the campaign (its nations, the
    // player's, his decisions), the information box for wars between the
    // computers and the scout's reports, and the store of pictures.
    void Attach(TCampaign& campaign, TInfoLines& info, const Timgfrm* pictures);
    // Whether the advice strip is wanted in the player's battles.
    std::function<bool()> AdviceWanted;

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

signals:
    // A duel is decided; the battle has recorded it.
    void DuelDecided(const TBattle& battle, const TDuelOutcome& outcome);
    // The last duel is over; the nations are still as they went in.
    void BattleFinishing(const TBattle& battle);
    // The battle's end has been applied to both nations.
    void BattleFinished(const TBattle& battle, TBattleResult result);
    // The window is done with the battle: its outcome is no longer shown.
    void BattleClosed(const TBattle& battle);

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
    // The player's 布陣 or 出陣, through the campaign's decisions.
    void Decide(bool deploy);
    void OfferDecision();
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

    TCampaign* Game = nullptr;
    TInfoLines* Info = nullptr;
    const Timgfrm* Pictures = nullptr;
    TBattle Battle;
    TDuel Duel;
    bool InBattle = false;
    bool StartPending = false;
    int Playing = 0;
    bool ButtonsWanted = false;
    TAdviceStrip* AdviceStrip = nullptr; // with the guide on
};
