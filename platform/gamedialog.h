#pragma once

#include "platform/formsupport.h"

#include <QDialog>
#include <functional>
#include <optional>

class QPushButton;

// The set-up every dialog of the game shares: its form in the faces of the
// current language, a fixed size with the given title buttons, its words
// and faces set again on a language change, its place on the screen when it
// is shown, and the manual's section F1 opens in it.
class TGameDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    // Builds the dialog's designed form; `form` is the dialog itself, which
    // derives from its form class. `helpSection` is the manual's anchor for
    // the dialog (null: that of the window it belongs to).
    template <class Form>
    void SetupForm(Form* form, TitleButtons buttons, const char* helpSection = nullptr)
    {
        form->setupUi(this);
        Retranslate = [form] { form->retranslateUi(form); };
        FinishSetup(buttons, helpSection);
    }

    // Shown with its frame's top-left corner at this screen position rather
    // than centred on the screen.
    void SetPlace(QPoint frameTopLeft) { Place = frameTopLeft; }

    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void FinishSetup(TitleButtons buttons, const char* helpSection);

    std::function<void()> Retranslate;
    std::optional<QPoint> Place;
};

// A modal dialog whose one button is both the default (Enter) and the
// cancel button (Escape): either key presses it.
class TNoticeDialog : public TGameDialog {
    Q_OBJECT
public:
    using TGameDialog::TGameDialog;
    void SetOnlyButton(QPushButton* button);

protected:
    void reject() override;

private:
    QPushButton* OnlyButton = nullptr;
};

// The manual's section a window names for itself, or empty.
QString OwnHelpSection(const QWidget* window);
