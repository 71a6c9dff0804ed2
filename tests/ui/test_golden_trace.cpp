/*
 * Plays a fixed set of campaigns through the real windows and compares the text recorded on the
 * way with a stored trace. PlanOf derives each campaign's settings from its index, PlayOne runs it
 * with a scripted player that feeds a recorder, and the test slot joins the lines in campaign
 * order. Broken expectations are gathered separately and judged before the trace is compared or
 * rewritten. As the game and player are seeded, a difference points to changed behaviour, and
 * FirstDifference shows where it begins.
 */
#include "campaign/mainwindow.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "platform/language.h"
#include "support/filebytes.h"
#include "support/gamefixture.h"
#include "support/scriptedplayer.h"
#include "support/tracerecorder.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <memory>

// Seeded campaigns through the real windows, every draw, decision and text
// written down and held to the trace kept in tests/golden/. A change that
// alters how the game plays or what it shows changes the trace; such a
// change is meant to be rare and deliberate. To take a new trace after one:
//   KORVANTIS_GOLDEN_UPDATE=1 QT_QPA_PLATFORM=offscreen build/tests/test_golden_trace
class GoldenTraceTest : public QObject {
    Q_OBJECT
private slots:
    void campaignsPlayAsRecorded();
};

namespace {

constexpr int CampaignCount = 54;
// A campaign still running after this many turns is recorded as a violation, so a game that never
// ends can't hold up the test.
constexpr int MaxTurns = 500;
const char* const TraceFile = KORVANTIS_SOURCE_DIR "/tests/golden/campaigns.trace";

// What varies from campaign to campaign: nation, the player's habits, the
// guide, the language and a resume in the middle.
struct Plan {
    std::uint64_t Seed;
    int Nation;
    bool Guide;
    bool English;
    int ResumeAfter; // turns played before the game is closed and resumed; 0 for none
};

// The different divisors mix the settings without chance. Campaign 7 gets seed 7008, nation 1, no
// guide, Japanese, and a resume after 1 + 7 % 3 = 2 turns. Campaign 13 gets the guide and English,
// and no resume.
Plan PlanOf(int i)
{
    Plan plan;
    plan.Seed = 7001 + static_cast<std::uint64_t>(i);
    plan.Nation = i % 3;
    plan.Guide = i % 4 == 1;
    plan.English = i % 9 == 4;
    plan.ResumeAfter = i % 5 == 2 ? 1 + i % 3 : 0;
    return plan;
}

void ShowTitle()
{
    if (!ShowMainWindow())
        qFatal("the main window never showed");
    // The title effect draws once the window is painted: the campaign's
    // draws come after it.
    if (!QTest::qWaitFor([] { return Form1->Image1->isVisible(); }))
        qFatal("the title never came in");
}

std::unique_ptr<ScriptedPlayer> MakePlayer(std::uint64_t seed, int i, TraceRecorder& trace)
{
    auto player = std::make_unique<ScriptedPlayer>(seed);
    // The habits change with the index in steps of five: mistakes from 0 to 0.2, deployment from
    // 0.2 to 0.8.
    player->MistakeRate = 0.05 * (i % 5);
    player->DeployRateMid = 0.2 + 0.15 * (i % 5);
    player->ReportRate = 0.1;
    // Both callbacks hold a reference to the recorder, so it must outlive the player. PlayOne
    // declares it first for that reason.
    player->BeforeAnswer = [&trace](QWidget* modal) { trace.LookAt(modal); };
    player->OnDecision = [&trace](const QString& what) { trace.Decision(what); };
    return player;
}

QStringList PlayOne(int i, QStringList& violations)
{
    const Plan plan = PlanOf(i);
    TraceRecorder trace;
    // FirstDifference finds the campaign of a differing line by the opening word of this note, so
    // the two must change together.
    trace.Note(QStringLiteral("campaign %1 seed %2 nation %3 guide %4 english %5 resume %6")
                   .arg(i)
                   .arg(plan.Seed)
                   .arg(plan.Nation)
                   .arg(plan.Guide)
                   .arg(plan.English)
                   .arg(plan.ResumeAfter));
    ApplyLanguage(plan.English ? Language::English : Language::Japanese);
    auto game = std::make_unique<GameFixture>(plan.Seed, InstantClockSpeed);
    ShowTitle();
    if (plan.Guide)
        Form1->findChild<QAction*>(QStringLiteral("Guide1"))->trigger();
    // Times three plus one here and plus two after a resume, so no two players share a seed:
    // campaign 0 uses 21004 and 21005, campaign 1 starts at 21007.
    auto player = MakePlayer(plan.Seed * 3 + 1, i, trace);
    player->NewGame(plan.Nation);
    int turns = 0;
    bool playing = true;
    while (playing && turns < MaxTurns) {
        // Checked before the turn is counted, so the break comes after exactly that many turns,
        // and only once. A campaign that ends sooner is never resumed.
        if (plan.ResumeAfter > 0 && turns == plan.ResumeAfter) {
            // The player's violations go with it, so they are saved before it is destroyed.
            violations << player->Violations;
            player.reset();
            trace.Note(QStringLiteral("closed and started again"));
            // The old game is torn down before the new one is built. Assigning the new one
            // directly would have both alive for a moment.
            game.reset();
            game = std::make_unique<GameFixture>(plan.Seed + 100000, InstantClockSpeed);
            ShowTitle();
            if (plan.Guide)
                Form1->findChild<QAction*>(QStringLiteral("Guide1"))->trigger();
            Form1->R1->trigger();
            if (Game().NotPlaying)
                violations << QStringLiteral("campaign %1: 続きから did not resume").arg(i);
            player = MakePlayer(plan.Seed * 3 + 2, i, trace);
            player->TakeSnapshot();
        }
        ++turns;
        trace.Note(QStringLiteral("turn %1").arg(turns));
        playing = player->PlayTurn();
    }
    trace.Look();
    trace.Note(QStringLiteral("end after %1 turns, player %2")
                   .arg(turns)
                   .arg(Game().Kokka[Game().PlayerKokka]->IsFallen() ? QStringLiteral("fell") : QStringLiteral("stands")));
    // Still playing here means the loop stopped at the turn limit.
    if (playing)
        violations << QStringLiteral("campaign %1 unfinished after %2 turns").arg(i).arg(turns);
    violations << player->Violations;
    // The player goes before the game it plays, and the language is set back so that the next
    // campaign starts from the same state.
    player.reset();
    game.reset();
    ApplyLanguage(Language::Japanese);
    return trace.Lines();
}

// The first line where two traces part, with a little of what came before.
QString FirstDifference(const QStringList& expected, const QStringList& actual)
{
    // If one trace is merely the beginning of the other, the loop stops at the shorter one's end,
    // and that side is shown as the end of the trace.
    qsizetype line = 0;
    while (line < expected.size() && line < actual.size() && expected[line] == actual[line])
        ++line;
    QString campaign;
    // Searches backwards for the heading of the campaign. The start is held within the expected
    // lines, and with none at all the loop doesn't run.
    for (qsizetype i = std::min(line, expected.size() - 1); i >= 0; --i)
        if (expected[i].startsWith(QLatin1String("campaign "))) {
            campaign = expected[i];
            break;
        }
    const auto at = [](const QStringList& list, qsizetype i) {
        return i < list.size() ? list[i].left(400) : QStringLiteral("(end of trace)");
    };
    // The texts are passed to a single arg call, which fills them in together. Chained calls would
    // also replace a %1 or the like that happens to stand in a recorded line.
    return QStringLiteral("line %1, in %2\n  before:   %3\n  expected: %4\n  actual:   %5")
        .arg(line + 1)
        .arg(campaign, line > 0 ? at(expected, line - 1) : QString(), at(expected, line), at(actual, line));
}

} // namespace

