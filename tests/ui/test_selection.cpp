/*
 * Drives the two modal dialogs that pick a country to attack and the generals to send or defend
 * with, checking both what the dialogs show and what they hand back. Most tests build a campaign,
 * queue handlers for the windows they expect, and then call SelectTarget or SelectBushou, which
 * return only after the dialogs have closed. So the handlers must be queued first; they run while
 * a dialog is open, press its buttons and copy what they see into locals that the test compares
 * afterwards. The nations behind Game() are shared global state, rebuilt and freed around each
 * test's campaign.
 */
#include "campaign/rules/kokka.h"
#include "campaign/selectbushou.h"
#include "campaign/selecttarget.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

namespace {

using Action = std::function<void(QWidget*)>;

// A one-shot handler for the window with this objectName.
ModalDriver::Handler On(const QString& name, Action action)
{
    // An empty function means that this window is not the one waited for; otherwise the result is
    // the work to do on it. Both lambdas copy what they need, because On has long returned when
    // they run.
    return [name, action](QWidget* modal) -> std::function<void()> {
        if (modal->objectName() != name)
            return {};
        // The work runs later than the match, so the pointer must turn null if the window is
        // destroyed in between; the action is then skipped.
        QPointer<QWidget> window = modal;
        return [window, action] {
            if (window)
                action(window);
        };
    };
}

// Answers every information box and keeps its text.
void AnswerInforms(ModalDriver& driver, QStringList& texts)
{
    // The texts are held by reference, so the caller's list must live as long as boxes can still
    // appear.
    driver.SetFallback([&texts](QWidget* modal) -> std::function<void()> {
        if (modal->objectName() != QLatin1String("InformBox"))
            return {};
        // The text is taken at the match, before the click that closes the box.
        texts << qobject_cast<QMessageBox*>(modal)->text();
        return [button = QPointer<QAbstractButton>(modal->findChild<QAbstractButton*>(QStringLiteral("OK")))] {
            button->click();
        };
    });
}

// Gives a nation exactly `count` generals, its ruler first.
void SetGenerals(int kokkaNo, int count)
{
    // Trimming from the back keeps the ruler, who stands first in the list.
    auto& bushou = Game().Kokka[kokkaNo]->Bushou;
    while (static_cast<int>(bushou.size()) > count)
        bushou.pop_back();
    // Example: a nation of 5 raised to 8 gets i = 5, 6 and 7, whose second constructor argument 1
    // + i % 6 is 6, 1 and 2. The number in the name keeps the added generals distinct.
    for (int i = static_cast<int>(bushou.size()); i < count; ++i)
        bushou.push_back(std::make_shared<TCard>("武将" + std::to_string(i), 1 + i % 6, false));
}

// Selects the given rows of a list, nothing else.
void SelectRows(QListWidget* list, std::initializer_list<int> rows)
{
    // Selecting an item here adds to what is already selected, since the lists allow extended
    // selection. Without the clearing, rows left from an earlier call would move along.
    list->clearSelection();
    for (int row : rows)
        list->item(row)->setSelected(true);
}

// Leaves exactly the first `count` lines of Src in Dst, whatever was chosen before. Everything
// goes back to Src first, so it can be called again after a refused choice. Which generals these
// are depends on the order Src has by then.
void Choose(TForm11* form, int count)
{
    form->ExAllBtn->click();
    form->Src->clearSelection();
    for (int i = 0; i < count; ++i)
        form->Src->item(i)->setSelected(true);
    form->IncludeBtn->click();
}

// Reads the generals behind the lines in list order, so comparing the result with a nation's
// Bushou checks both the order and that the very same cards are meant.
Army Cards(QListWidget* list)
{
    Army cards;
    for (int i = 0; i < list->count(); ++i)
        cards.push_back(CardOfLine(list->item(i)));
    return cards;
}

// A campaign with fresh nations for the length of one test. Fixture is a member, so it is ready
// before the constructor body creates the nations and still exists when the destructor frees them.
class NewCampaign {
public:
    explicit NewCampaign(int player)
    {
        // Nations that already exist are dropped before new ones are created, so no test sees the
        // changes of another.
        Game().FreeKokka();
        Game().CreateKokka();
        Game().PlayerKokka = static_cast<std::uint8_t>(player);
    }
    ~NewCampaign() { Game().FreeKokka(); }
    GameFixture Fixture{1, 1000.0};
};

} // namespace

