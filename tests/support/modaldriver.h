#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

// Answers modal windows for a test. Whenever a modal window is active, the
// driver asks its handlers, in turn, what to do, and runs the chosen action
// from the event loop, so an action may itself open further modal windows.
class ModalDriver : public QObject {
    Q_OBJECT
public:
    // Returns the action for this window, or an empty function to pass.
    using Handler = std::function<std::function<void()>(QWidget* modal)>;

    explicit ModalDriver(QObject* parent = nullptr);

    // One-shot handlers, used in order; the fallback answers the rest.
    void Expect(Handler handler) { Queue.push_back(std::move(handler)); }
    void SetFallback(Handler handler) { Fallback = std::move(handler); }
    std::size_t Pending() const { return Queue.size(); }
    int Answered() const { return AnsweredCount; }

    // The windows seen so far, as "objectName: windowTitle" lines.
    QStringList Log;

private:
    void Poll();
    void Answer(QWidget* modal);

    std::deque<Handler> Queue;
    Handler Fallback;
    QTimer Timer;
    bool ActionQueued = false;
    int AnsweredCount = 0;
};

// A handler for the window with this objectName that clicks its child button.
ModalDriver::Handler ClickIn(const QString& windowName, const QString& buttonName);

// A handler for the message box with this objectName that keeps its text
// and presses Return.
ModalDriver::Handler AcceptMessageBox(const QString& boxName, QString& text);

// Finds a child by objectName, failing loudly when it is missing.
template <typename T>
T* Child(QObject* parent, const QString& name)
{
    T* child = parent ? parent->findChild<T*>(name) : nullptr;
    if (!child)
        qFatal("missing child %s", qPrintable(name));
    return child;
}
