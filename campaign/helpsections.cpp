#include "campaign/helpsections.h"

#include "platform/gamedialog.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace {

struct TSection {
    const char* Window; // objectName
    const char* Anchor;
};

// Every manual carries the same anchors. The dialogs name their own.
constexpr TSection Sections[] = {
    {"Form1", "context-1"},
    {"FrmBtl", "battle"},
    {"frmwait", "computer"},
};

QString AnchorOf(const QWidget* window)
{
    if (QString own = OwnHelpSection(window); !own.isEmpty())
        return own;
    const QString name = window->objectName();
    for (const TSection& section : Sections)
        if (name == QLatin1String(section.Window))
            return QLatin1String(section.Anchor);
    return {};
}

// The window this one was opened from: its parent's window, else the window
// it is kept above.
const QWidget* OwnerOf(const QWidget* window)
{
    if (const QWidget* parent = window->parentWidget())
        return parent->window();
    const QWindow* handle = window->windowHandle();
    const QWindow* owner = handle ? handle->transientParent() : nullptr;
    if (!owner)
        return nullptr;
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == owner)
            return top;
    return nullptr;
}

} // namespace

QString HelpSection(const QWidget* window)
{
    // A bounded walk: owners never form a loop, but a window is no proof.
    for (int step = 0; window && step < 8; ++step, window = OwnerOf(window))
        if (QString anchor = AnchorOf(window->window()); !anchor.isEmpty())
            return anchor;
    return QStringLiteral("context-1");
}
