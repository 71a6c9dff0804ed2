/*
 * Plays battles through the battle window and its dialogs and checks what the player is shown
 * against what the battle does to the nations. Each test builds a GameFixture before it touches
 * the windows and, where it needs nations, a Nations after it, so the nations are freed before the
 * fixture goes. Modal windows hold up the call that opens them, so a ModalDriver is set up
 * beforehand, and its callbacks copy what is on screen into locals that are compared once the call
 * returns. Texts that matter at one moment are caught by a ShowWatcher or a polling timer. Whole
 * battles run on fixed seeds, single choices on scripted draws.
 */
#include "battle/frmbtl.h"
#include "battle/frmkekka.h"
#include "battle/frmselect.h"
#include "campaign/frmwait.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"
#include "platform/random.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

QColor Background(QWidget* w)
{
    // Qt polishes a widget no later than its first showing; one still hidden might lack colours
    // that its style puts into the palette.
    w->ensurePolished();
    return w->palette().color(w->backgroundRole());
}

QColor Foreground(QWidget* w)
{
    w->ensurePolished();
    return w->palette().color(w->foregroundRole());
}

QStringList Lines(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Calls back whenever a watched widget is shown, at that very moment.
class ShowWatcher : public QObject {
public:
    // Runs inside the delivery of the event, before the widget handles it, so it sees only what
    // was set before the widget was shown. The locals it refers to are declared before the watcher
    // and so outlive it.
    std::function<void(QObject*)> OnShow;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && OnShow)
            OnShow(watched);
        // False passes the event on; true would swallow it and the widget would miss its own show
        // event.
        return false;
    }
};

// Fresh nations for one test. The old ones are freed first, so a test never starts with generals
// or countries left by another.
struct Nations {
    Nations()
    {
        Game().FreeKokka();
        Game().CreateKokka();
    }
    ~Nations() { Game().FreeKokka(); }
};

// Counts the generals of all nations: a capture moves one from list to list and leaves the total
// alone, a death lowers it.
int TotalGenerals()
{
    int total = 0;
    for (const auto& kokka : Game().Kokka)
        total += static_cast<int>(kokka->Bushou.size());
    return total;
}

} // namespace

class TestBattle : public QObject {
    Q_OBJECT
private slots:
    void WindowLayout();
    void ShownBattlePlayedWithTheButtons_data();
    void ShownBattlePlayedWithTheButtons();
    void BattleBetweenComputersStaysHidden();
    void SortieChoiceListsUnsentGeneralsAndScouts();
    void SortieChoiceWithoutWindow();
    void ReportListsFinishedDuels();
};

void TestBattle::WindowLayout()
{
    // Nothing is played here: the checks hold for the window at rest, with the timer stopped and
    // the outcome banner hidden.
    GameFixture game(1, 1000.0);
    QCOMPARE(FrmBtl->objectName(), QStringLiteral("FrmBtl"));
    QCOMPARE(FrmBtl->windowTitle(), QStringLiteral("開戦"));
    QCOMPARE(FrmBtl->size(), QSize(592, 453));
    QCOMPARE(FrmBtl->Panel2->geometry(), QRect(8, 256, 577, 192));
    QCOMPARE(FrmBtl->card25->geometry(), QRect(488, 8, 80, 100));
    QCOMPARE(FrmBtl->buun29->geometry(), QRect(536, 160, 32, 25));
    QCOMPARE(FrmBtl->Efct1->geometry(), QRect(48, 40, 80, 100));
    QCOMPARE(FrmBtl->KassenShouhai->geometry(), QRect(88, 160, 409, 129));
    QVERIFY(FrmBtl->hujin->isDefault());
    QCOMPARE(FrmBtl->Timer1->interval(), 50);
    QVERIFY(!FrmBtl->Timer1->isActive());
    QVERIFY(FrmBtl->KassenShouhai->isHidden());
    QVERIFY(FrmBtl->Efct2->isHidden());
}

void TestBattle::ShownBattlePlayedWithTheButtons_data()
{
    QTest::addColumn<int>("seed");
    // Each seed is a battle of its own that can be repeated, so a failing row can be run again by
    // its name.
    for (const int seed : {7, 11, 21, 33, 45, 52, 68, 90})
        QTest::addRow("seed %d", seed) << seed;
}

