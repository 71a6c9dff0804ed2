// Ctrl+1, Ctrl+2 and Ctrl+3 change the battle pace from inside a running
// battle, whose modal window keeps the 速度 menu out of reach: at the player's
// choice and while the battle plays. The menu shows the keys and follows;
// the battle draws exactly what it would have drawn without them.
#include "battle/frmbtl.h"
#include "battle/frmselect.h"
#include "campaign/mainwindow.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "platform/battlepace.h"
#include "platform/gameclock.h"
#include "platform/inputpause.h"
#include "platform/random.h"
#include "support/battleboard.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// In the order of TBattlePace, so an index here, a pace's number and its key less one all agree:
// Ctrl+3 is index 2, the fastest.
QList<QAction*> PaceItems() { return {Form1->PaceStandard, Form1->PaceFast, Form1->PaceFastest}; }

// Index of the first checked item, or -1 when none is, which matches no pace.
int CheckedPace()
{
    const QList<QAction*> items = PaceItems();
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            return i;
    return -1;
}

enum class When { Never, AtChoice, WhilePlaying };

// Left at its defaults, no key is sent: that is the plain run the keyed one is compared with.
struct Press {
    int Key = 0; // 1, 2 or 3
    When At = When::Never;
};

struct BattleRun {
    QStringList Trace;   // the board at each of the player's choices
    QStringList Outcome; // the nations afterwards and the generator's next number
    // -1 stands until the key is sent, so a run that never reached its moment fails the comparison
    // with key - 1.
    int PaceAfterKey = -1, CheckedAfterKey = -1;
    double ClockPaceAfterKey = 0;
    bool PressedWhilePaused = false;
};

// Names are joined in the order each nation holds them, so a changed order counts as a difference
// too.
QStringList NationState()
{
    QStringList state;
    for (const auto& kokka : Game().Kokka) {
        QStringList names;
        for (const CardPtr& card : kokka->Bushou)
            names << QString::fromStdString(card->Name);
        state << QStringLiteral("%1ｶ国 %2").arg(kokka->Country).arg(names.join(QLatin1Char(',')));
    }
    return state;
}

BattleRun ShownBattle(std::uint64_t seed, Press press)
{
    // Each run begins at the standard pace, whatever was chosen before it.
    Form1->PaceStandard->trigger();
    // Seeded before the nations are made, so that any draw in the setup repeats as well as those
    // of the battle.
    Rng().Seed(seed);
    Game().FreeKokka();
    Game().CreateKokka();
    Game().PlayerKokka = 0;
    Army army1{Game().Kokka[0]->Bushou[1], Game().Kokka[0]->Bushou[2], Game().Kokka[0]->Bushou[3]};
    Army army2{Game().Kokka[1]->Bushou[1], Game().Kokka[1]->Bushou[2], Game().Kokka[1]->Bushou[3]};

    BattleRun run;
    bool pressed = false;
    const auto pressKey = [&] {
        // Set before the key goes out: should its handling run the event loop, the timer below
        // must not press a second time.
        pressed = true;
        QWidget* target = FrmBtl->focusWidget() ? FrmBtl->focusWidget() : FrmBtl.get();
        run.PressedWhilePaused = TInputPause::IsPaused(FrmBtl);
        QTest::keyClick(target, static_cast<Qt::Key>(Qt::Key_0 + press.Key), Qt::ControlModifier);
        // Read straight after the key, before the battle goes on, so the change has to be
        // immediate.
        run.PaceAfterKey = static_cast<int>(BattlePace());
        run.CheckedAfterKey = CheckedPace();
        run.ClockPaceAfterKey = GameClock::Instance().Pace();
    };
    // While the battle plays (a wait of its second duel), the window drops
    // the player's input; the pace keys still act.
    QTimer whilePlaying;
    // Fires on every pass of the event loop, also inside StartBattle, and so finds the battle in
    // the middle of a wait.
    whilePlaying.setInterval(0);
    QObject::connect(&whilePlaying, &QTimer::timeout, [&] {
        if (!pressed && press.At == When::WhilePlaying && run.Trace.size() >= 2 && TInputPause::IsPaused(FrmBtl))
            pressKey();
    });
    whilePlaying.start();

    ModalDriver driver;
    // An empty function means there is nothing to answer yet; hujin being enabled marks the
    // player's turn to choose.
    driver.SetFallback([&](QWidget* modal) -> std::function<void()> {
        if (auto* select = qobject_cast<TfrmSelect*>(modal))
            return [select] {
                select->lb->setCurrentRow(0);
                select->Button1->click();
            };
        if (modal == FrmBtl && FrmBtl->hujin->isEnabled())
            return [&] {
                // Recorded before any key is sent, so the first board cannot show an effect of it.
                run.Trace << BattleBoard();
                if (!pressed && press.At == When::AtChoice)
                    pressKey();
                bool ok = false;
                // The choice depends on the board alone, so equal boards get equal answers in both
                // runs: 6 deploys, 5 does not, and text that is no number counts as low.
                const int value = FrmBtl->mei1->text().toInt(&ok);
                (ok && value >= 6 ? FrmBtl->shutujin : FrmBtl->hujin)->click();
            };
        return {};
    });
    FrmBtl->StartBattle(Game().PlayerKokka, 1, army1, army2);
    run.Outcome = NationState();
    // One draw more or fewer during the battle would shift this number, even if the nations came
    // out the same.
    run.Outcome << QString::number(Random(1000000));
    return run;
}

} // namespace

