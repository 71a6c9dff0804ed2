/*
 * Runs the dialog in which the player moves generals between a list of those available and a list
 * of those chosen. Each line carries its card, so lines can change lists and order while the card
 * stays known. Buttons, double clicks, keys and recorded decisions all end in the same move
 * methods, and okbtnClick alone accepts the dialog after checking the number chosen. SelectBushou
 * wraps this: it asks the campaign for a ready decision, runs the dialog, reports the result back
 * as row numbers and only then extends the caller's army.
 */
#include "campaign/selectbushou.h"

#include "campaign/rules/campaign.h"
#include "platform/dialogdriver.h"
#include "platform/language.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QKeyEvent>

// Lets a QVariant hold a CardPtr, which LineOf stores and CardOfLine takes out again.
Q_DECLARE_METATYPE(CardPtr)

namespace {

// The item has no owner until it is added to a list, which then deletes it.
QListWidgetItem* LineOf(const CardPtr& card)
{
    auto* item = new QListWidgetItem(SelectLine(*card));
    item->setData(Qt::UserRole, QVariant::fromValue(card));
    return item;
}

bool IsMoveKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
}

// Both boxes show a move at once, not line by line.
class FrozenLists {
public:
    // Updates are switched back on by the destructor without regard to their earlier state, so two
    // of these must not be nested on the same list.
    FrozenLists(QWidget* a, QWidget* b) : A(a), B(b)
    {
        A->setUpdatesEnabled(false);
        B->setUpdatesEnabled(false);
    }
    ~FrozenLists()
    {
        A->setUpdatesEnabled(true);
        B->setUpdatesEnabled(true);
    }
    FrozenLists(const FrozenLists&) = delete;
    FrozenLists& operator=(const FrozenLists&) = delete;

private:
    QWidget* A;
    QWidget* B;
};

} // namespace

QString SelectLine(const TCard& card)
{
    //: One list line: level, then name, in a fixed-width font; the spaces keep the columns under the header.
    return QCoreApplication::translate("TForm11", " %1      %2").arg(card.Shouki).arg(NameText(card.Name))
           //: Appended to the line of the ruler.
           + (card.Kunshu ? QCoreApplication::translate("TForm11", "  君主") : QString());
}

// A null item, or one without a stored card, gives a null card.
CardPtr CardOfLine(const QListWidgetItem* item) { return item ? item->data(Qt::UserRole).value<CardPtr>() : nullptr; }

TForm11::TForm11(const TCampaign& campaign, int kokkaNo, bool geigeki, int count, QWidget* parent)
    : TGameDialog(parent), Geigeki(geigeki)
{
    SetupForm(this, TitleButtons::None, "select");
    // Enter in a list moves lines, so no button may be the default; a
    // focused button still answers Enter (keyPressEvent).
    for (QPushButton* button : {okbtn, cancelbtn}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    const TKokka& player = campaign.Player();
    const TKokka& enemy = campaign.Nation(kokkaNo);
    // In defence the number is fixed by the caller. In attack `count` is not used and the smaller
    // side sets the limit: with 12 generals against 7, at most 7 may go.
    if (Geigeki) {
        cancelbtn->hide();
        lblTaisen->setText(tr("対戦国の出兵武将数："));
        bushou->setText(QString::number(count));
        MaxBushou = count;
    } else {
        lblTaisen->setText(tr("対戦国の全武将数："));
        cancelbtn->show();
        bushou->setText(QString::number(enemy.BushouCount()));
        MaxBushou = std::min(player.BushouCount(), enemy.BushouCount());
    }
    taisen->setText(NameText(enemy.KokkaName));
    if (Geigeki)
        //: Heading of the right-hand list when defending: exactly this many.
        DstLabel->setText(tr("迎撃武将を%n名選択", nullptr, MaxBushou));
    else
        //: Heading of the right-hand list when attacking: at most this many.
        DstLabel->setText(tr("出兵武将を%n名まで選択", nullptr, MaxBushou));
    // Generals and the left list start in the same order. Generals is not changed afterwards, so
    // its indices stay valid as row numbers however the lines move.
    for (int i = 0; i < player.BushouCount(); ++i) {
        Generals.push_back(player.GetBushou(i));
        Src->addItem(LineOf(player.GetBushou(i)));
    }

    connect(IncludeBtn, &QToolButton::clicked, this, &TForm11::IncludeBtnClick);
    connect(IncAllBtn, &QToolButton::clicked, this, &TForm11::IncAllBtnClick);
    connect(ExcludeBtn, &QToolButton::clicked, this, &TForm11::ExcludeBtnClick);
    connect(ExAllBtn, &QToolButton::clicked, this, &TForm11::ExAllBtnClick);
    // The signal's item is ignored: a double click moves whatever is selected in that list.
    connect(Src, &QListWidget::itemDoubleClicked, this, &TForm11::IncludeBtnClick);
    connect(Dst, &QListWidget::itemDoubleClicked, this, &TForm11::ExcludeBtnClick);
    connect(okbtn, &QPushButton::clicked, this, &TForm11::okbtnClick);
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    Src->installEventFilter(this);
    Dst->installEventFilter(this);
    Src->setFocus();
}

void TForm11::reject()
{
    // A defence cannot be called off: Escape does nothing then.
    if (!Geigeki)
        QDialog::reject();
}

void TForm11::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        // The cast gives null when the focus is on something other than a push button, and the key
        // then takes the ordinary path.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isVisible()) {
            button->click();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

bool TForm11::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && IsMoveKey(static_cast<QKeyEvent*>(e))) {
        if (watched == Src)
            IncludeBtnClick();
        else if (watched == Dst)
            ExcludeBtnClick();
    }
    return false; // the list box still gets the key
}