void TestBattle::ShownBattlePlayedWithTheButtons()
{
    QFETCH(int, seed);
    GameFixture game(static_cast<std::uint64_t>(seed), 1000.0);
    Nations nations;
    Game().PlayerKokka = 0;
    // Bushou[0], the ruler, stays out of both armies. The check on the chosen name below relies on
    // it, because a ruler's line in the choice list has a title after the name.
    Army army1{Game().Kokka[0]->Bushou[1], Game().Kokka[0]->Bushou[2], Game().Kokka[0]->Bushou[3]};
    Army army2{Game().Kokka[1]->Bushou[1], Game().Kokka[1]->Bushou[2], Game().Kokka[1]->Bushou[3]};
    const int generalsBefore = TotalGenerals();
    const int countryBefore = Game().Kokka[0]->Country + Game().Kokka[1]->Country;

    QStringList firstReport;
    QStringList chosen;
    QStringList nameShown;
    bool pressedHujin = false;
    int selects = 0;
    int escapes = 0;
    QSignalSpy sorties(FrmBtl->shutujin, &QPushButton::clicked);
    ModalDriver driver;
    // An empty function means there is nothing to do yet for this window; otherwise the returned
    // action is the player's next move.
    driver.SetFallback([&](QWidget* modal) -> std::function<void()> {
        if (modal->objectName() == QLatin1String("TfrmSelect")) {
            auto* dialog = static_cast<TfrmSelect*>(modal);
            // The dialog pointer is captured by value because it is a local of the callback, which
            // has already returned when the action runs.
            return [&, dialog] {
                ++selects;
                // The list opens on row 0, so taking the last row proves that the selection is
                // used and not just the default.
                dialog->lb->setCurrentRow(dialog->lb->count() - 1);
                chosen << dialog->lb->currentItem()->text();
                dialog->Button1->click();
            };
        }
        if (modal->objectName() == QLatin1String("TfrmKekka")) {
            auto* dialog = static_cast<TfrmKekka*>(modal);
            return [&, dialog] {
                if (firstReport.isEmpty())
                    firstReport << dialog->lblpoint1->text() << dialog->lblpoint2->text() << Lines(dialog->lb1)
                                << QStringLiteral("|") << Lines(dialog->lb2);
                dialog->Button1->click();
            };
        }
        // The battle window is also modal while it animates; an enabled 布陣 button marks the
        // moments when it waits for the player.
        if (modal == FrmBtl && FrmBtl->hujin->isEnabled()) {
            return [&] {
                // The empty list doubles as a flag: the first decision opens the report, the
                // branch above fills the list, and later decisions go on to the battle.
                if (firstReport.isEmpty()) {
                    FrmBtl->InfoBtn->click();
                    return;
                }
                // Decisions alternate: 布陣 once, then 出陣 by the Escape key, which resets the flag
                // for the next duel.
                if (!pressedHujin) {
                    pressedHujin = true;
                    nameShown << FrmBtl->name1->text();
                    FrmBtl->hujin->click();
                } else {
                    pressedHujin = false;
                    // Escape is the 出陣 key; it never closes the window.
                    ++escapes;
                    QTest::keyClick(FrmBtl, Qt::Key_Escape);
                }
            };
        }
        return {};
    });

    // The labels at the moment each duel's outcome panels appear.
    struct AfterDuel {
        QString shouhai1, shouhai2, vs1, vs2;
        QColor back1, back2;
        int highlighted1;
        bool mei1Shown;
    };
    // Counts side 1's luck labels in white on blue. Hidden labels are skipped, as they may still
    // carry colours from an earlier duel.
    const auto highlighted = [] {
        int count = 0;
        for (QLabel* label : {FrmBtl->buun11, FrmBtl->buun12, FrmBtl->buun13, FrmBtl->buun14, FrmBtl->buun15,
                              FrmBtl->buun16, FrmBtl->buun17, FrmBtl->buun18, FrmBtl->buun19})
            if (!label->isHidden() && Background(label) == QColor(Qt::blue)
                && Foreground(label) == QColor(Qt::white))
                ++count;
        return count;
    };
    std::vector<AfterDuel> duels;
    QString kassen;
    QColor kassenBack;
    QColor portrait1;
    QColor portrait2;
    ShowWatcher watcher;
    watcher.OnShow = [&](QObject* shown) {
        // Only shouhai2 is watched, yet both sides are read: the texts and colours of both must be
        // set before this panel is shown.
        if (shown == FrmBtl->shouhai2)
            duels.push_back({FrmBtl->shouhai1->text(), FrmBtl->shouhai2->text(), FrmBtl->vs1->text(),
                             FrmBtl->vs2->text(), Background(FrmBtl->shouhai1), Background(FrmBtl->shouhai2),
                             highlighted(), !FrmBtl->mei1->text().isEmpty()});
        if (shown == FrmBtl->KassenShouhai) {
            kassen = FrmBtl->KassenShouhai->text();
            kassenBack = Background(FrmBtl->KassenShouhai);
            // One pixel well inside the portrait tells a blacked-out picture from a drawn one.
            portrait1 = FrmBtl->chara1->pixmap().toImage().pixelColor(40, 50);
            portrait2 = FrmBtl->chara2->pixmap().toImage().pixelColor(40, 50);
        }
    };
    FrmBtl->shouhai2->installEventFilter(&watcher);
    FrmBtl->KassenShouhai->installEventFilter(&watcher);

    // Returns only when the battle is over, so the driver and both filters have to be in place
    // before it.
    FrmBtl->StartBattle(0, 1, army1, army2);

    QVERIFY(!FrmBtl->isVisible());
    QCOMPARE(duels.size(), 3u);
    // Every Escape must have become exactly one click of 出陣.
    QCOMPARE(sorties.count(), escapes);
    // Two sortie choices with a window (three and two generals left); the last one goes alone.
    QCOMPARE(selects, 2);
    QVERIFY(!chosen.isEmpty());
    // A line such as "  2     夏侯淵" has the level and padding in its first 8 characters, so mid(8)
    // leaves the bare name.
    QVERIFY(nameShown.contains(chosen.first().mid(8)));

    // Before any decision the report shows 0 to 0 and its headers only.
    QCOMPARE(firstReport, (QStringList{"0", "0", "勝敗  将器  名称", "", "|", "勝敗  将器  名称", ""}));

    // Recomputes the score from the outcome panels: 2 for a win, 1 each for a draw. A win, a draw
    // and a loss must show 2, 3, 3 on side 1 and 0, 1, 3 on side 2, which ends level in 両軍撤退.
    int point1 = 0;
    int point2 = 0;
    for (const AfterDuel& d : duels) {
        if (d.shouhai1 == QStringLiteral("引き分け")) {
            QCOMPARE(d.shouhai2, QStringLiteral("引き分け"));
            QCOMPARE(d.back1, QColor(Qt::yellow));
            ++point1;
            ++point2;
        } else if (d.shouhai1 == QStringLiteral("勝利")) {
            QVERIFY(d.shouhai2 == QStringLiteral("敗北") || d.shouhai2 == QStringLiteral("討死"));
            QCOMPARE(d.back1, QColor(Qt::blue));
            QCOMPARE(d.back2, QColor(Qt::red));
            point1 += 2;
        } else {
            QVERIFY(d.shouhai1 == QStringLiteral("敗北") || d.shouhai1 == QStringLiteral("討死"));
            QCOMPARE(d.shouhai2, QStringLiteral("勝利"));
            QCOMPARE(d.back1, QColor(Qt::red));
            point2 += 2;
        }
        // The luck number that gives the value is highlighted (天子奉戴 may have emptied the value).
        QVERIFY(d.highlighted1 <= 1);
        if (d.mei1Shown)
            QCOMPARE(d.highlighted1, 1);
        QCOMPARE(d.vs1, QString::number(point1));
        QCOMPARE(d.vs2, QString::number(point2));
    }
    if (point1 > point2) {
        QCOMPARE(kassen, QStringLiteral("魏軍勝利!!"));
        QCOMPARE(kassenBack, QColor(Qt::cyan));
    } else if (point1 == point2) {
        QCOMPARE(kassen, QStringLiteral("両軍撤退"));
        QCOMPARE(kassenBack, QColor(Qt::cyan));
    } else {
        QCOMPARE(kassen, QStringLiteral("魏軍敗走...."));
        QCOMPARE(kassenBack, QColor(Qt::red));
        QCOMPARE(Foreground(FrmBtl->KassenShouhai), QColor(Qt::yellow));
    }

    // The last duel's loser is blacked out, the winner is not.
    const AfterDuel& last = duels.back();
    if (last.shouhai1 == QStringLiteral("勝利")) {
        QCOMPARE(portrait2, QColor(Qt::black));
        QVERIFY(portrait1 != QColor(Qt::black));
    } else if (last.shouhai2 == QStringLiteral("勝利")) {
        QCOMPARE(portrait1, QColor(Qt::black));
        QVERIFY(portrait2 != QColor(Qt::black));
    } else {
        QVERIFY(portrait1 != QColor(Qt::black) && portrait2 != QColor(Qt::black));
    }

    // Each decided duel killed one general or moved one to the captor.
    int losers = 0;
    // The comparison adds 1 for each decided duel. With three of them the total may drop by 0, if
    // all losers were captured, up to 3, if all were killed.
    for (const AfterDuel& d : duels)
        losers += d.shouhai1 != QStringLiteral("引き分け");
    QVERIFY(TotalGenerals() <= generalsBefore);
    QVERIFY(TotalGenerals() >= generalsBefore - losers);
    QCOMPARE(Game().Kokka[0]->Country + Game().Kokka[1]->Country, countryBefore);
    // The winner takes one country from the loser: from 8, nation 0 goes to 9 on a win, 7 on a
    // defeat and stays at 8 when the points are level.
    QCOMPARE(Game().Kokka[0]->Country, 8 + (point1 > point2) - (point1 < point2));
}

