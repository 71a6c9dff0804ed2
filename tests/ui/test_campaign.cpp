/*
 * Plays whole campaigns through a scripted player and checks the reports they leave, turn by turn
 * and event by event. The tests share one cache of reports, filled in seed order on demand, so a
 * campaign is played once however many tests read it. Each test walks the campaigns from the first
 * and stops as soon as it has met the situation it looks for, failing if the whole range never
 * shows it. Before each test the battles are known to be real or placeholders, and placeholders
 * skip it.
 */
#include "campaign/rules/kokka.h"
#include "support/gamefixture.h"
#include "support/scriptedplayer.h"

#include <QTest>

// Whole campaigns played through the windows by the scripted player. They
// need battles that decide something; until the battle window does, the
// tests skip.
namespace {

using Kind = TurnEvent::Kind;

constexpr int MaxCampaigns = 40;
constexpr int MaxTurns = 400;

QString Violations(const CampaignReport& report)
{
    return report.Violations.join(QLatin1Char('\n'));
}

} // namespace

class CampaignTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void campaignsEndBothWays();
    void playerFallingInHisAttackEndsTheTurn();
    void computerFallingInPlayersAttackStaysHome();

private:
    // Campaign i, played on first use: seed i + 1, each nation in turn.
    const CampaignReport& Campaign(int i);

    bool RealBattles = false;
    // Report i belongs to seed i + 1, so entries are only ever appended, in order.
    std::vector<CampaignReport> Reports;
};

void CampaignTest::initTestCase() { RealBattles = BattlesAreReal(); }

void CampaignTest::init()
{
    // A skip raised in init() also keeps the test function that would follow from running.
    if (!RealBattles)
        QSKIP("battles change nothing yet (the battle window is a placeholder): campaigns cannot end");
}

const CampaignReport& CampaignTest::Campaign(int i)
{
    // Plays every campaign still absent up to i: asking for 2 first plays seeds 1, 2 and 3, for
    // nations 1, 2 and 0. Appending may move the vector's contents, so a reference returned
    // earlier must not be used after a call that plays another campaign.
    while (static_cast<int>(Reports.size()) <= i) {
        const auto seed = static_cast<std::uint64_t>(Reports.size()) + 1;
        GameFixture fixture(seed, InstantClockSpeed);
        ScriptedPlayer player(seed);
        Reports.push_back(player.PlayCampaign(static_cast<int>(seed % 3), MaxTurns));
        qInfo("seed %llu: %s", static_cast<unsigned long long>(seed), qPrintable(Reports.back().Describe()));
    }
    return Reports[static_cast<std::size_t>(i)];
}

void CampaignTest::campaignsEndBothWays()
{
    bool fell = false;
    bool unified = false;
    for (int i = 0; i < MaxCampaigns && !(fell && unified); ++i) {
        const CampaignReport& report = Campaign(i);
        QVERIFY2(report.Violations.isEmpty(), qPrintable(Violations(report)));
        // Unfinished means that MaxTurns passed without an ending.
        QVERIFY2(report.Ending != CampaignEnding::Unfinished, qPrintable(report.Describe()));
        QCOMPARE(static_cast<int>(report.TurnLog.size()), report.Turns);
        fell = fell || report.Ending == CampaignEnding::PlayerFell;
        unified = unified || report.Ending == CampaignEnding::Unified;
    }
    QVERIFY2(fell, "no campaign ended with the player's fall");
    QVERIFY2(unified, "no campaign ended with unification");
}

void CampaignTest::playerFallingInHisAttackEndsTheTurn()
{
    int seen = 0;
    for (int i = 0; i < MaxCampaigns && seen == 0; ++i) {
        const CampaignReport& report = Campaign(i);
        for (std::size_t t = 0; t < report.TurnLog.size(); ++t) {
            const auto& events = report.TurnLog[t];
            for (std::size_t e = 0; e < events.size(); ++e) {
                if (events[e].What != Kind::Fall || events[e].Kokka1 != report.PlayerKokka)
                    continue;
                // The player's fall ends the campaign at once, right after
                // the battle that caused it, and nobody else is announced.
                QCOMPARE(t + 1, report.TurnLog.size());
                QCOMPARE(e + 1, events.size());
                QVERIFY(e >= 1 && events[e - 1].What == Kind::Battle);
                // Index 1 means that the battle at index 0, the first event of the turn, brought
                // him down; a fall later in the turn passes the same checks but is not counted.
                if (e == 1)
                    ++seen; // in his own attack: nobody else moved
            }
        }
    }
    QVERIFY2(seen > 0, "no campaign saw the player fall in his own attack");
}

void CampaignTest::computerFallingInPlayersAttackStaysHome()
{
    int seen = 0;
    for (int i = 0; i < MaxCampaigns && seen == 0; ++i) {
        const CampaignReport& report = Campaign(i);
        for (const auto& events : report.TurnLog) {
            // Only a turn opening with a battle and then a computer nation's fall counts. With
            // Kokka2 of event 0 equal to 2 and a fall of 2 at event 1, nation 2 must not act from
            // event 2 on.
            if (events.size() < 2 || events[1].What != Kind::Fall || events[1].Kokka1 == report.PlayerKokka)
                continue;
            const int fallen = events[1].Kokka1;
            QCOMPARE(events[0].Kokka2, fallen);
            for (std::size_t e = 2; e < events.size(); ++e) {
                // A battle names two nations, and the fallen one may be neither of them.
                QVERIFY(events[e].What != Kind::Battle || (events[e].Kokka1 != fallen && events[e].Kokka2 != fallen));
                QVERIFY(events[e].What != Kind::Invasion || events[e].Kokka1 != fallen);
                QVERIFY(events[e].What != Kind::Fall || events[e].Kokka1 != fallen);
                QVERIFY(events[e].What != Kind::Touyou || events[e].Kokka1 != fallen);
            }
            // The remaining turns of this campaign are still checked; only the next campaign is
            // left out.
            ++seen;
        }
    }
    QVERIFY2(seen > 0, "no computer nation fell in the player's attack");
}

QTEST_MAIN(CampaignTest)
#include "test_campaign.moc"
