#include "campaign/helpsections.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace {

struct TSection {
    const char* Window; // objectName
    const char* Anchor;
};

// Both manuals carry the same anchors.
constexpr TSection Sections[] = {
    {"Form1", "context-1"},      {"TForm5", "start"},     {"TForm4", "start"},    {"TForm10", "select"},
    {"TForm11", "select"},       {"FrmBtl", "battle"},    {"TfrmSelect", "battle"}, {"TfrmKekka", "result"},
    {"Form8", "turn"},           {"TForm6", "aim"},       {"TForm7", "aim"},      {"frmwait", "computer"},
    {"FrmSenseki", "menu"},      {"AboutBox", "menu"},
};

const char* AnchorOf(const QWidget* window)
{
    const QString name = window->objectName();
    for (const TSection& section : Sections)
        if (name == QLatin1String(section.Window))
            return section.Anchor;
    return nullptr;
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
        if (const char* anchor = AnchorOf(window->window()))
            return QLatin1String(anchor);
    return QStringLiteral("context-1");
}
