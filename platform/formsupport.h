#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// Window chrome shared by the game's forms.
enum class TitleButtons { None, Close };

// Fixed client size, a title bar with the given buttons, no resizing.
void SetupFixedWindow(QWidget* window, TitleButtons buttons);

// Centres a window on the screen it is on (or the primary screen).
void CenterOnScreen(QWidget* window);

// A modal dialog whose one button is both the default (Enter) and the
// cancel button (Escape): either key presses it.
class TNoticeDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    void SetOnlyButton(QPushButton* button);

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    QPushButton* OnlyButton = nullptr;
};
