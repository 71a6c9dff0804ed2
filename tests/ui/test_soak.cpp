#include "support/gamefixture.h"
#include "support/scriptedplayer.h"

#include <QTest>

// Many seeded campaigns through the windows with the invariants checked
// after every battle. KORVANTIS_SOAK_CAMPAIGNS sets how many (5 by default),
// KORVANTIS_SOAK_SEED the first seed (1); campaign i uses seed first + i.
// The long run: configure a second build with -DKORVANTIS_SANITIZE=ON and run
//   KORVANTIS_SOAK_CAMPAIGNS=500 QTEST_FUNCTION_TIMEOUT=36000000
//   QT_QPA_PLATFORM=offscreen build-asan/tests/test_soak
// (QtTest stops a test function after five minutes unless told otherwise).
class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void campaigns();
};

void SoakTest::campaigns()
{
    bool ok = false;
    int count = qEnvironmentVariableIntValue("KORVANTIS_SOAK_CAMPAIGNS", &ok);
    if (!ok || count < 1)
        count = 5;
    const qint64 first = qEnvironmentVariableIsSet("KORVANTIS_SOAK_SEED")
                             ? qEnvironmentVariable("KORVANTIS_SOAK_SEED").toLongLong()
                             : 1;
    // Without real battles nothing ever falls: play a bounded stretch of
    // turns, long enough to use up every roster.
    const bool real = BattlesAreReal();
    const int maxTurns = real ? 500 : 30;

    int fell = 0, unified = 0, unfinished = 0, turns = 0, battles = 0;
    for (int i = 0; i < count; ++i) {
        const auto seed = static_cast<std::uint64_t>(first + i);
        GameFixture fixture(seed, InstantClockSpeed);
        ScriptedPlayer player(seed);
        player.MistakeRate = 0.05 * static_cast<double>(seed % 5);
        player.DeployRateMid = 0.2 + 0.15 * static_cast<double>(seed % 5);
        const CampaignReport report = player.PlayCampaign(static_cast<int>(seed % 3), maxTurns);
        const QString what = QStringLiteral("seed %1: %2").arg(seed).arg(report.Describe());
        QVERIFY2(report.Violations.isEmpty(), qPrintable(what + QLatin1Char('\n') + report.Violations.join(QLatin1Char('\n'))));
        if (real)
            QVERIFY2(report.Ending != CampaignEnding::Unfinished, qPrintable(what));
        fell += report.Ending == CampaignEnding::PlayerFell;
        unified += report.Ending == CampaignEnding::Unified;
        unfinished += report.Ending == CampaignEnding::Unfinished;
        turns += report.Turns;
        battles += report.Battles;
    }
    qInfo("%d campaigns from seed %lld%s: %d fell, %d unified, %d unfinished; %d turns, %d battles", count,
          static_cast<long long>(first), real ? "" : " (placeholder battles)", fell, unified, unfinished, turns,
          battles);
}

QTEST_MAIN(SoakTest)
#include "test_soak.moc"