void TestBattle::BattleBetweenComputersStaysHidden()
{
    GameFixture game(3, 1000.0);
    Nations nations;
    // The player is nation 2, so neither side of this battle is the player's.
    Game().PlayerKokka = 2;
    Army army1{Game().Kokka[0]->Bushou[1], Game().Kokka[0]->Bushou[2]};
    Army army2{Game().Kokka[1]->Bushou[1], Game().Kokka[1]->Bushou[2]};

    int windowShown = 0;
    QStringList warLines;
    QStringList resultWhileVisible;
    ShowWatcher watcher;
    watcher.OnShow = [&](QObject* shown) {
        if (shown == FrmBtl)
            ++windowShown;
        if (shown == frmwait)
            warLines << frmwait->cominfo1->text();
    };
    FrmBtl->installEventFilter(&watcher);
    frmwait->installEventFilter(&watcher);
    QTimer poll;
    poll.setInterval(0);
    // The result is written into a box that is already up, so no show event announces it. A timer
    // of interval 0 looks on each pass of the event loop and keeps the first text seen while the
    // box is visible.
    connect(&poll, &QTimer::timeout, [&] {
        if (frmwait->isVisible() && !frmwait->cominfo2->text().isEmpty() && resultWhileVisible.isEmpty())
            resultWhileVisible << frmwait->cominfo2->text();
    });
    poll.start();

    FrmBtl->StartBattle(0, 1, army1, army2);
    poll.stop();

    QCOMPARE(windowShown, 0);
    QCOMPARE(warLines, QStringList{QStringLiteral("魏と呉は戦闘状態に入りました....")});
    QVERIFY(!frmwait->isVisible());
    QCOMPARE(resultWhileVisible.size(), 1);
    const QString result = resultWhileVisible.first();
    QVERIFY2(result == QStringLiteral("魏軍が勝利しました。") || result == QStringLiteral("呉軍が勝利しました。")
                 || result == QStringLiteral("両軍は撤退した模様です。"),
             qPrintable(result));
    // The first character names the winner; nation 0 is 魏, so its countries go from 8 to 9 or 7,
    // or stay at 8 after a retreat.
    const int wei = Game().Kokka[0]->Country;
    if (result.startsWith(QStringLiteral("魏")))
        QCOMPARE(wei, 9);
    else if (result.startsWith(QStringLiteral("呉")))
        QCOMPARE(wei, 7);
    else
        QCOMPARE(wei, 8);
}

