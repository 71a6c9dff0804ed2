// The guide's texts fit their controls with the fonts the game resolves to,
// at scale 1 and 2, in Japanese and in English (see tests/guide.cmake).
#include "battle/advicestrip.h"
#include "battle/frmbtl.h"
#include "campaign/guideending.h"
#include "campaign/guidereport.h"
#include "campaign/mainwindow.h"
#include "campaign/rules/kokka.h"
#include "campaign/rules/roster.h"
#include "campaign/startup.h"
#include "platform/language.h"
#include "platform/languages.h"
#include "support/gamefixture.h"
#include "support/textfit.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <algorithm>

namespace {

// Gathers what is wrong with a window as lines of text; an empty list means its texts fit and, in
// English, that no unexpected Japanese is left. The callers add up these lists and assert once, so
// a failure names every misfit.
QStringList Problems(const QWidget* window)
{
    QStringList problems = TextOverflows(window);
    // English shows no Japanese but for the language menu: each language
    // named in itself, and its bilingual title.
    QStringList ownNames;
    // Built in the form in which JapaneseTexts names a text, the control's name, a colon and the
    // text, so that the two can be compared directly.
    for (const TLanguageRow& row : LanguageTable())
        ownNames << QStringLiteral("Language1: ") + row.OwnName;
    if (CurrentLanguage() == Language::English)
        for (const QString& text : JapaneseTexts(window))
            if (!ownNames.contains(text) && !text.endsWith(QStringLiteral(": Language / 言語")))
                problems << QStringLiteral("Japanese: ") + text;
    return problems;
}

// The longest generals of a nation, every one of them lost in one battle.
std::vector<CardPtr> Generals(int nation)
{
    std::vector<CardPtr> cards;
    for (const RosterEntry& entry : NationData(nation).Roster)
        cards.push_back(std::make_shared<TCard>(entry.Name, entry.Shouki, false));
    // Sorted by the name as displayed, which depends on the language, so the six kept are the
    // longest in the language under test. The nation's roster must hold at least six generals,
    // since resize would fill up a shorter list with null pointers.
    std::sort(cards.begin(), cards.end(), [](const CardPtr& a, const CardPtr& b) {
        return NameText(a->Name).size() > NameText(b->Name).size();
    });
    cards.resize(6);
    return cards;
}

} // namespace

class GuideTextFitTest : public QObject {
    Q_OBJECT
private slots:
    void panelMarksAndMenu()
    {
        GameFixture game;
        Game().CreateKokka();
        Form1->findChild<QAction*>(QStringLiteral("Guide1"))->trigger();
        Form1->Panel1->show();
        Game().NotPlaying = false;
        Game().CampaignTurns = 998; // the panel names turn 999, the one to come
        Form1->show();
        QStringList problems;
        // Puts the player in each nation in turn, because the mark moves to another row and the
        // label names another nation.
        for (int n = 0; n < KokkaCount; ++n) {
            Game().PlayerKokka = static_cast<std::uint8_t>(n);
            Form1->RefreshPanel();
            QVERIFY(Form1->Panel1->findChild<QLabel*>(QStringLiteral("GuideTurn"))->isVisible());
            problems << Problems(Form1);
        }
        Form1->Option1->popup(Form1->mapToGlobal(QPoint(0, 0)));
        problems << MenuOverflows(Form1->Option1);
        Form1->Option1->hide();
        // Set back before the assertion, which leaves the function on failure, so the fixture is
        // never taken down with a campaign seemingly in progress.
        Game().NotPlaying = true;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void reportWithEveryLoss()
    {
        GameFixture game;
        Game().CreateKokka();
        QStringList problems;
        for (int n = 0; n < KokkaCount; ++n) {
            TBattleReport report;
            // The nation's index also picks the result, so the passes cover different results as
            // well as different pairs of nations.
            report.Result = static_cast<TBattleResult>(n);
            for (int s = 0; s < 2; ++s) {
                TReportSide& side = report.Sides[static_cast<std::size_t>(s)];
                side.Kokka = (n + s) % KokkaCount;
                side.Points = 99;
                // One side goes from 15 provinces to 0 and falls while the other goes from 0 to
                // 15, which gives two-digit changes and totals along with the word for the fall.
                side.CountryBefore = s == 0 ? 15 : 0;
                side.CountryAfter = s == 0 ? 0 : 15;
                side.Fell = s == 0;
                side.Slain = Generals(side.Kokka);
                side.Captured = Generals((side.Kokka + 1) % KokkaCount);
            }
            for (const auto mode : {TGuideReport::Mode::WaitForKey, TGuideReport::Mode::ShowOnly}) {
                TGuideReport dialog(report, mode);
                dialog.show();
                problems << Problems(&dialog);
            }
            // Now the opposite case for the first side: no losses and 15 provinces before and
            // after, which brings up the wording for nothing lost and nothing changed.
            report.Sides[0].Slain.clear();
            report.Sides[0].Captured.clear();
            report.Sides[0].CountryAfter = 15;
            TGuideReport quiet(report, TGuideReport::Mode::WaitForKey);
            quiet.show();
            problems << Problems(&quiet);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void endingsWithLargeCounts()
    {
        GameFixture game;
        Game().CreateKokka();
        Form1->show();
        // A child of the main window that lives on the stack. Declared after the fixture, it is
        // destroyed first and has left its parent before the window goes.
        TGuideEnding ending(Form1->centralWidget());
        ending.show();
        QStringList problems;
        for (int n = 0; n < KokkaCount; ++n)
            for (const bool unified : {true, false}) {
                TCampaignEnd end{unified, n, {}};
                end.Tally.Turns = 999;
                end.Tally.Battles = {999, 999, 999};
                end.Tally.Duels = {9999, 9999, 9999};
                ending.ShowEnd(end);
                problems << Problems(&ending);
                // The same widget is then given a one-turn campaign with all counts at zero, so
                // short texts are checked after long ones.
                end.Tally = {};
                end.Tally.Turns = 1;
                ending.ShowEnd(end);
                problems << Problems(&ending);
            }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void adviceStrip()
    {
        GameFixture game;
        Game().CreateKokka();
        TAdviceStrip strip(FrmBtl);
        FrmBtl->show();
        QStringList problems;
        // Three times 100% cannot happen in a real battle, but gives each figure its greatest
        // width.
        const TDuelChances widest{1.0, 1.0, 1.0};
        for (const bool deployBest : {true, false}) {
            strip.ShowAdvice({widest, widest, deployBest});
            QCOMPARE(strip.DeployText->text().startsWith(QStringLiteral("★")) != strip.SortieText->text().startsWith(QStringLiteral("★")),
                     true);
            problems << Problems(&strip);
        }
        // The second set of chances is missing here, so the text that stands in for the figures is
        // measured too.
        strip.ShowAdvice({widest, std::nullopt, false});
        problems << Problems(&strip);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(GuideTextFitTest)
#include "test_guide_textfit.moc"
