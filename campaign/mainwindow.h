#pragma once

#include "ui_tform1.h"

#include <QMainWindow>
#include <memory>

class CampaignAutosave;
class HelpViewer;
class QAction;
class QActionGroup;

// The main window: the title picture, the territory panel and the menus.
class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void RefreshPanel();

    // Sets the ｵﾌﾟｼｮﾝ menu, the music and the battle pace from the stored
    // settings; called once every window exists.
    void ApplyStoredSettings();

    // One whole turn of the campaign.
    void Button1Click();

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
    void ShowCampaign();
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

    bool TitleShown = false;
    HelpViewer* Help = nullptr;
    std::unique_ptr<CampaignAutosave> Saves;
    bool Painted = false;
    QMenu* Language1 = nullptr;
    QActionGroup* LanguageItems = nullptr;
};
