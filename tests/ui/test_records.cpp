// The player's records (ﾌｧｲﾙ → 戦績) after whole campaigns played through the
// windows: what the windows showed, counted apart, must match the box; the
// reset button asks first and then really clears them.
#include "battle/frmbtl.h"
#include "campaign/frmsenseki.h"
#include "campaign/mainwindow.h"
#include "campaign/recordbook.h"
#include "campaign/startup.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"
#include "support/scriptedplayer.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// Counts what the shown battles displayed: the result of every battle and
// the player's panel of every duel.
class BattleCounter : public QObject {
public:
    TTally Battles;
    TTally Duels;

    // The filters sit on labels of FrmBtl, so that form must exist before a counter is built. Qt
    // removes them by itself when the counter is destroyed.
    BattleCounter()
    {
        FrmBtl->KassenShouhai->installEventFilter(this);
        FrmBtl->shouhai1->installEventFilter(this);
    }

    // A label counts once each time it is shown while the form is visible, with the text it holds
    // at that moment, so a result has to be set before its label appears. Returning false lets the
    // label handle the event as usual.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Show || !FrmBtl->isVisible())
            return false;
        const QString text = static_cast<QLabel*>(watched)->text();
        if (watched == FrmBtl->KassenShouhai)
            Count(Battles, text.endsWith(QStringLiteral("勝利!!")), text == QStringLiteral("両軍撤退"));
        else
            Count(Duels, text == QStringLiteral("勝利"), text == QStringLiteral("引き分け"));
        return false;
    }

private:
    // The conditional yields the field itself, so ++ changes the tally. A win is tested first, and
    // a text that is neither a win nor a draw counts as a loss.
    static void Count(TTally& tally, bool won, bool drawn)
    {
        ++(won ? tally.Won : drawn ? tally.Drawn : tally.Lost);
    }
};

// Reads the labels in the order in which ExpectedTexts builds its list: three for each nation, the
// three totals, the fewest turns, battles, duels. The lists are compared by position, so a new
// order must be made in both.
QStringList BoxTexts(const TFrmSenseki& box)
{
    QStringList texts;
    for (const char* name : {"Sougyou1", "Touitsu1", "Metsubou1", "Sougyou2", "Touitsu2", "Metsubou2", "Sougyou3",
                             "Touitsu3", "Metsubou3", "SougyouKei", "TouitsuKei", "MetsubouKei", "Saitan", "Kassen",
                             "Ikkiuchi"})
        texts << Child<QLabel>(const_cast<TFrmSenseki*>(&box), QLatin1String(name))->text();
    return texts;
}

QStringList ExpectedTexts(const TRecords& r)
{
    QStringList texts;
    for (std::size_t n = 0; n < 3; ++n)
        texts << QString::number(r.Started[n]) << QString::number(r.Unified[n]) << QString::number(r.Fallen[n]);
    texts << QString::number(r.TotalStarted()) << QString::number(r.TotalUnified())
          << QString::number(r.TotalFallen()) << FewestTurnsText(r.FewestTurns) << TallyText(r.Battles)
          << TallyText(r.Duels);
    return texts;
}

} // namespace

class RecordsTest : public QObject {
    Q_OBJECT
private slots:
    void CampaignsThatUnifyAndFallAddUpAndResetClears();
    void ClearingDefaultsToNo();
};

