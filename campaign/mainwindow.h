#pragma once

#include "campaign/replayplayer.h"
#include "campaign/rules/campaign.h"
#include "campaign/rules/replayformat.h"
#include "campaign/turncycle.h"
#include "ui_tform1.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

class CampaignAutosave;
class HelpViewer;
class QAction;
class QActionGroup;
class TBattle;
class TGuide;
struct TReplayChoice;
class Timgfrm;
enum class TBattleResult;

// The main window: the title picture, the territory panel and the menus.
// It owns the campaign and plays it, telling its listeners what happens.
class TForm1 : public QMainWindow, public Ui::TForm1, public TTurnHost {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TCampaign& Campaign() override { return Game; }
    const TCampaign& Campaign() const { return Game; }

    // The picture and music store, made after this window.
    void SetStore(Timgfrm* store);

    void RefreshPanel() override;

    // ｶﾞｲﾄﾞ is on: the battle window then shows its advice.
    bool GuideOn() const;
    // Whoever follows the campaign; the guide adds itself while it is on.
    void Listen(TCampaignListener* listener, bool listen);

    // What the battle window reports of every battle it plays.
    void BattleFinishing(const TBattle& battle);
    void BattleFinished(const TBattle& battle, TBattleResult result);
    void BattleClosed(const TBattle& battle);

    // Sets the ｵﾌﾟｼｮﾝ menu, the music and the battle pace from the stored
    // settings; called once every window exists.
    void ApplyStoredSettings();

    // "出師(&Z)": one whole turn of the campaign.
    void Button1Click();

    // Begins a campaign as 創業 does: with the given number (0: one drawn
    // now), and the nation given or else chosen by the player. False when
    // the player thought better of it.
    bool BeginCampaign(std::uint32_t number, std::optional<int> nation = {}, std::uint32_t day = 0);
    // Plays a replay through the windows; the player hears once if it
    // cannot be played to its end.
    TReplayPlayer::Ending PlayReplay(const TReplay& replay);
    // A replay file: played, or the player told why not.
    void OpenReplayFile(const QString& path);

    // The campaign's autosave, and the menu item that resumes it. The
    // autosave folder is locked at the first use, or else once the window
    // is on screen: writing and syncing the lock need not delay the title.
    CampaignAutosave& Autosave();
    bool AutosaveTaken() const { return Saves != nullptr; } // for tests
    void UpdateResumeItem();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void FormCreate();
    void FormActivate();
    void FormDestroy();
    void S1Click();
    void R1Click();
    void Number1Click();
    void Today1Click();
    void Replays1Click();
    // What the player chose in a list of replays.
    void Follow(const TReplayChoice& choice);
    void ShowCampaign(bool resumed);
    // The window's title names the campaign's number, and a replay.
    void UpdateTitle();
    void RecordDay(const TReplay& replay);
    // A question of the campaign's, answered through its decisions.
    bool Agree(const QString& question, QMessageBox::StandardButton defaultAnswer);
    void Info1Click();
    void info2Click();
    void info3Click();
    void BGM1Click();
    void VolumeClick(int step);
    void PaceClick(int pace);
    void Records1Click();
    void Contents1Click();
    void ShowHelp(QWidget* from);
    void About1Click();
    void Exit1Click();
    void AddLanguageMenu();
    void CheckCurrentLanguage();
    void LanguageClick(QAction* action);

    QList<QAction*> VolumeSteps() const;
    QList<QAction*> PaceSteps() const;

    // The turn's side of the campaign.
    QWidget& TurnWindow() override { return *this; }
    void Tell(const std::function<void(TCampaignListener&)>& news) override;
    void TurnDone() override;
    void CampaignOver() override;

    TCampaign Game;
    std::vector<TCampaignListener*> Listeners;
    TGuide* Guide = nullptr;
    QPointer<Timgfrm> Store;

    bool TitleShown = false;
    HelpViewer* Help = nullptr;
    std::unique_ptr<CampaignAutosave> Saves;
    bool Painted = false;
    QMenu* Language1 = nullptr;
    QActionGroup* LanguageItems = nullptr;
};