void TestBattle::SortieChoiceListsUnsentGeneralsAndScouts()
{
    GameFixture game(1, 1000.0);
    Nations nations;
    const Army army1{Game().Kokka[0]->Bushou[0], Game().Kokka[0]->Bushou[1], Game().Kokka[0]->Bushou[2]};
    const Army army2{Game().Kokka[1]->Bushou[3], Game().Kokka[1]->Bushou[1]};
    // With Bushou[1] already sent, the list must close the gap: row 0 is Bushou[0] and row 1 is
    // Bushou[2].
    const Army sent1{Game().Kokka[0]->Bushou[1]};

    QStringList scouting;
    ShowWatcher watcher;
    watcher.OnShow = [&](QObject*) {
        scouting << frmwait->cominfo1->text() << frmwait->cominfo2->text() << frmwait->ComInfo3->text();
    };
    frmwait->installEventFilter(&watcher);

    QStringList lines;
    QPoint position;
    QString title;
    ModalDriver driver;
    driver.Expect([&](QWidget* modal) -> std::function<void()> {
        if (modal->objectName() != QLatin1String("TfrmSelect"))
            return {};
        auto* dialog = static_cast<TfrmSelect*>(modal);
        return [&, dialog] {
            lines = Lines(dialog->lb);
            position = dialog->pos();
            title = dialog->windowTitle();
            QCOMPARE(dialog->lb->currentRow(), 0);
            // Escape gives the order like the button.
            dialog->lb->setCurrentRow(1);
            QTest::keyClick(dialog, Qt::Key_Escape);
        };
    });

    // The single draw picks whom the scouts report: 1 is the second general of army2, 周瑜 of level
    // 4. ScriptLeft at 0 then shows that the draw was used.
    Rng().Script({1});
    const CardPtr chosen = SelectShutujin({&Game().Decisions, &InformationBox()}, army1, army2, sent1, 1, false);
    QCOMPARE(Rng().ScriptLeft(), 0u);
    QCOMPARE(chosen, Game().Kokka[0]->Bushou[2]);
    QCOMPARE(lines, (QStringList{"  3     曹操     君主", "  2     夏侯淵"}));
    QCOMPARE(position, QPoint(269, 210));
    QCOMPARE(title, QStringLiteral("出陣させる武将を選択"));
    QCOMPARE(scouting, (QStringList{"殿、斥侯より敵将の情報が入りました。", "武将名：  周瑜     将器：  4",
                                    "の陣が慌ただしい動きを見せています。"}));
    QVERIFY(!frmwait->isVisible());
}

