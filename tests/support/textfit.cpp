/*
 * Measures the text of a window's widgets or a menu's entries against the room they have on
 * screen, and finds Japanese text left in a window. Each of the three public functions walks the
 * widgets or actions it is given, changes nothing in them, and returns one line per finding, so an
 * empty list means nothing was found. Findings start with the widget's object name, so a widget
 * without one is reported with a blank there. The helpers above them strip mnemonics, word an
 * overflow and recognise Japanese characters.
 */
#include "textfit.h"

#include "platform/language.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QCheckBox>
#include <QStyle>

namespace {

// A doubled ampersand is a literal one, so it is parked as U+0001 while the single markers are
// removed, then put back. "A && B(&S)" becomes "A & B(S)"; removing the markers first would lose
// the literal ampersand as well.
QString Plain(QString text)
{
    // Mnemonic markers take no room on screen.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

QString Problem(const QWidget* w, const QString& text, int needs, int has)
{
    return QStringLiteral("%1: %2 (needs %3, has %4)").arg(w->objectName(), text).arg(needs).arg(has);
}

// One character in the kana and CJK punctuation, ideograph or full-width and half-width form
// ranges is enough, so mixed text counts as Japanese.
bool IsJapanese(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30ff) || (u >= 0x4e00 && u <= 0x9fff) || (u >= 0xff00 && u <= 0xffef))
            return true;
    }
    return false;
}

} // namespace

QStringList TextOverflows(const QWidget* window)
{
    QStringList problems;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // isVisibleTo asks whether the label would show if the window did, so a window not yet
        // shown can be measured. Rich text is passed over because its markup would be measured as
        // if it were printed.
        if (!label->isVisibleTo(window) || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        if (label->wordWrap()) {
            // A wrapped label breaks Latin text only between words, so the
            // widest word must fit (Japanese breaks between any two glyphs).
            for (const QString& word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const int needs = QFontMetrics(label->font()).horizontalAdvance(word);
                if (!IsJapanese(word) && needs > label->contentsRect().width())
                    problems << Problem(label, word, needs, label->contentsRect().width());
            }
            continue;
        }
        const QString text = label->text();
        const QFontMetrics metrics(label->font());
        const int needs = metrics.horizontalAdvance(text);
        const int has = label->contentsRect().width();
        if (needs > has)
            problems << Problem(label, text, needs, has);
        // In English the ink must stay inside the label's height too, where
        // the alignment puts the line: descenders are clipped first. (The
        // Japanese forms keep their given sizes, where glyphs may touch the
        // edge; the English faces and sizes are chosen to stay inside.)
        if (CurrentLanguage() != Language::English)
            continue;
        const int height = label->contentsRect().height();
        // A line without a top or bottom flag is taken as vertically centred: a height of 20 and a
        // font height of 16 put its top at 2.
        int lineTop = (height - metrics.height()) / 2;
        if (label->alignment() & Qt::AlignTop)
            lineTop = 0;
        else if (label->alignment() & Qt::AlignBottom)
            lineTop = height - metrics.height();
        // tightBoundingRect is relative to the baseline, so the ink is moved down by the line's
        // top plus the ascent: 2 + 13 puts the baseline at 15. QRect's bottom is the last row
        // inside, hence a bottom equal to the height is already outside.
        const QRect ink = metrics.tightBoundingRect(text).translated(0, lineTop + metrics.ascent());
        if (ink.top() < 0 || ink.bottom() >= height)
            problems << Problem(label, text + QStringLiteral(" (height)"), ink.height(), height);
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        const QString text = Plain(button->text());
        int needs = QFontMetrics(button->font()).horizontalAdvance(text);
        // The indicator stands beside the text and takes width from it, so its size and a small
        // gap are added.
        if (qobject_cast<const QRadioButton*>(button) || qobject_cast<const QCheckBox*>(button))
            needs += button->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
        else
            needs += 4; // the button's own frame
        const int has = button->width();
        if (needs > has)
            problems << Problem(button, text, needs, has);
    }
    for (const QListWidget* list : window->findChildren<QListWidget*>()) {
        if (!list->isVisibleTo(window))
            continue;
        // The viewport excludes the frame and any vertical scroll bar, leaving the width items
        // really get.
        const int has = list->viewport()->width();
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->item(i)->text();
            // The item's own margin on each side, as the style draws it.
            const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
            const int needs = QFontMetrics(list->font()).horizontalAdvance(text) + 2 * margin;
            if (needs > has)
                problems << Problem(list, text, needs, has);
        }
    }
    return problems;
}

QStringList MenuOverflows(const QMenu* menu)
{
    QStringList problems;
    const QFontMetrics metrics(menu->font());
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QString text = Plain(action->text());
        const int needs = metrics.horizontalAdvance(text);
        // actionGeometry gives the entry's row in the menu's layout, in the same pixels as the
        // text width.
        const int has = menu->actionGeometry(action).width();
        if (needs > has)
            problems << QStringLiteral("%1: %2 (needs %3, has %4)").arg(menu->objectName(), text).arg(needs).arg(has);
    }
    return problems;
}

// Labels, buttons and lists count only if they would show with the window, but menus are checked
// regardless, since a closed menu is hidden. Text is tested with its mnemonic markers still in
// place, as they don't affect the result.
QStringList JapaneseTexts(const QWidget* window)
{
    QStringList found;
    const auto check = [&found](const QObject* owner, const QString& text) {
        if (IsJapanese(text))
            found << QStringLiteral("%1: %2").arg(owner->objectName(), text);
    };
    check(window, window->windowTitle());
    if (const auto* box = qobject_cast<const QMessageBox*>(window))
        check(box, box->text());
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window))
            check(label, label->text());
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(window))
            check(button, button->text());
    for (const QListWidget* list : window->findChildren<QListWidget*>())
        if (list->isVisibleTo(window))
            for (int i = 0; i < list->count(); ++i)
                check(list, list->item(i)->text());
    for (const QMenu* menu : window->findChildren<QMenu*>()) {
        check(menu, menu->title());
        for (const QAction* action : menu->actions())
            check(menu, action->text());
    }
    return found;
}
