#include "modaldriver.h"

#include <QPointer>

ModalDriver::ModalDriver(QObject* parent) : QObject(parent)
{
    Timer.setInterval(1);
    connect(&Timer, &QTimer::timeout, this, &ModalDriver::Poll);
    Timer.start();
}

void ModalDriver::Poll()
{
    if (ActionQueued)
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    std::function<void()> action;
    if (!Queue.empty()) {
        action = Queue.front()(modal);
        if (action)
            Queue.pop_front();
    }
    if (!action && Fallback)
        action = Fallback(modal);
    if (!action)
        return;
    Log << modal->objectName() + QStringLiteral(": ") + modal->windowTitle();
    ++AnsweredCount;
    ActionQueued = true;
    // The window may be gone by the time the action runs (a nested loop
    // closed it); the action is then dropped and the next poll looks again.
    QTimer::singleShot(0, this, [this, action, window = QPointer<QWidget>(modal)] {
        ActionQueued = false;
        if (window && window->isVisible())
            action();
    });
}

ModalDriver::Handler ClickIn(const QString& windowName, const QString& buttonName)
{
    return [windowName, buttonName](QWidget* modal) -> std::function<void()> {
        if (modal->objectName() != windowName)
            return {};
        auto* button = modal->findChild<QAbstractButton*>(buttonName);
        if (!button)
            return {};
        return [button] { button->click(); };
    };
}
