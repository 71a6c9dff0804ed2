#pragma once

#include "battle/rules/battlereport.h"
#include "campaign/campaignevents.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QWidget;
class TGuideEnding;
class TGuideReport;

// ｶﾞｲﾄﾞ: help for new players, chosen in the ｵﾌﾟｼｮﾝ menu, off by default and
// remembered between runs. It follows the campaign as a listener, and only
// while it is on: off, nothing of it runs and the game shows nothing of it.
// It only reads the game: it never draws a random number and adds no wait.
class TGuide : public QObject, public TCampaignListener {
    Q_OBJECT
public:
    // The places it shows in: its item in the `options` menu (before
    // `before`, or last), its marks on the territory `panel`, and the ending
    // over `endingParent`. `listen` is told whenever the guide wants to hear
    // of the campaign or no longer does.
    TGuide(const TCampaign& campaign, QMenu& options, QAction* before, QWidget& panel, QWidget& endingParent,
           std::function<void(TCampaignListener*, bool)> listen);
    ~TGuide() override;

    bool On() const { return IsOn; }
    // The choice as the settings keep it.
    void ApplySetting();
    // Texts and marks afresh, after a change of language.
    void Refresh();

    void CampaignShown(const TCampaign& campaign, bool resumed) override;
    void PanelRefreshed(const TCampaign& campaign) override;
    void TurnStarted(const TCampaign& campaign) override;
    void TurnEnded(const TCampaign& campaign) override;
    void BattleFinishing(const TCampaign& campaign, const TBattle& battle) override;
    void BattleFinished(const TCampaign& campaign, const TBattle& battle, TBattleResult result) override;
    void BattleClosed(const TBattle& battle) override;
    void PlayerBattleShown(const TCampaign& campaign) override;
    void CampaignEnded(const TCampaign& campaign) override;

private:
    void SetOn(bool on);
    void MakePanelMarks();
    void RefreshPanelMarks();
    void RefreshEnding();

    const TCampaign& Campaign;
    QWidget& Panel;
    QWidget& EndingParent;
    std::function<void(TCampaignListener*, bool)> Listen;
    QPointer<QAction> Item;
    bool IsOn = false;
    bool InTurn = false;
    std::array<int, 2> CountryBefore{};
    std::optional<TBattleReport> PlayerReport;
    QPointer<TGuideReport> WarReport;
    // Made the first time the guide shows them.
    QPointer<QFrame> Marker;
    QPointer<QLabel> TurnLabel;
    QPointer<QLabel> KokkaLabel;
    QPointer<TGuideEnding> Ending;
};