void GoldenTraceTest::campaignsPlayAsRecorded()
{
    QStringList trace;
    QStringList violations;
    for (int i = 0; i < CampaignCount; ++i)
        trace << PlayOne(i, violations);
    // Comes before the update below, so a run with violations never replaces the stored trace.
    QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));

    const QByteArray actual = trace.join(QLatin1Char('\n')).toUtf8() + '\n';
    // The variable only has to be set; its value is not looked at.
    if (qEnvironmentVariableIsSet("KORVANTIS_GOLDEN_UPDATE")) {
        QFile out(QString::fromUtf8(TraceFile));
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(out.write(actual) == actual.size());
        qInfo("wrote %lld lines to %s", static_cast<long long>(trace.size()), TraceFile);
        return;
    }
    const QByteArray expected = FileBytes(QString::fromUtf8(TraceFile));
    QVERIFY2(!expected.isEmpty(), "no trace kept: take one with KORVANTIS_GOLDEN_UPDATE=1");
    if (actual != expected) {
        // The final newline leaves an empty last piece after the split. It is dropped so that the
        // kept lines match the recorded list one for one.
        QStringList kept = QString::fromUtf8(expected).split(QLatin1Char('\n'));
        if (!kept.isEmpty() && kept.last().isEmpty())
            kept.removeLast();
        QFAIL(qPrintable(QStringLiteral("the campaigns no longer play as recorded: ") + FirstDifference(kept, trace)));
    }
}

QTEST_MAIN(GoldenTraceTest)
#include "test_golden_trace.moc"
