/*
 * Builds a line-by-line trace of a running Qt application by combining random draws, notes and
 * widget texts. Draws collect in one pending string, which goes into the trace just before the
 * next line of another kind, so the order of events is kept. Draws and decisions both read the
 * windows first, and a text is noted only if it differs from the last one stored for that widget's
 * path.
 */
#include "tracerecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QWidget>
#include <algorithm>

namespace {

// A widget's place among the windows, by object names; unnamed widgets by
// their kind and their rank among their parent's children of that kind.
QString PathOf(const QWidget* widget)
{
    QStringList parts;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        QString name = w->objectName();
        if (name.isEmpty() && w->parentWidget()) {
            const auto siblings = w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            int rank = 0;
            for (const QWidget* s : siblings) {
                if (s == w)
                    break;
                // The comparison adds 0 or 1 and matches the exact class: an unnamed QLabel after
                // one QLabel and one QPushButton becomes "QLabel#1".
                rank += s->metaObject() == w->metaObject();
            }
            name = QStringLiteral("%1#%2").arg(QString::fromLatin1(w->metaObject()->className())).arg(rank);
        }
        parts.prepend(name);
    }
    return parts.join(QLatin1Char('/'));
}

QString TextOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text() + (button->isEnabled() ? QString() : QStringLiteral(" (off)"));
    if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items.join(QLatin1String(" | "));
    }
    return QString();
}

} // namespace

// Redirect is the last member declared, so it is built after the strings and the hash that Draw
// uses and destroyed before them.
TraceRecorder::TraceRecorder() : Redirect(std::make_unique<TRandomRedirect>(static_cast<TRandomSource&>(*this))) {}

TraceRecorder::~TraceRecorder() = default;

int TraceRecorder::Draw(int n)
{
    // The game's own generator, reached past the redirection that brought
    // the draw here.
    const int value = Rng().Draw(n);
    // Looking before this draw is appended puts any changed text after the earlier draws and ahead
    // of this one.
    Look();
    if (!Draws.isEmpty())
        Draws += QLatin1Char(' ');
    Draws += QStringLiteral("%1:%2").arg(n).arg(value);
    return value;
}

void TraceRecorder::FlushDraws()
{
    if (Draws.isEmpty())
        return;
    Trace << QStringLiteral("draw ") + Draws;
    Draws.clear();
}

void TraceRecorder::Note(const QString& line)
{
    FlushDraws();
    Trace << line;
}

void TraceRecorder::Decision(const QString& what)
{
    Look();
    Note(QStringLiteral("choose ") + what);
}

void TraceRecorder::Look()
{
    // In a fixed order: the application keeps its windows in no particular one.
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            windows << window;
    std::sort(windows.begin(), windows.end(),
              [](const QWidget* a, const QWidget* b) { return PathOf(a) < PathOf(b); });
    for (QWidget* window : windows)
        LookAtWindow(window);
}

void TraceRecorder::LookAt(QWidget* modal)
{
    Look();
    LookAtWindow(modal);
}

void TraceRecorder::LookAtWindow(QWidget* window)
{
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        // Visibility is judged relative to the window, so a modal not yet on screen can still be
        // read.
        if (!widget->isVisibleTo(window) && widget != window)
            continue;
        QString text = TextOf(widget);
        if (const auto* box = qobject_cast<const QMessageBox*>(widget))
            text = box->text();
        // An emptied text leaves the stored one in place, so the same text coming back is not
        // noted again.
        if (text.isEmpty())
            continue;
        const QString path = PathOf(widget);
        auto it = Shown.find(path);
        // A dialog with a parent can be reached twice, through its parent and as a top-level
        // window; its path is the same both times.
        if (it != Shown.end() && *it == text)
            continue;
        Shown.insert(path, text);
        Note(QStringLiteral("show %1 = %2").arg(path, text));
    }
}