// Nations are numbered 0 for 魏, 1 for 呉 and 2 for 蜀. The same number indexes Game().Kokka, goes
// into SelectBushou as the opponent and comes back from SelectTarget as the target.
class SelectionTest : public QObject {
    Q_OBJECT
private slots:
    void targetChoices_data();
    void targetChoices();
    void limits_data();
    void limits();
    void linesCarryTheirGenerals();
    void reconsider_data();
    void reconsider();
    void chosenOrderIsHandedBack();
    void emptyChoiceDoesNothing();
    void keysInLists_data();
    void keysInLists();
    void defenceCannotBeLeft();
    void layout();
};

// `enabled` has one character for each of rd1, rd2 and rd3, with 1 for a country that can be
// chosen. The player's own country, one without land and one without a ruler are all 0. `checked`
// is the lowest number still enabled, or -1: with player 0 and 呉 landless the string is 001, so 2
// is checked.
void SelectionTest::targetChoices_data()
{
    QTest::addColumn<int>("player");
    QTest::addColumn<QList<int>>("landless"); // Country 0
    QTest::addColumn<QList<int>>("kingless"); // ruler gone
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<int>("checked");

    QTest::newRow("魏 plays") << 0 << QList<int>{} << QList<int>{} << "011" << 1;
    QTest::newRow("呉 plays") << 1 << QList<int>{} << QList<int>{} << "101" << 0;
    QTest::newRow("蜀 plays") << 2 << QList<int>{} << QList<int>{} << "110" << 0;
    QTest::newRow("呉 without land") << 0 << QList<int>{1} << QList<int>{} << "001" << 2;
    QTest::newRow("魏 without ruler") << 2 << QList<int>{} << QList<int>{0} << "010" << 1;
    // Both reasons meet here: 魏 has no land and 蜀 no ruler, which leaves player 1 no opponent.
    QTest::newRow("nobody left") << 1 << QList<int>{0} << QList<int>{2} << "000" << -1;
}

void SelectionTest::targetChoices()
{
    QFETCH(int, player);
    QFETCH(QList<int>, landless);
    QFETCH(QList<int>, kingless);
    QFETCH(QString, enabled);
    QFETCH(int, checked);

    NewCampaign game(player);
    for (int n : landless)
        Game().Kokka[n]->Country = 0;
    // The ruler is the first general, so erasing the first entry takes the ruler away while the
    // others stay.
    for (int n : kingless)
        Game().Kokka[n]->Bushou.erase(Game().Kokka[n]->Bushou.begin());

    ModalDriver driver;
    QString seenEnabled;
    // No row expects -2, so a handler that never ran fails the comparison instead of passing as
    // "nothing checked".
    int seenChecked = -2;
    CardPtr sent;
    driver.Expect(On(QStringLiteral("TForm10"), [&](QWidget* modal) {
        auto* form = qobject_cast<TForm10*>(modal);
        for (QRadioButton* rd : {form->rd1, form->rd2, form->rd3})
            seenEnabled += rd->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        seenChecked = form->CheckedKokka();
        form->Button1->click();
        // SelectTarget cannot return while the dialog is open, so the handler has to end it here
        // itself.
        if (form->isVisible()) // nothing to decide: the dialog stays
            form->done(QDialog::Accepted);
    }));
    driver.Expect(On(QStringLiteral("TForm11"), [&](QWidget* modal) {
        auto* form = qobject_cast<TForm11*>(modal);
        Choose(form, 1);
        sent = CardOfLine(form->Dst->item(0));
        form->okbtn->click();
    }));

    // 7 is no nation's number. If there is nothing to choose it must still be there afterwards,
    // which shows that target was not written.
    int target = 7;
    Army army;
    SelectTarget(Game(), target, army);

    QCOMPARE(seenEnabled, enabled);
    QCOMPARE(seenChecked, checked);
    if (checked < 0) {
        QCOMPARE(target, 7);
        QVERIFY(army.empty());
        QCOMPARE(driver.Pending(), std::size_t{1}); // no general dialog opened
    } else {
        QCOMPARE(target, checked);
        QCOMPARE(army, Army{sent});
        QCOMPARE(sent, Game().Kokka[player]->Bushou.front());
    }
}