class PaceKeysTest : public QObject {
    Q_OBJECT
private slots:
    void TheMenuShowsTheKeys();
    void KeysInsideARunningBattleChangeThePaceNotTheDraws_data();
    void KeysInsideARunningBattleChangeThePaceNotTheDraws();
    void KeysInTheMainWindowChooseOnce();
};

void PaceKeysTest::TheMenuShowsTheKeys()
{
    GameFixture game;
    const QList<QAction*> items = PaceItems();
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(items[i]->shortcut(), QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)));
}

void PaceKeysTest::KeysInsideARunningBattleChangeThePaceNotTheDraws_data()
{
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("when");
    QTest::newRow("Ctrl+2 at the choice") << 7 << 2 << int(When::AtChoice);
    QTest::newRow("Ctrl+3 at the choice") << 21 << 3 << int(When::AtChoice);
    QTest::newRow("Ctrl+2 while the battle plays") << 7 << 2 << int(When::WhilePlaying);
    QTest::newRow("Ctrl+3 while the battle plays") << 52 << 3 << int(When::WhilePlaying);
}

void PaceKeysTest::KeysInsideARunningBattleChangeThePaceNotTheDraws()
{
    QFETCH(int, seed);
    QFETCH(int, key);
    QFETCH(int, when);
    GameFixture game(1, 1000.0);
    ManualClock manual;
    const BattleRun plain = ShownBattle(static_cast<std::uint64_t>(seed), {});
    const BattleRun keyed = ShownBattle(static_cast<std::uint64_t>(seed), {key, static_cast<When>(when)});

    QCOMPARE(keyed.PaceAfterKey, key - 1);
    QCOMPARE(keyed.CheckedAfterKey, key - 1);
    QCOMPARE(keyed.ClockPaceAfterKey, PaceFactor(static_cast<TBattlePace>(key - 1)));
    QCOMPARE(keyed.PressedWhilePaused, when == int(When::WhilePlaying));
    // Guards against an empty comparison; the key sent while the battle plays also waits for the
    // second choice.
    QVERIFY(plain.Trace.size() >= 3);
    QCOMPARE(keyed.Trace, plain.Trace);
    QCOMPARE(keyed.Outcome, plain.Outcome);
}

void PaceKeysTest::KeysInTheMainWindowChooseOnce()
{
    GameFixture game;
    // Qt matches a shortcut only against the active window.
    QVERIFY(ActivateWindow(Form1));
    // Counted over all three items, so a key that acted twice, or set off another item as well,
    // would show.
    int changes = 0;
    for (QAction* item : PaceItems())
        connect(item, &QAction::triggered, this, [&changes] { ++changes; });
    QTest::keyClick(Form1, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(changes, 1);
    QCOMPARE(CheckedPace(), 2);
    QCOMPARE(BattlePace(), TBattlePace::Fastest);
    QTest::keyClick(Form1, Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(changes, 2);
    QCOMPARE(BattlePace(), TBattlePace::Standard);
}

QTEST_MAIN(PaceKeysTest)
#include "test_pace_keys.moc"
