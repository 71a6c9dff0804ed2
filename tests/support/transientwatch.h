#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

class QWidget;
class QWindow;

// Watches every window of the game as it is shown and checks that the window
// system is told which window it belongs to (its transient parent) before it
// appears: on Wayland that is the only way a dialog is placed over the window
// it was opened from. The owner expected is the window the player was in:
// the modal window running when it is shown, else the main window.
class TransientWatch : public QObject {
public:
    TransientWatch();
    ~TransientWatch() override;

    QStringList Violations;
    QSet<QString> Seen;   // objectNames of the windows checked
    int Checked = 0;

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override;

private:
    struct TPending {
        QPointer<QWidget> Window;
        QPointer<QWidget> Owner;
    };
    QList<TPending> Pending;
};