// The index advances only past lines that stay, because taking a line pulls the next one into its
// place. With rows 1 and 2 of four selected, both are taken at index 1. Moved lines keep their
// relative order and go to the end of the other list.
void TForm11::MoveSelected(QListWidget* from, QListWidget* to)
{
    FrozenLists frozen(from, to);
    int i = 0;
    while (i < from->count()) {
        if (from->item(i)->isSelected())
            to->addItem(from->takeItem(i));
        else
            ++i;
    }
}

void TForm11::MoveAll(QListWidget* from, QListWidget* to)
{
    FrozenLists frozen(from, to);
    // Taking from the front keeps the order; taking from the end would reverse it.
    while (from->count() > 0)
        to->addItem(from->takeItem(0));
}

void TForm11::IncludeBtnClick() { MoveSelected(Src, Dst); }
void TForm11::IncAllBtnClick() { MoveAll(Src, Dst); }
void TForm11::ExcludeBtnClick() { MoveSelected(Dst, Src); }
void TForm11::ExAllBtnClick() { MoveAll(Dst, Src); }

void TForm11::okbtnClick()
{
    // A refused choice leaves the dialog open with its lists unchanged. Defence has to pass both
    // limits, so for 5 wanted, 4 and 6 are each refused with their own message.
    const int chosen = Dst->count();
    if (chosen == 0)
        return;
    if (chosen > MaxBushou) {
        // The Japanese is one text for both modes; English says what a
        // defence needs.
        Inform(Geigeki ? tr("武将数が多すぎます。出兵する武将を %n 名以内で選択してください。", "defence", MaxBushou)
                       : tr("武将数が多すぎます。出兵する武将を %n 名以内で選択してください。", nullptr, MaxBushou));
        return;
    }
    if (Geigeki && chosen < MaxBushou) {
        Inform(tr("迎撃武将数が少なすぎます。迎撃する武将を %n 名選択してください。", nullptr, MaxBushou));
        return;
    }
    accept();
}

Army TForm11::Chosen() const
{
    Army chosen;
    for (int i = 0; i < Dst->count(); ++i)
        chosen.push_back(CardOfLine(Dst->item(i)));
    return chosen;
}

// Gives rows in the order of the chosen list, not in ascending order: picking the third general
// and then the first yields 2, 0. The search finds each card because the lines were built from
// Generals.
std::vector<int> TForm11::ChosenRows() const
{
    std::vector<int> rows;
    for (const CardPtr& card : Chosen()) {
        const auto it = std::find(Generals.begin(), Generals.end(), card);
        rows.push_back(static_cast<int>(it - Generals.begin()));
    }
    return rows;
}

void TForm11::Choose(const std::vector<int>& rows)
{
    // An empty choice stands for a cancelled dialog, as SelectBushou records it. In defence
    // reject() ignores the click and the dialog stays open.
    if (rows.empty()) {
        cancelbtn->click();
        return;
    }
    // Starting from an empty right-hand list makes its final order follow `rows`.
    ExAllBtnClick();
    for (const int row : rows) {
        if (row < 0 || static_cast<std::size_t>(row) >= Generals.size())
            continue;
        // Otherwise lines still selected would move along with the wanted one.
        Src->clearSelection();
        // Looks for the card instead of using the row directly, as earlier moves shift the lines.
        // A repeated row finds nothing the second time and moves nothing.
        for (int i = 0; i < Src->count(); ++i)
            if (CardOfLine(Src->item(i)) == Generals[static_cast<std::size_t>(row)])
                Src->item(i)->setSelected(true);
        IncludeBtnClick();
    }
    // The count is checked here as for a choice made by hand.
    okbtn->click();
}

bool SelectBushou(TCampaign& campaign, int kokkaNo, Army& list, bool geigeki, int count)
{
    TForm11 form(campaign, kokkaNo, geigeki, count, DialogOwner());
    // The rows are copied into the callback, since `decided` ends with this statement while the
    // callback may run inside exec().
    if (const auto decided = campaign.Decisions.Ask(TDecisionKind::Generals))
        DecideOnceShown(form, [&form, rows = decided->Values] { form.Choose(rows); });
    const bool accepted = form.exec() == QDialog::Accepted;
    // A cancelled dialog is reported as well, as an empty list, so that repeating the decisions
    // meets the same cancel.
    campaign.Decisions.Take(TDecisionKind::Generals, accepted ? form.ChosenRows() : std::vector<int>());
    if (!accepted)
        return false;
    const Army chosen = form.Chosen();
    list.insert(list.end(), chosen.begin(), chosen.end());
    return true;
}
