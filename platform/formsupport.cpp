/*
 * Gives the game's windows a fixed size, a place and an owner, and handles F1 and button mnemonics
 * through event filters. CenterOnScreen and PlaceOnScreen reckon with the outer frame, whose
 * margins FrameMargins reads from a shown window and remembers for windows that have none yet.
 * AttachToOwner ties a parentless window to the one DialogOwner picks. The two filters are
 * QObjects parented to the owner or the button, and so are deleted with it.
 */
#include "platform/formsupport.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

// The frame the window manager put around a window, or around any other
// shown window of the game when this one has none yet.
QMargins FrameMargins(const QWidget* window)
{
    // Last margins seen, shared by all windows; null until some frame is known, and then windows
    // are placed as if frameless.
    static QMargins known;
    if (const QWindow* handle = window->windowHandle(); handle && handle->isVisible()) {
        const QMargins own = handle->frameMargins();
        if (!own.isNull())
            return known = own;
    }
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        const QWindow* handle = other->windowHandle();
        if (other != window && handle && handle->isVisible() && !handle->frameMargins().isNull())
            return known = handle->frameMargins();
    }
    return known;
}

QRect FrameRect(const QWidget* window)
{
    return QRect(window->pos(), window->size()).marginsAdded(FrameMargins(window));
}

// Sits on the application object, which must therefore exist first, and so sees key presses
// whichever window has the focus.
class HelpKeyFilter : public QObject {
public:
    HelpKeyFilter(QObject* owner, std::function<void(QWidget*)> openHelp) : QObject(owner), OpenHelp(std::move(openHelp))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        // Qt delivers a key press to the native window as well as to the widget; only the widget's
        // counts, so help opens once.
        if (e->type() != QEvent::KeyPress || !receiver->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        QPointer<QWidget> from = static_cast<QWidget*>(receiver)->window();
        OpenHelp(from);
        e->accept();
        return true;
    }

private:
    std::function<void(QWidget*)> OpenHelp;
};

// Replaces the button's own answer to its mnemonic, an animated click that fires after a short
// delay, with an immediate one. Ambiguous shortcuts still go to Qt.
class MnemonicClick : public QObject {
public:
    explicit MnemonicClick(QAbstractButton* button) : QObject(button), Button(button)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != Button || e->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(e)->isAmbiguous())
            return false;
        // A disabled button does nothing, yet the event is consumed all the same.
        if (Button->isEnabled())
            Button->click();
        return true;
    }

private:
    QAbstractButton* Button;
};

} // namespace

void ClickAtOnceOnMnemonic(QAbstractButton* button) { new MnemonicClick(button); }

void SetupFixedWindow(QWidget* window, TitleButtons buttons)
{
    // CustomizeWindowHint drops the default title bar buttons, so a close button appears only if
    // asked for below.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    flags |= window->isWindow() && qobject_cast<QDialog*>(window) ? Qt::Dialog : Qt::Window;
    if (buttons == TitleButtons::Close)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Changing the flags hides a window that is already shown, so this belongs before show().
    window->setWindowFlags(flags);
    // The minimum size counts only if both sides are above zero; with 640 x 0 the current size is
    // fixed instead.
    window->setFixedSize(window->minimumSize().isValid() && !window->minimumSize().isEmpty() ? window->minimumSize()
                                                                                            : window->size());
}

void CenterOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Only the frame's size matters here, as the rectangle is moved to the centre of the area left
    // free by taskbars.
    QRect frame = FrameRect(window);
    frame.moveCenter(screen->availableGeometry().center());
    PlaceOnScreen(window, frame.topLeft());
}

void PlaceOnScreen(QWidget* window, QPoint frameTopLeft)
{
    // With margins of 8 on the left and 30 on top, a frame corner at (100, 50) puts the client
    // area at (108, 80).
    const QMargins margins = FrameMargins(window);
    // The client area's place: the same whether or not the window system
    // knows the frame yet.
    window->setGeometry(QRect(frameTopLeft + QPoint(margins.left(), margins.top()), window->size()));
}

// Prefers the active modal dialog, so that a nested dialog stacks above it, then a main window.
// Null if there is neither; `except` keeps a window from owning itself.
QWidget* DialogOwner(const QWidget* except)
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != except && modal->isVisible())
        return modal;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(top) && top != except)
            return top;
    return nullptr;
}

void AttachToOwner(QWidget* window)
{
    if (window->parentWidget())
        return;
    QWidget* owner = DialogOwner(window);
    if (!owner || owner == window)
        return;
    // winId() forces the native window into being; before that windowHandle() may be null. The
    // transient link affects stacking, not the QObject parent or who deletes the window.
    window->winId();
    owner->winId();
    window->windowHandle()->setTransientParent(owner->windowHandle());
}

void InstallHelpKey(QObject* owner, std::function<void(QWidget* from)> openHelp)
{
    new HelpKeyFilter(owner, std::move(openHelp));
}
