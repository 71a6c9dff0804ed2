#pragma once

#include "platform/random.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

// Writes down what a campaign does, in order: every draw of the game's
// generator, every decision the scripted player takes and every text the
// visible windows show, each text once when it appears or changes. Two
// campaigns that play alike give the same trace, line for line.
class TraceRecorder : private TRandomSource {
public:
    TraceRecorder();
    ~TraceRecorder();
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    void Note(const QString& line);
    void Decision(const QString& what);
    // Reads the visible windows and notes each text that changed.
    void Look();
    // A modal window about to be answered: its texts, then the answer.
    void LookAt(QWidget* modal);

    const QStringList& Lines() const { return Trace; }

private:
    int Draw(int n) override;
    void FlushDraws();
    void LookAtWindow(QWidget* window);

    QStringList Trace;
    QString Draws; // draws since the last other line, "n:v n:v …"
    QHash<QString, QString> Shown; // widget path -> the text it showed
    std::unique_ptr<TRandomRedirect> Redirect;
};