void TestBattle::SortieChoiceWithoutWindow()
{
    GameFixture game(1, 1000.0);
    Nations nations;
    const Army army1{Game().Kokka[0]->Bushou[1], Game().Kokka[0]->Bushou[2]};
    const Army army2{Game().Kokka[1]->Bushou[1], Game().Kokka[1]->Bushou[2]};
    ModalDriver driver;
    driver.SetFallback([](QWidget*) -> std::function<void()> { return [] { QFAIL("no window expected"); }; });

    // One general left for the player: no window, no draw.
    Rng().Script({0});
    // army1[0] is sent, so army1[1] is the only one left, and the scripted draw must remain
    // unused.
    QCOMPARE(SelectShutujin({}, army1, army2, Army{army1[0]}, 1, false), army1[1]);
    QCOMPARE(Rng().ScriptLeft(), 1u);
    Rng().ClearScript();

    // A computer side draws among the unsent, even with one left.
    Rng().Script({1, 0});
    QCOMPARE(SelectShutujin({}, army1, army2, Army{}, 0, true), army1[1]);
    QCOMPARE(SelectShutujin({}, army1, army2, Army{army1[1]}, 1, true), army1[0]);
    QCOMPARE(Rng().ScriptLeft(), 0u);
    QCOMPARE(driver.Answered(), 0);
}

void TestBattle::ReportListsFinishedDuels()
{
    GameFixture game(1, 1000.0);
    Nations nations;
    const Army sent1{Game().Kokka[2]->Bushou[0], Game().Kokka[2]->Bushou[1]};
    // Three generals but only two results below: the third has not fought yet and must not be
    // listed.
    const Army army2{Game().Kokka[1]->Bushou[1], Game().Kokka[1]->Bushou[2], Game().Kokka[1]->Bushou[3]};

    QStringList seen;
    ModalDriver driver;
    driver.Expect([&](QWidget* modal) -> std::function<void()> {
        if (modal->objectName() != QLatin1String("TfrmKekka"))
            return {};
        auto* dialog = static_cast<TfrmKekka*>(modal);
        return [&, dialog] {
            seen << dialog->windowTitle() << dialog->lblkokka1->text() << dialog->lblpoint1->text()
                 << dialog->lblpoint2->text() << dialog->lblkokka2->text() << Lines(dialog->lb1) << "|"
                 << Lines(dialog->lb2);
            QTest::keyClick(dialog, Qt::Key_Escape);
        };
    });
    // Results pair with generals by position: 0 reads 引分, -2 討死 and 1 勝利. The points fit them,
    // with 1 for the draw on the left and 1 + 2 on the right.
    ShowKekka(*Game().Kokka[2], *Game().Kokka[1], 1, 3, sent1, army2, {0, -2}, {0, 1});
    QCOMPARE(seen, (QStringList{"合戦結果", "蜀軍", "1", "3", "呉軍", "勝敗  将器  名称", "", "引分    2   劉備  君主",
                                "討死    4   関羽", "|", "勝敗  将器  名称", "", "引分    4   周瑜", "勝利    2   黄蓋"}));
}

QTEST_MAIN(TestBattle)
#include "test_battle.moc"
