#pragma once

#include "ui_tform1.h"

#include <QMainWindow>

class HelpViewer;

// The main window: the title picture, the territory panel and the menus.
class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void RefreshPanel();

    // One whole turn of the campaign.
    void Button1Click();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormCreate();
    void FormActivate();
    void FormDestroy();
    void S1Click();
    void Info1Click();
    void info2Click();
    void info3Click();
    void BGM1Click();
    void Contents1Click();
    void ShowHelp(QWidget* from);
    void About1Click();
    void Exit1Click();

    bool TitleShown = false;
    HelpViewer* Help = nullptr;
};
