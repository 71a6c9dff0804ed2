#include "transientwatch.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>
#include <QWindow>

namespace {

QString Name(const QWidget* window)
{
    return window ? QStringLiteral("%1 \"%2\"").arg(window->objectName(), window->windowTitle())
                  : QStringLiteral("nothing");
}

QWidget* MainWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(top))
            return top;
    return nullptr;
}

QWidget* WidgetOf(const QWindow* handle)
{
    if (!handle)
        return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == handle)
            return top;
    return nullptr;
}

bool Watched(const QWidget* window)
{
    // Menus and tool tips are placed by the toolkit at the pointer.
    const Qt::WindowType type = window->windowType();
    return window->isWindow() && !qobject_cast<const QMainWindow*>(window) && type != Qt::Popup
           && type != Qt::ToolTip;
}

} // namespace

TransientWatch::TransientWatch() { QCoreApplication::instance()->installEventFilter(this); }

TransientWatch::~TransientWatch() { QCoreApplication::instance()->removeEventFilter(this); }

bool TransientWatch::eventFilter(QObject* receiver, QEvent* e)
{
    if (e->type() != QEvent::Show)
        return false;
    if (receiver->isWidgetType()) {
        // The widget hears of its showing first, while the window that was
        // in front is still the active one.
        auto* window = static_cast<QWidget*>(receiver);
        if (!Watched(window))
            return false;
        QWidget* owner = QApplication::activeModalWidget();
        if (!owner || owner == window || !owner->isVisible())
            owner = MainWindow();
        Pending.append(TPending{window, owner});
        return false;
    }
    // The native window hears last, just before the window system is asked
    // to put it on screen: what it carries now is what the compositor gets.
    auto* handle = qobject_cast<QWindow*>(receiver);
    QWidget* window = WidgetOf(handle);
    if (!window)
        return false;
    for (qsizetype i = 0; i < Pending.size(); ++i) {
        if (Pending[i].Window != window)
            continue;
        const QPointer<QWidget> expected = Pending.takeAt(i).Owner;
        ++Checked;
        Seen.insert(window->objectName());
        QWidget* actual = WidgetOf(handle->transientParent());
        if (!expected)
            Violations << Name(window) + QStringLiteral(": shown with no game window to belong to");
        else if (actual != expected)
            Violations << Name(window) + QStringLiteral(" belongs to %1, opened from %2")
                                             .arg(Name(actual), Name(expected));
        break;
    }
    return false;
}
