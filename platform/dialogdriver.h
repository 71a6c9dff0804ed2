#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Acts in a dialog as its user would, once the dialog about to be run has
// come up: a choice that is already made (a replay's) still goes through
// the dialog's own controls. Nothing happens if the dialog is gone by then.
inline void DecideOnceShown(QWidget& dialog, std::function<void()> act)
{
    QTimer::singleShot(0, &dialog, [window = QPointer<QWidget>(&dialog), act = std::move(act)] {
        if (window)
            act();
    });
}