// An attack may send from one general up to the smaller of the two armies' sizes. A defence needs
// exactly as many as invade, so only its rows can fail with too few.
void SelectionTest::limits_data()
{
    QTest::addColumn<bool>("defence");
    QTest::addColumn<int>("own");      // the player's generals
    QTest::addColumn<int>("opponent"); // attack: the target's generals; defence: the invaders
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("dstLabel");
    QTest::addColumn<QString>("taisenCount");
    QTest::addColumn<QString>("message"); // empty: the choice closes the dialog

    const QString tooMany3 = QStringLiteral("武将数が多すぎます。出兵する武将を 3 名以内で選択してください。");
    const QString tooMany2 = QStringLiteral("武将数が多すぎます。出兵する武将を 2 名以内で選択してください。");
    const QString tooFew2 = QStringLiteral("迎撃武将数が少なすぎます。迎撃する武将を 2 名選択してください。");
    const QString attack3 = QStringLiteral("出兵武将を3名まで選択");
    const QString attack2 = QStringLiteral("出兵武将を2名まで選択");
    const QString defence2 = QStringLiteral("迎撃武将を2名選択");

    QTest::newRow("8 against 3, send 4") << false << 8 << 3 << 4 << attack3 << "3" << tooMany3;
    QTest::newRow("8 against 3, send 3") << false << 8 << 3 << 3 << attack3 << "3" << QString();
    QTest::newRow("8 against 3, send 1") << false << 8 << 3 << 1 << attack3 << "3" << QString();
    // The two numbers differ on purpose: the label allows 2, all the player has, while the
    // opponent's count still shows the full 5.
    QTest::newRow("2 against 5, send 2") << false << 2 << 5 << 2 << attack2 << "5" << QString();
    QTest::newRow("defend 2 with 1") << true << 5 << 2 << 1 << defence2 << "2" << tooFew2;
    QTest::newRow("defend 2 with 3") << true << 5 << 2 << 3 << defence2 << "2" << tooMany2;
    QTest::newRow("defend 2 with 2") << true << 5 << 2 << 2 << defence2 << "2" << QString();
}