void RecordsTest::CampaignsThatUnifyAndFallAddUpAndResetClears()
{
    GameFixture game(9, 1000.0);
    BattleCounter counter;
    TRecords expected;
    bool fell = false;
    // Seed 9 unifies the realm for 魏; later campaigns go on until one falls.
    for (std::uint64_t seed = 9; seed < 30 && !fell; ++seed) {
        // The fixture was already given seed 9, so reseeding starts with the second campaign. The
        // nation follows from the seed: 9 gives 0, 10 gives 1, 11 gives 2.
        if (seed != 9)
            Rng().Seed(seed);
        ScriptedPlayer player(seed);
        const int kokka = static_cast<int>(seed % 3);
        const CampaignReport report = player.PlayCampaign(kokka, 400);
        QVERIFY2(report.Violations.isEmpty(), qPrintable(report.Violations.join(QLatin1Char('\n'))));
        // An unfinished campaign ends the test here, which lets the else branch below take every
        // ending but a unification as a fall.
        QVERIFY2(report.Ending != CampaignEnding::Unfinished, qPrintable(report.Describe()));
        if (seed == 9)
            QCOMPARE(report.Ending, CampaignEnding::Unified);
        expected.CampaignStarted(kokka);
        // The turns are entered before the ending, so that the campaign's length is complete when
        // CampaignUnified is called.
        for (int t = 0; t < report.Turns; ++t)
            expected.TurnPlayed();
        if (report.Ending == CampaignEnding::Unified)
            expected.CampaignUnified();
        else
            expected.CampaignFallen();
        fell = report.Ending == CampaignEnding::PlayerFell;
        qInfo("seed %llu: %s", static_cast<unsigned long long>(seed), qPrintable(report.Describe()));
    }
    // Fails if all 21 seeds from 9 to 29 unified the realm, as the fallen counts would then be
    // untested.
    QVERIFY(fell);
    expected.Battles = counter.Battles;
    expected.Duels = counter.Duels;
    // Two empty tallies would match without proving anything, so at least one battle must have
    // been won or lost.
    QVERIFY(expected.Battles.Won + expected.Battles.Lost > 0);

    // Stored in the settings file, as a later run reads it.
    TSettings stored(GameSettings().FilePath());
    stored.Load();
    QCOMPARE(ReadRecords(stored), expected);

    // The box shows them; 消去 asks first, and いいえ keeps everything.
    ModalDriver driver;
    QStringList shown, afterNo, afterYes;
    // The five expectations follow one visit to the box: read and reset, No, read and reset, Yes,
    // read and close. They are queued before trigger() because the dialogs are answered during
    // that call. A handler returns an empty function for a window that is not the one it wants.
    driver.Expect([&](QWidget* modal) -> std::function<void()> {
        auto* box = qobject_cast<TFrmSenseki*>(modal);
        if (!box)
            return {};
        return [&, box] {
            QCOMPARE(box->windowTitle(), QStringLiteral("戦績"));
            shown = BoxTexts(*box);
            box->ResetBtn->click();
        };
    });
    driver.Expect(ClickIn(QStringLiteral("ConfirmBox"), QStringLiteral("No")));
    driver.Expect([&](QWidget* modal) -> std::function<void()> {
        auto* box = qobject_cast<TFrmSenseki*>(modal);
        if (!box)
            return {};
        return [&, box] {
            afterNo = BoxTexts(*box);
            box->ResetBtn->click();
        };
    });
    driver.Expect(ClickIn(QStringLiteral("ConfirmBox"), QStringLiteral("Yes")));
    driver.Expect([&](QWidget* modal) -> std::function<void()> {
        auto* box = qobject_cast<TFrmSenseki*>(modal);
        if (!box)
            return {};
        return [&, box] {
            afterYes = BoxTexts(*box);
            box->OKButton->click();
        };
    });
    Form1->Records1->trigger();
    QCOMPARE(driver.Pending(), std::size_t(0));
    QCOMPARE(shown, ExpectedTexts(expected));
    QCOMPARE(afterNo, shown);
    QCOMPARE(afterYes, ExpectedTexts(TRecords()));
    // The earlier object was loaded before the reset, so a new one reads the file again.
    TSettings cleared(GameSettings().FilePath());
    cleared.Load();
    QCOMPARE(ReadRecords(cleared), TRecords());
}

// Return on the question keeps the records: clearing them cannot be undone.
void RecordsTest::ClearingDefaultsToNo()
{
    GameFixture game;
    // Gives the reset something to lose: one campaign of nation 1 that unified.
    UpdateRecords(Game(), [](TRecords& records) {
        records.CampaignStarted(1);
        records.CampaignUnified();
    });
    const TRecords before = ReadRecords(GameSettings());
    ModalDriver driver;
    QString defaultButton;
    driver.Expect(ClickIn(QStringLiteral("FrmSenseki"), QStringLiteral("ResetBtn")));
    driver.Expect([&](QWidget* modal) -> std::function<void()> {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || modal->objectName() != QLatin1String("ConfirmBox"))
            return {};
        // A box without a default button leaves this string empty, which fails the comparison with
        // No below.
        defaultButton = box->defaultButton() ? box->defaultButton()->objectName() : QString();
        return [modal] { QTest::keyClick(modal, Qt::Key_Return); };
    });
    driver.Expect(ClickIn(QStringLiteral("FrmSenseki"), QStringLiteral("OKButton")));
    Form1->Records1->trigger();
    QCOMPARE(driver.Pending(), std::size_t(0));
    QCOMPARE(defaultButton, QStringLiteral("No"));
    TSettings stored(GameSettings().FilePath());
    stored.Load();
    QCOMPARE(ReadRecords(stored), before);
    // The records that were kept must not be empty ones, for which a reset would go unnoticed.
    QCOMPARE(before.TotalUnified(), 1);
}

QTEST_MAIN(RecordsTest)
#include "test_records.moc"
