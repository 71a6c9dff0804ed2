#include "platform/inputpause.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int DrainMs = 50;


// Drops input meant for any paused window, whether it arrives at the
// window itself or at one of its widgets.
class InputDropper : public QObject {
public:
    // Pause count of each window; the pointer only ever serves as a key.
    QHash<QWidget*, int> Paused;
    QHash<QWidget*, QPointer<QWindow>> Handles;
    QList<bool (*)(const QEvent*)> Passing;

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (!IsPlayerInput(e->type()) || !Targets(receiver))
            return false;
        for (const auto passes : Passing)
            if (passes(e))
                return false;
        // An accepted override keeps a shortcut from firing on the key.
        e->accept();
        return true;
    }

private:
    bool Targets(QObject* receiver) const
    {
        if (auto* shortcut = qobject_cast<QShortcut*>(receiver))
            receiver = shortcut->parent();
        if (receiver && receiver->isWidgetType())
            return Paused.contains(static_cast<QWidget*>(receiver)->window());
        if (auto* window = qobject_cast<QWindow*>(receiver))
            for (const QPointer<QWindow>& handle : Handles)
                if (handle == window)
                    return true;
        return false;
    }
};

InputDropper* Dropper()
{
    static QPointer<InputDropper> dropper;
    if (!dropper) {
        dropper = new InputDropper;
        dropper->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(dropper);
    }
    return dropper;
}

} // namespace

bool IsPlayerInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

TInputPause::TInputPause(QWidget* window) : Window(window ? window->window() : nullptr)
{
    if (!Window)
        return;
    InputDropper* dropper = Dropper();
    // First in line, so that no other filter of the application acts on input
    // that is to be dropped (filters installed later come first).
    QCoreApplication::instance()->installEventFilter(dropper);
    ++dropper->Paused[Window];
    dropper->Handles[Window] = Window->windowHandle();
}

TInputPause::~TInputPause()
{
    if (!Window)
        return;
    InputDropper* dropper = Dropper();
    auto it = dropper->Paused.find(Window);
    if (it == dropper->Paused.end())
        return;
    if (*it > 1) {
        --*it;
        return;
    }
    // Input that the window system has not handed over yet was still made
    // during the pause: fetch it all and let the filter drop it, then let
    // input through again. One pass of the event loop may leave some of it
    // queued, so the queue is emptied for a short, bounded while.
    QGuiApplication::sync();
    QCoreApplication::processEvents(QEventLoop::AllEvents, DrainMs);
    dropper->Paused.remove(Window);
    dropper->Handles.remove(Window);
}

void TInputPause::LetThrough(bool (*passes)(const QEvent* e))
{
    if (!Dropper()->Passing.contains(passes))
        Dropper()->Passing << passes;
}

bool TInputPause::IsPaused(const QWidget* window)
{
    return window && Dropper()->Paused.contains(const_cast<QWidget*>(window)->window());
}