void SelectionTest::limits()
{
    QFETCH(bool, defence);
    QFETCH(int, own);
    QFETCH(int, opponent);
    QFETCH(int, chosen);
    QFETCH(QString, dstLabel);
    QFETCH(QString, taisenCount);
    QFETCH(QString, message);

    NewCampaign game(0);
    SetGenerals(0, own);
    // In an attack the dialog counts the target nation's generals itself. In a defence the number
    // of invaders is passed to SelectBushou, so nation 1 can stay as created.
    if (!defence)
        SetGenerals(1, opponent);
    // The largest choice that is accepted. Attacking with 8 against 3 gives 3 and with 2 against 5
    // gives 2; defending with 5 against 2 invaders gives 2.
    const int limit = defence ? opponent : std::min(own, opponent);

    ModalDriver driver;
    QStringList informs;
    AnswerInforms(driver, informs);
    bool stayedOpen = false;
    QString seenLabel, seenCount, seenTaisen, seenCaption;
    bool cancelShown = false;
    driver.Expect(On(QStringLiteral("TForm11"), [&](QWidget* modal) {
        auto* form = qobject_cast<TForm11*>(modal);
        seenLabel = form->DstLabel->text();
        seenCount = form->bushou->text();
        seenTaisen = form->taisen->text();
        seenCaption = form->lblTaisen->text();
        cancelShown = form->cancelbtn->isVisible();
        Choose(form, chosen);
        form->okbtn->click();
        // A refused choice leaves the dialog open, so visibility right after the click tells
        // whether it was accepted.
        stayedOpen = form->isVisible();
        if (stayedOpen) {
            QCOMPARE(form->Dst->count(), chosen); // the lists stay as they were
            // After a refusal a valid choice is made, so that the dialog closes and SelectBushou
            // returns. The army then has `limit` generals, not `chosen`.
            Choose(form, limit);
            form->okbtn->click();
        }
    }));

    Army army;
    const bool ok = SelectBushou(Game(), 1, army, defence, defence ? opponent : 0);
    QVERIFY(ok);
    QCOMPARE(seenLabel, dstLabel);
    QCOMPARE(seenCount, taisenCount);
    QCOMPARE(seenTaisen, QStringLiteral("呉"));
    QCOMPARE(seenCaption, defence ? QStringLiteral("対戦国の出兵武将数：") : QStringLiteral("対戦国の全武将数："));
    QCOMPARE(cancelShown, !defence);
    if (message.isEmpty()) {
        QVERIFY(informs.isEmpty());
        QVERIFY(!stayedOpen);
        QCOMPARE(static_cast<int>(army.size()), chosen);
    } else {
        // Exactly one box is expected: the refused choice brings it, and the corrected one must
        // add none.
        QCOMPARE(informs, QStringList{message});
        QVERIFY(stayedOpen);
        QCOMPARE(static_cast<int>(army.size()), limit);
    }
}

void SelectionTest::linesCarryTheirGenerals()
{
    NewCampaign game(0);
    ModalDriver driver;
    QStringList lines;
    Army carried;
    driver.Expect(On(QStringLiteral("TForm11"), [&](QWidget* modal) {
        auto* form = qobject_cast<TForm11*>(modal);
        // The texts are collected before the first line is overwritten with "?", as the comparison
        // below needs the originals.
        for (int i = 0; i < form->Src->count(); ++i)
            lines << form->Src->item(i)->text();
        carried = Cards(form->Src);
        QVERIFY(form->Src->selectedItems().isEmpty());
        QCOMPARE(form->Dst->count(), 0);
        // The ruler may be sent like anyone else; the choice is read from the
        // line's general, not its text.
        form->Src->item(0)->setText(QStringLiteral("?"));
        SelectRows(form->Src, {0});
        form->IncludeBtn->click();
        form->okbtn->click();
    }));
    Army army;
    QVERIFY(SelectBushou(Game(), 1, army, false, 0));
    QCOMPARE(lines, (QStringList{QStringLiteral(" 3      曹操  君主"), QStringLiteral(" 3      夏侯惇"),
                                 QStringLiteral(" 2      夏侯淵"), QStringLiteral(" 1      曹仁"),
                                 QStringLiteral(" 1      曹洪")}));
    QCOMPARE(carried, Game().Kokka[0]->Bushou); // the nation's own cards, not copies
    QCOMPARE(army, Army{Game().Kokka[0]->Bushou.front()});
}

// Both ways of leaving the general dialog must have the same result, so the rows differ in nothing
// else.
void SelectionTest::reconsider_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("再考 button") << false;
    QTest::newRow("Escape") << true;
}

