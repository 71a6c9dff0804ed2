#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// While set (a replay plays), it is handed every decided choice once its
// dialog has come up, and makes it when it sees fit.
inline std::function<void(QWidget&, std::function<void()>)>& DecisionPacer()
{
    static std::function<void(QWidget&, std::function<void()>)> pacer;
    return pacer;
}

// Acts in a dialog as its user would, once the dialog about to be run has
// come up: a choice that is already made (a replay's) still goes through
// the dialog's own controls. Nothing happens if the dialog is gone by then.
inline void DecideOnceShown(QWidget& dialog, std::function<void()> act)
{
    QTimer::singleShot(0, &dialog, [window = QPointer<QWidget>(&dialog), act = std::move(act)] {
        if (!window)
            return;
        if (const auto& pacer = DecisionPacer())
            pacer(*window, act);
        else
            act();
    });
}
