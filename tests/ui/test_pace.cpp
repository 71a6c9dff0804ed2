// The battle pace of ｵﾌﾟｼｮﾝ → 速度: the same battle at each pace takes its
// share of the standard time on the test clock, with the same draws and the
// same outcome. The clock is manual here: it moves only by the waits, so the
// times are exact whatever the machine's load.
#include "battle/frmbtl.h"
#include "battle/frmselect.h"
#include "campaign/frmwait.h"
#include "campaign/mainwindow.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "platform/battlepace.h"
#include "platform/gameclock.h"
#include "platform/random.h"
#include "support/battleboard.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

struct Pace {
    const char* Name;
    QAction* (*Item)();
    double Share; // of the standard pace's time
};

const Pace Paces[] = {
    {"標準", [] { return Form1->PaceStandard; }, 1.0},
    {"速い", [] { return Form1->PaceFast; }, 0.5},
    {"最速", [] { return Form1->PaceFastest; }, 0.25},
};

// Calls back when a watched widget is shown or hidden.
class ShowHideWatcher : public QObject {
public:
    std::function<void(bool shown)> OnChange;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide)
            OnChange(e->type() == QEvent::Show);
        return false;
    }
};

struct BattleRun {
    double Ms = 0;       // on the test clock
    QStringList Trace;   // what the window showed at each of the player's choices
    QStringList Outcome; // the nations afterwards and the generator's next number
};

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

// One shown battle of three duels from a fresh campaign with this seed.
BattleRun ShownBattle(std::uint64_t seed)
{
    Rng().Seed(seed);
    Game().FreeKokka();
    Game().CreateKokka();
    Game().PlayerKokka = 0;
    Army army1{Game().Kokka[0]->Bushou[1], Game().Kokka[0]->Bushou[2], Game().Kokka[0]->Bushou[3]};
    Army army2{Game().Kokka[1]->Bushou[1], Game().Kokka[1]->Bushou[2], Game().Kokka[1]->Bushou[3]};

    BattleRun run;
    ModalDriver driver;
    driver.SetFallback([&](QWidget* modal) -> std::function<void()> {
        if (auto* select = qobject_cast<TfrmSelect*>(modal))
            return [select] {
                select->lb->setCurrentRow(0);
                select->Button1->click();
            };
        if (modal == FrmBtl && FrmBtl->hujin->isEnabled())
            return [&run] {
                run.Trace << BattleBoard();
                // Deploy while the value is low, as a careful player would.
                bool ok = false;
                const int value = FrmBtl->mei1->text().toInt(&ok);
                (ok && value >= 6 ? FrmBtl->shutujin : FrmBtl->hujin)->click();
            };
        return {};
    });
    const double start = GameClock::Instance().UnpacedMs();
    FrmBtl->StartBattle(Game().PlayerKokka, 1, army1, army2);
    run.Ms = GameClock::Instance().UnpacedMs() - start;
    run.Outcome = NationState();
    run.Outcome << QString::number(Random(1000000));
    return run;
}

} // namespace

class PaceTest : public QObject {
    Q_OBJECT
private slots:
    void ShownBattleTakesItsShareWithTheSameDraws_data();
    void ShownBattleTakesItsShareWithTheSameDraws();
    void BattleBetweenComputersAtTheFastestPaceIsAMoment();
};

void PaceTest::ShownBattleTakesItsShareWithTheSameDraws_data()
{
    QTest::addColumn<int>("seed");
    for (const int seed : {7, 21, 52})
        QTest::addRow("seed %d", seed) << seed;
}

void PaceTest::ShownBattleTakesItsShareWithTheSameDraws()
{
    QFETCH(int, seed);
    GameFixture game(1, 1000.0);
    ManualClock manual;
    std::vector<BattleRun> runs;
    for (const Pace& pace : Paces) {
        pace.Item()->trigger();
        runs.push_back(ShownBattle(static_cast<std::uint64_t>(seed)));
    }
    const BattleRun& standard = runs.front();
    qInfo("標準 %.1f ms, %d choices; 最速 %.1f ms", standard.Ms, int(standard.Trace.size()), runs.back().Ms);
    // The fixed waits alone: per duel 500 before the first step, 1500 after
    // the decision and 1200 after it; 2000 for the result.
    QVERIFY2(standard.Ms >= 3 * (500 + 1500 + 1200) + 2000, qPrintable(QString::number(standard.Ms)));
    QCOMPARE(standard.Trace.size() >= 3, true);
    for (std::size_t i = 1; i < runs.size(); ++i) {
        const QString pace = QString::fromUtf8(Paces[i].Name);
        QCOMPARE(runs[i].Trace, standard.Trace);
        QCOMPARE(runs[i].Outcome, standard.Outcome);
        QVERIFY2(qFuzzyCompare(runs[i].Ms, standard.Ms * Paces[i].Share),
                 qPrintable(QStringLiteral("%1: %2 ms against %3 ms at 標準").arg(pace).arg(runs[i].Ms).arg(standard.Ms)));
    }
}

void PaceTest::BattleBetweenComputersAtTheFastestPaceIsAMoment()
{
    GameFixture game(3, 1000.0);
    ManualClock manual;
    // Standard: the war line for 1000 ms, the result for 2000 ms. Fast: half.
    // Fastest: each line only a moment, 200 ms of game time at four times the pace.
    const double expected[] = {3000, 1500, 100};
    for (std::size_t i = 0; i < std::size(Paces); ++i) {
        Paces[i].Item()->trigger();
        Rng().Seed(3);
        Game().FreeKokka();
        Game().CreateKokka();
        Game().PlayerKokka = 2;
        Army army1{Game().Kokka[0]->Bushou[1], Game().Kokka[0]->Bushou[2]};
        Army army2{Game().Kokka[1]->Bushou[1], Game().Kokka[1]->Bushou[2]};

        double shownAt = 0, shownMs = 0;
        QStringList linesSeen;
        ShowHideWatcher watcher;
        watcher.OnChange = [&](bool shown) {
            if (shown)
                shownAt = GameClock::Instance().UnpacedMs();
            else
                shownMs += GameClock::Instance().UnpacedMs() - shownAt;
        };
        frmwait->installEventFilter(&watcher);
        QTimer poll;
        poll.setInterval(0);
        connect(&poll, &QTimer::timeout, [&] {
            const QString line = frmwait->cominfo1->text() + QLatin1Char('/') + frmwait->cominfo2->text();
            if (frmwait->isVisible() && !linesSeen.contains(line))
                linesSeen << line;
        });
        poll.start();
        FrmBtl->StartBattle(0, 1, army1, army2);
        poll.stop();
        frmwait->removeEventFilter(&watcher);

        const QString pace = QString::fromUtf8(Paces[i].Name);
        QVERIFY2(qFuzzyCompare(shownMs, expected[i]), qPrintable(pace + QStringLiteral(": %1 ms").arg(shownMs)));
        // Both lines are still drawn and seen, however briefly.
        QCOMPARE(linesSeen.size(), 2);
        QVERIFY(linesSeen.last().endsWith(QStringLiteral("しました。"))
                || linesSeen.last().endsWith(QStringLiteral("模様です。")));
    }
}

QTEST_MAIN(PaceTest)
#include "test_pace.moc"
