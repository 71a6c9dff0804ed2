#include "platform/pacekeys.h"

#include "platform/inputpause.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

// The item a key event chooses, or -1.
int PaceIndex(const QEvent* e, int count)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease && e->type() != QEvent::ShortcutOverride)
        return -1;
    const auto* key = static_cast<const QKeyEvent*>(e);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return -1;
    const int index = key->key() - Qt::Key_1;
    return index >= 0 && index < count ? index : -1;
}

int PaceKeyCount = 0;

// The pace changes only how long the game's pauses last, so its keys act
// even while a window drops the player's other input.
bool IsPaceKey(const QEvent* e) { return PaceIndex(e, PaceKeyCount) >= 0; }

class PaceKeyFilter : public QObject {
public:
    PaceKeyFilter(QObject* owner, const QList<QAction*>& items) : QObject(owner)
    {
        for (QAction* item : items)
            Items << item;
        PaceKeyCount = static_cast<int>(Items.size());
        TInputPause::LetThrough(IsPaceKey);
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        const int index = PaceIndex(e, static_cast<int>(Items.size()));
        if (index < 0 || !receiver->isWidgetType())
            return false;
        if (e->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(e)->isAutoRepeat() && Items[index]
            && Items[index]->isEnabled())
            Items[index]->trigger();
        e->accept();
        return true;
    }

private:
    QList<QPointer<QAction>> Items;
};

} // namespace

void InstallPaceKeys(QObject* owner, const QList<QAction*>& paceItems)
{
    for (int i = 0; i < paceItems.size(); ++i) {
        // Shown in the menu; the filter below answers the keys everywhere.
        paceItems[i]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)));
        paceItems[i]->setShortcutContext(Qt::WidgetShortcut);
    }
    new PaceKeyFilter(owner, paceItems);
}