// Goes from the target dialog to the general dialog, back, and on to another target. Generals
// picked in the abandoned dialog must leave no trace in the target dialog, the second general
// dialog or the returned army.
void SelectionTest::reconsider()
{
    QFETCH(bool, escape);
    NewCampaign game(2);
    ModalDriver driver;
    TForm11* first = nullptr;
    bool listUntouched = false;
    int secondSrc = -1, secondDst = -1;
    driver.Expect(On(QStringLiteral("TForm10"), [&](QWidget* modal) {
        auto* form = qobject_cast<TForm10*>(modal);
        form->rd2->click(); // 呉
        // The general dialog runs inside this click, so the next line is reached only after the
        // first TForm11 has been left.
        form->Button1->click();
        listUntouched = form->isVisible() && form->BushouList.empty();
        form->rd1->click(); // 魏 this time
        form->Button1->click();
    }));
    // Two handlers wait for the same window name. The one queued first serves the first dialog, so
    // their order here must follow the order of the visits.
    driver.Expect(On(QStringLiteral("TForm11"), [&](QWidget* modal) {
        first = qobject_cast<TForm11*>(modal);
        SelectRows(first->Src, {1, 2});
        first->IncludeBtn->click();
        if (escape)
            QTest::keyClick(first, Qt::Key_Escape);
        else
            first->cancelbtn->click();
    }));
    driver.Expect(On(QStringLiteral("TForm11"), [&](QWidget* modal) {
        auto* form = qobject_cast<TForm11*>(modal);
        secondSrc = form->Src->count();
        secondDst = form->Dst->count();
        QCOMPARE(form->taisen->text(), QStringLiteral("魏"));
        SelectRows(form->Src, {3});
        form->IncludeBtn->click();
        form->okbtn->click();
    }));
    int target = -1;
    Army army;
    SelectTarget(Game(), target, army);
    // Only tells that the first dialog appeared. The pointer must not be followed here, as the
    // dialog may be gone.
    QVERIFY(first);
    QVERIFY(listUntouched);
    // All four generals of 蜀 are back in the list, including the two moved out in the first
    // dialog.
    QCOMPARE(secondSrc, 4);
    QCOMPARE(secondDst, 0);
    QCOMPARE(target, 0);
    QCOMPARE(army, Army{Game().Kokka[2]->Bushou[3]});
}

// Dst keeps the order in which generals were moved, not the nation's order. With b0 to b4 in Src,
// taking rows 3, 1 and 2 moves b3, b1 and b4, because the rows close up after each move. Sending
// b1 back leaves Src as b0, b2, b1, and rows 0 and 2 then add b0 and b1, so Dst ends as b3, b4,
// b0, b1.
void SelectionTest::chosenOrderIsHandedBack()
{
    NewCampaign game(0);
    const auto& b = Game().Kokka[0]->Bushou;
    ModalDriver driver;
    Army srcAfterBack;
    driver.Expect(On(QStringLiteral("TForm11"), [&](QWidget* modal) {
        auto* form = qobject_cast<TForm11*>(modal);
        SelectRows(form->Src, {3});
        form->IncludeBtn->click(); // 曹仁
        SelectRows(form->Src, {1});
        form->IncludeBtn->click(); // 夏侯惇
        SelectRows(form->Src, {2});
        form->IncludeBtn->click(); // 曹洪
        SelectRows(form->Dst, {1});
        form->ExcludeBtn->click(); // 夏侯惇 back to the bottom
        srcAfterBack = Cards(form->Src);
        SelectRows(form->Src, {0, 2}); // 曹操 and 夏侯惇 in one move, top first
        form->IncludeBtn->click();
        form->okbtn->click();
    }));
    const CardPtr earlier = std::make_shared<TCard>("先客", 1, false);
    // The army is not empty beforehand, which shows that the chosen generals are appended behind
    // those already in it.
    Army army{earlier};
    QVERIFY(SelectBushou(Game(), 1, army, false, 0));
    QCOMPARE(srcAfterBack, (Army{b[0], b[2], b[1]}));
    QCOMPARE(army, (Army{earlier, b[3], b[4], b[0], b[1]}));
}

