#include "textfit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QCheckBox>
#include <QStyle>

namespace {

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

} // namespace

QStringList TextOverflows(const QWidget* window)
{
    QStringList problems;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        const QString text = label->text();
        const int needs = QFontMetrics(label->font()).horizontalAdvance(text);
        const int has = label->contentsRect().width();
        if (needs > has)
            problems << Problem(label, text, needs, has);
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        const QString text = Plain(button->text());
        int needs = QFontMetrics(button->font()).horizontalAdvance(text);
        if (qobject_cast<const QRadioButton*>(button) || qobject_cast<const QCheckBox*>(button))
            needs += button->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
        else
            needs += 4; // the button's own frame
        const int has = button->width();
        if (needs > has)
            problems << Problem(button, text, needs, has);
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
        const int has = menu->actionGeometry(action).width();
        if (needs > has)
            problems << QStringLiteral("%1: %2 (needs %3, has %4)").arg(menu->objectName(), text).arg(needs).arg(has);
    }
    return problems;
}
