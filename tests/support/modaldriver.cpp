#include "modaldriver.h"

#include <QMessageBox>
#include <QPointer>
#include <QTest>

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
    // The handlers are asked only when their answer runs, from the event
    // loop, so that no choice is made for a window that a nested loop has
    // closed meanwhile: scripted choices stay the same from run to run.
    ActionQueued = true;
    QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(modal)] {
        ActionQueued = false;
        if (!window || window != QApplication::activeModalWidget() || !window->isVisible())
            return;
        Answer(window);
    });
}

void ModalDriver::Answer(QWidget* modal)
{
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
    action();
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

ModalDriver::Handler AcceptMessageBox(const QString& boxName, QString& text)
{
    return [boxName, &text](QWidget* modal) -> std::function<void()> {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || modal->objectName() != boxName)
            return {};
        text = box->text();
        return [modal] { QTest::keyClick(modal, Qt::Key_Return); };
    };
}