// Confirming with an empty Dst is ignored without a message, even in a defence where one general
// too few does bring one. It is tried on the untouched dialog and again after all generals went
// over and back.
void SelectionTest::emptyChoiceDoesNothing()
{
    NewCampaign game(0);
    ModalDriver driver;
    QStringList informs;
    AnswerInforms(driver, informs);
    bool open = false;
    driver.Expect(On(QStringLiteral("TForm11"), [&](QWidget* modal) {
        auto* form = qobject_cast<TForm11*>(modal);
        form->okbtn->click();
        open = form->isVisible() && form->Src->count() == 5;
        form->IncAllBtn->click();
        form->ExAllBtn->click();
        form->okbtn->click();
        // Both attempts must leave the dialog open, so the second result is combined with the
        // first.
        open = open && form->isVisible();
        SelectRows(form->Src, {0, 1});
        form->IncludeBtn->click();
        form->okbtn->click();
    }));
    Army army;
    QVERIFY(SelectBushou(Game(), 2, army, true, 2));
    QVERIFY(open);
    QVERIFY(informs.isEmpty());
    QCOMPARE(army.size(), std::size_t{2});
}

// Return, Enter and Space move the selected lines to the other list, from whichever list has the
// key press.
void SelectionTest::keysInLists_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("fromDst");
    QTest::newRow("Return in Src") << int(Qt::Key_Return) << false;
    QTest::newRow("Enter in Src") << int(Qt::Key_Enter) << false;
    QTest::newRow("Space in Src") << int(Qt::Key_Space) << false;
    QTest::newRow("Return in Dst") << int(Qt::Key_Return) << true;
    QTest::newRow("Space in Dst") << int(Qt::Key_Space) << true;
}

void SelectionTest::keysInLists()
{
    QFETCH(int, key);
    QFETCH(bool, fromDst);
    NewCampaign game(0);
    const auto& b = Game().Kokka[0]->Bushou;
    ModalDriver driver;
    Army src, dst;
    bool listGotKey = false;
    bool stillOpen = false;
    driver.Expect(On(QStringLiteral("TForm11"), [&](QWidget* modal) {
        auto* form = qobject_cast<TForm11*>(modal);
        QListWidget* list = form->Src;
        if (fromDst) {
            form->IncAllBtn->click();
            list = form->Dst;
        }
        // This also selects row 1, so it must come before SelectRows sets the selection to rows 1
        // and 3.
        list->setCurrentRow(1);
        SelectRows(list, {1, 3});
        // The spy starts right before the key press, so it counts only activations that the key
        // causes.
        QSignalSpy activated(list, &QListWidget::activated);
        QTest::keyClick(list, static_cast<Qt::Key>(key));
        // Both lists are copied now, because confirming below may rearrange them.
        src = Cards(form->Src);
        dst = Cards(form->Dst);
        // The list handles the key as usual after the move: Enter activates
        // its current line, Space selects it.
        listGotKey = key == Qt::Key_Space ? list->currentItem() && list->currentItem()->isSelected()
                                          : activated.count() == 1;
        stillOpen = form->isVisible(); // Enter is not "決定(&Z)"
        form->okbtn->click();
        // Should the moved generals not be accepted as they are, one general is sent instead, so
        // that the dialog closes and the call returns.
        if (form->isVisible()) {
            Choose(form, 1);
            form->okbtn->click();
        }
    }));
    Army army;
    QVERIFY(SelectBushou(Game(), 1, army, false, 0));
    QVERIFY(listGotKey);
    QVERIFY(stillOpen);
    if (fromDst) {
        QCOMPARE(src, (Army{b[1], b[3]}));
        QCOMPARE(dst, (Army{b[0], b[2], b[4]}));
    } else {
        QCOMPARE(src, (Army{b[0], b[2], b[4]}));
        QCOMPARE(dst, (Army{b[1], b[3]}));
    }
}

