/*
 * A small window with three text lines that appears without taking the focus. The constructor
 * fixes its window type and flags; each show event then ties it to its owner and centres it.
 */
#include "campaign/frmwait.h"

#include "platform/formsupport.h"
#include "platform/languagefonts.h"

Tfrmwait::Tfrmwait(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    ApplyLanguageFonts(this);
    setObjectName(QStringLiteral("frmwait"));
    SetupFixedWindow(this, TitleButtons::None);
    // A dialog's window type: the window manager keeps it with the window
    // it reports for.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void Tfrmwait::ClearInfo()
{
    cominfo1->clear();
    cominfo2->clear();
    ComInfo3->clear();
}

void Tfrmwait::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) {
        // setupUi set the texts only once, so a language switched at run time needs them, and the
        // fonts, set again.
        retranslateUi(this);
        ApplyLanguageFonts(this);
    }
}

void Tfrmwait::showEvent(QShowEvent* e)
{
    AttachToOwner(this);
    CenterOnScreen(this);
    QWidget::showEvent(e);
}
