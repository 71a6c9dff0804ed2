/*
 * Carries out the set-up, language change and placement that dialogs share. FinishSetup runs after
 * the form is built, because the fonts are applied to its widgets; changeEvent later repeats words
 * and fonts in the same order. The help section travels as a dynamic property, so OwnHelpSection
 * can ask any widget for it without knowing its class.
 */
#include "platform/gamedialog.h"

#include "platform/languagefonts.h"

#include <QEvent>
#include <QPushButton>
#include <QVariant>

namespace {
const char* const HelpSectionProperty = "helpSection";
} // namespace

void TGameDialog::FinishSetup(TitleButtons buttons, const char* helpSection)
{
    ApplyLanguageFonts(this);
    SetupFixedWindow(this, buttons);
    if (helpSection)
        setProperty(HelpSectionProperty, QString::fromLatin1(helpSection));
}

void TGameDialog::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Retranslate is empty until SetupForm has run; a language change before that goes to the base
    // class alone.
    if (e->type() != QEvent::LanguageChange || !Retranslate)
        return;
    Retranslate();
    ApplyLanguageFonts(this);
}

void TGameDialog::showEvent(QShowEvent* e)
{
    // Owner and position are settled at each show, before the base class handles the event.
    AttachToOwner(this);
    if (Place)
        PlaceOnScreen(this, *Place);
    else
        CenterOnScreen(this);
    QDialog::showEvent(e);
}

QString OwnHelpSection(const QWidget* window) { return window->property(HelpSectionProperty).toString(); }

void TNoticeDialog::SetOnlyButton(QPushButton* button)
{
    OnlyButton = button;
    button->setDefault(true);
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
}

// With a button set, the dialog's result is Accepted however it was closed, so the caller cannot
// tell Escape from Enter.
void TNoticeDialog::reject()
{
    // Escape presses the only button; the close box closes the same way.
    if (OnlyButton)
        accept();
    else
        QDialog::reject();
}