// Invaders have to be met, so neither Escape nor closing the window may end the general dialog in
// a defence; only a full choice does.
void SelectionTest::defenceCannotBeLeft()
{
    NewCampaign game(1);
    ModalDriver driver;
    bool openAfterEscape = false;
    bool targetOpenAfterEscape = false;
    driver.Expect(On(QStringLiteral("TForm11"), [&](QWidget* modal) {
        auto* form = qobject_cast<TForm11*>(modal);
        QVERIFY(!form->cancelbtn->isVisible());
        // Escape goes to the list and then to the dialog itself, since each could handle the key
        // in its own way.
        QTest::keyClick(form->Src, Qt::Key_Escape);
        QTest::keyClick(form, Qt::Key_Escape);
        form->close();
        openAfterEscape = form->isVisible();
        Choose(form, 3);
        form->okbtn->click();
    }));
    Army army;
    QVERIFY(SelectBushou(Game(), 0, army, true, 3));
    QVERIFY(openAfterEscape);
    QCOMPARE(army.size(), std::size_t{3});

    // The target dialog has no way out but "決定" either.
    driver.Expect(On(QStringLiteral("TForm10"), [&](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_Escape);
        targetOpenAfterEscape = modal->isVisible();
        // Opens the general dialog inside this key press, so the handler for TForm11 must already
        // be queued when the dialogs start.
        QTest::keyClick(modal, Qt::Key_Return); // the default button
    }));
    driver.Expect(On(QStringLiteral("TForm11"), [&](QWidget* modal) {
        Choose(qobject_cast<TForm11*>(modal), 2);
        qobject_cast<TForm11*>(modal)->okbtn->click();
    }));
    int target = -1;
    // Emptied first because SelectBushou appends; the three defenders would otherwise be counted
    // with the two sent now.
    army.clear();
    SelectTarget(Game(), target, army);
    QVERIFY(targetOpenAfterEscape);
    // No radio button was touched, so the preselected country is used: 0 for player 1, as in the
    // "呉 plays" row.
    QCOMPARE(target, 0);
    QCOMPARE(army.size(), std::size_t{2});
}

// Checks the dialogs as constructed, without showing them, so no handler is needed.
void SelectionTest::layout()
{
    NewCampaign game(0);
    Army army;
    TForm10 target(Game(), army);
    QCOMPARE(target.objectName(), QStringLiteral("TForm10"));
    QCOMPARE(target.windowTitle(), QStringLiteral("出兵先選択"));
    QCOMPARE(target.size(), QSize(233, 90));
    // The mask covers both hints, so the check fails if either one is set.
    QVERIFY(!(target.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)));
    QVERIFY(target.Button1->isDefault());
    QCOMPARE(target.focusWidget(), target.Button1);
    QCOMPARE(target.rd3->geometry(), QRect(160, 16, 57, 17));
    QCOMPARE(target.Button1->geometry(), QRect(64, 48, 97, 33));

    TForm11 general(Game(), 1, false, 0);
    QCOMPARE(general.objectName(), QStringLiteral("TForm11"));
    QCOMPARE(general.windowTitle(), QStringLiteral("出兵武将選択"));
    QCOMPARE(general.size(), QSize(411, 453));
    QVERIFY(!(general.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)));
    // With either property set, Enter in a list could press this button and end the dialog instead
    // of just moving generals.
    QVERIFY(!general.okbtn->isDefault() && !general.okbtn->autoDefault());
    QCOMPARE(general.focusWidget(), general.Src);
    QCOMPARE(general.Src->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(general.Dst->geometry(), QRect(224, 48, 169, 321));
    // Buttons that take no focus leave the keyboard in the list when clicked, and keep out of the
    // tab order checked below.
    for (const char* name : {"IncludeBtn", "IncAllBtn", "ExcludeBtn", "ExAllBtn"}) {
        auto* button = general.findChild<QToolButton*>(QString::fromLatin1(name));
        QVERIFY2(button && button->focusPolicy() == Qt::NoFocus, name);
    }
    QList<QWidget*> tabOrder;
    QWidget* w = general.Src;
    // The focus chain is a ring, so the walk starts at Src and ends on coming back to it.
    do {
        // isVisibleTo tells whether a widget would show once the dialog does. isVisible would be
        // false for all of them here, as the dialog was never shown.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&general) && w->isEnabled())
            tabOrder << w;
        w = w->nextInFocusChain();
    } while (w != general.Src);
    QCOMPARE(tabOrder, (QList<QWidget*>{general.Src, general.Dst, general.okbtn, general.cancelbtn}));
}

QTEST_MAIN(SelectionTest)
#include "test_selection.moc"
