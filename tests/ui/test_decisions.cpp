/*
 * Records the decisions of a campaign played by the scripted player, then feeds them to a second
 * game of the same seed and compares the two runs. An observer collects the decisions in the first
 * run, and a playback source answers for the player in the second, while a modal driver closes the
 * notices. Both runs must make the same random draws and reach the same ending, with no decision
 * refused or left over. A further test installs a source with nothing to give and checks that the
 * player's own choices are still taken and observed.
 */
#include "campaign/mainwindow.h"
#include "campaign/rules/campaign.h"
#include "campaign/startup.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"
#include "support/scriptedplayer.h"
#include "support/tracerecorder.h"

#include <QTest>
#include <deque>

// Every choice of the player's passes through the campaign's decisions: a
// campaign played through the windows and written down there, handed back
// to a fresh game of the same seed, plays again draw for draw.
class DecisionsTest : public QObject {
    Q_OBJECT
private slots:
    void recordedCampaignPlaysAgain_data();
    void recordedCampaignPlaysAgain();
    void emptySourceLeavesThePlayerToChoose();
};

namespace {

constexpr int MaxTurns = 500;

// Plays back decisions in their order, refusing one of another kind.
class Playback : public TDecisionSource {
public:
    explicit Playback(std::vector<TDecision> decisions) : Left(decisions.begin(), decisions.end()) {}
    std::optional<TDecision> Next(TDecisionKind kind) override
    {
        // A refused request leaves the queue as it is, so one decision out of place stays in front
        // and shows up both in Mismatches and in Left. An exhausted queue counts as a mismatch
        // too.
        if (Left.empty() || Left.front().Kind != kind) {
            ++Mismatches;
            return std::nullopt;
        }
        TDecision next = Left.front();
        Left.pop_front();
        return next;
    }
    std::deque<TDecision> Left;
    int Mismatches = 0;
};

struct Played {
    std::vector<TDecision> Decisions;
    QStringList Draws; // the trace's draw lines
    QString Ending;
};

QStringList DrawsOf(const QStringList& trace)
{
    QStringList draws;
    for (const QString& line : trace)
        if (line.startsWith(QLatin1String("draw ")))
            draws << line;
    return draws;
}

// Gives "running" for an unfinished campaign, otherwise the outcome and its length, such as "fell
// after 37 turns", so one string comparison covers both.
QString EndingOf()
{
    const TCampaign& game = Game();
    if (!game.NotPlaying)
        return QStringLiteral("running");
    return QStringLiteral("%1 after %2 turns").arg(game.Player().IsFallen() ? "fell" : "unified").arg(game.CampaignTurns);
}

void ShowTitle()
{
    QVERIFY(ShowMainWindow());
    QVERIFY(QTest::qWaitFor([] { return Form1->Image1->isVisible(); }));
}

} // namespace

void DecisionsTest::recordedCampaignPlaysAgain_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("nation");
    // The remainders 2, 0, 1, 2, 0, 1 give each nation two seeds.
    for (quint64 seed : {11u, 12u, 13u, 14u, 15u, 16u})
        QTest::addRow("seed %llu", seed) << seed << static_cast<int>(seed % 3);
}

void DecisionsTest::recordedCampaignPlaysAgain()
{
    QFETCH(quint64, seed);
    QFETCH(int, nation);

    Played first;
    {
        // The recorder is created before the fixture in both runs, so the two traces start at the
        // same point and can be compared from their first draw.
        TraceRecorder trace;
        GameFixture game(seed, InstantClockSpeed);
        ShowTitle();
        const int handle = Game().Decisions.Observe([&](const TDecision& d) { first.Decisions.push_back(d); });
        ScriptedPlayer player(seed);
        player.MistakeRate = 0.15; // reconsidered targets and refused choices too
        const CampaignReport report = player.PlayCampaign(nation, MaxTurns);
        QVERIFY2(report.Violations.isEmpty(), qPrintable(report.Violations.join(QLatin1Char('\n'))));
        Game().Decisions.StopObserving(handle);
        first.Draws = DrawsOf(trace.Lines());
        first.Ending = EndingOf();
    }
    // An empty recording would make the comparison below meaningless.
    QVERIFY(!first.Decisions.empty());

    Played again;
    {
        TraceRecorder trace;
        GameFixture game(seed, InstantClockSpeed);
        ShowTitle();
        Playback playback(first.Decisions);
        Game().Decisions.SetSource(&playback);
        // The notices only want to be read; every choice comes from the playback.
        ModalDriver driver;
        // An empty function means that the driver has no action for this window; a choice window
        // therefore gets no answer here.
        driver.SetFallback([](QWidget* modal) -> std::function<void()> {
            const QString name = modal->objectName();
            const char* button = name == QLatin1String("Form8") || name == QLatin1String("TForm6")
                                         || name == QLatin1String("TForm7") || name == QLatin1String("TfrmKekka")
                                     ? "Button1"
                                     : nullptr;
            if (name == QLatin1String("GuideReport"))
                return [modal] { QTest::keyClick(modal, Qt::Key_Space); };
            if (!button)
                return {};
            // The button is looked up only when the action runs. The name is captured as a
            // pointer, which stays valid because it points to a string literal.
            return [modal, button] {
                if (auto* b = modal->findChild<QAbstractButton*>(QString::fromLatin1(button)))
                    b->click();
            };
        });
        // The nation is not handed over here: it has to come out of the recorded decisions like
        // every other choice.
        Form1->S1->trigger();
        for (int turn = 0; turn < MaxTurns && !Game().NotPlaying; ++turn)
            Form1->Button1->click();
        // The playback is destroyed before the fixture, so the game must let go of its pointer
        // first.
        Game().Decisions.SetSource(nullptr);
        // Together these two checks show that every request met a decision of its kind and that
        // the whole recording was used up.
        QCOMPARE(playback.Mismatches, 0);
        QCOMPARE(playback.Left.size(), std::size_t(0));
        again.Draws = DrawsOf(trace.Lines());
        again.Ending = EndingOf();
    }
    QCOMPARE(again.Ending, first.Ending);
    // Equal sizes are settled first, since the loop indexes both lists; comparing one by one then
    // reports the first draw that differs.
    QCOMPARE(again.Draws.size(), first.Draws.size());
    for (qsizetype i = 0; i < first.Draws.size(); ++i)
        QCOMPARE(again.Draws[i], first.Draws[i]);
}

void DecisionsTest::emptySourceLeavesThePlayerToChoose()
{
    GameFixture game(3, InstantClockSpeed);
    ShowTitle();
    // Every request to this source returns nothing and raises Mismatches, which is expected here
    // and so not checked.
    Playback none({});
    Game().Decisions.SetSource(&none);
    std::vector<TDecision> taken;
    Game().Decisions.Observe([&](const TDecision& d) { taken.push_back(d); });
    ScriptedPlayer player(3);
    player.NewGame(1);
    // A turn that ends the campaign is accepted as well as one played through.
    QVERIFY(player.PlayTurn() || Game().NotPlaying);
    Game().Decisions.SetSource(nullptr);
    QVERIFY(player.Violations.isEmpty());
    // The size check also guards the access to the first two entries below.
    QVERIFY(taken.size() >= 4); // nation, target, generals, and the battle's choices
    // The observer must see the very nation passed to NewGame, as the first decision.
    QCOMPARE(taken.front(), (TDecision{TDecisionKind::Nation, {1}}));
    QCOMPARE(taken[1].Kind, TDecisionKind::Target);
}

QTEST_MAIN(DecisionsTest)
#include "test_decisions.moc"
