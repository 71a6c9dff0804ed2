#include "platform/formsupport.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

void SetupFixedWindow(QWidget* window, TitleButtons buttons)
{
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    flags |= window->isWindow() && qobject_cast<QDialog*>(window) ? Qt::Dialog : Qt::Window;
    if (buttons == TitleButtons::Close)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
    window->setFixedSize(window->minimumSize().isValid() && !window->minimumSize().isEmpty() ? window->minimumSize()
                                                                                            : window->size());
}

void CenterOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frame = window->frameGeometry();
    QRect target = frame;
    target.moveCenter(screen->availableGeometry().center());
    window->move(target.topLeft());
}

void TNoticeDialog::SetOnlyButton(QPushButton* button)
{
    OnlyButton = button;
    button->setDefault(true);
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
}

void TNoticeDialog::showEvent(QShowEvent* e)
{
    CenterOnScreen(this);
    QDialog::showEvent(e);
}

void TNoticeDialog::reject()
{
    // Escape presses the only button; the close box closes the same way.
    if (OnlyButton)
        accept();
    else
        QDialog::reject();
}
