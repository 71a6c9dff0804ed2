// The guide for new players: off and invisible by default, remembered from
// one run to the next, the same campaign with it on or off, and its reports,
// marks and endings telling what really happened.
#include "battle/frmbtl.h"
#include "campaign/frmwait.h"
#include "campaign/guide.h"
#include "campaign/mainwindow.h"
#include "campaign/recordbook.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "platform/language.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "support/gamefixture.h"
#include "support/scriptedplayer.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

// Handed to the scripted player as the turn limit of a campaign. offByDefaultAndNothingShows then
// requires an ending other than Unfinished, so a limit too low for its seed makes that test fail.
constexpr int MaxTurns = 400;

// Looked up by object name on each call, because every fixture has its own windows. The result is
// null while Form1 is null or holds no action of that name; most callers trigger it without
// asking.
QAction* GuideItem() { return Form1 ? Form1->findChild<QAction*>(QStringLiteral("Guide1")) : nullptr; }

// The object name is all that tells a guide widget from the rest. A new guide widget must begin
// with one of these three prefixes, or the check that nothing shows while the guide is off will
// not notice it.
bool IsGuideWidget(const QObject* object)
{
    const QString name = object->objectName();
    return name.startsWith(QLatin1String("Guide")) || name.startsWith(QLatin1String("Advice"))
           || name.startsWith(QLatin1String("Ending"));
}

QString LabelText(const QWidget* window, const char* name)
{
    const auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// Who serves whom, and each nation's provinces.
struct Nations {
    // Keyed by the card's address, used for identity only. The snapshot does not keep a card
    // alive, so a key must not be dereferenced later: a slain general's card may be gone by then.
    std::map<const TCard*, int> ServedBy;
    // Names are copied out while the cards exist, so that CheckReport can still name generals who
    // have left every nation.
    std::map<const TCard*, QString> Names;
    int Country[KokkaCount] = {};
    bool Fallen[KokkaCount] = {};

    static Nations Now()
    {
        Nations nations;
        for (int n = 0; n < KokkaCount; ++n) {
            if (!Game().Kokka[n])
                continue; // before the first campaign
            for (const CardPtr& card : Game().Kokka[n]->Bushou) {
                nations.ServedBy[card.get()] = n;
                nations.Names[card.get()] = NameText(card->Name);
            }
            nations.Country[n] = Game().Kokka[n]->Country;
            nations.Fallen[n] = Game().Kokka[n]->IsFallen();
        }
        return nations;
    }
};

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

// Splits a line of losses into names. With the prefix "討死", the line "討死 A、B" loses its first
// three characters and gives A and B, while "討死 なし" gives an empty list.
QStringList NamesIn(const QString& line, const QString& prefix)
{
    if (line == prefix + QStringLiteral(" なし"))
        return {};
    return line.mid(prefix.size() + 1).split(QStringLiteral("、"));
}

// Finds the nation whose name followed by "軍" opens the heading, so "呉軍  12点" gives the index of
// 呉. Anything else, the text for a missing label included, gives -1.
int NationOfArmy(const QString& head)
{
    for (int n = 0; n < KokkaCount; ++n)
        if (head.startsWith(NameText(Game().Kokka[n]->KokkaName) + QStringLiteral("軍")))
            return n;
    return -1;
}

// Watches everything the guide shows during a campaign and checks each
// report against the nations before and after its battle.
class GuideWatch : public QObject {
public:
    explicit GuideWatch(ScriptedPlayer& player) : Player(player)
    {
        // Installed on the application, the filter sees the events of every widget, including
        // reports created long after this watch.
        qApp->installEventFilter(this);
        // The hook captures this, so the player must not answer anything once the watch is gone.
        // PlayCampaign keeps to that by declaring the watch after the player and destroying it
        // first.
        player.BeforeAnswer = [this](QWidget* modal) { BeforeAnswer(modal); };
    }
    ~GuideWatch() override { qApp->removeEventFilter(this); }

    // Mismatches are gathered as text during play and compared with an empty list at the end, so
    // one run can name several of them.
    QStringList Problems;
    int PlayerReports = 0;
    int ComputerReports = 0;
    int Choices = 0;
    std::set<QString> GuideWidgetsShown;
    // Being a set, it holds a single pair when the battle window had the same size at every
    // question of the campaign.
    std::set<std::pair<int, int>> BattleWindowSizes;

protected:
    // Returns false on each path: the watch only looks on, and the events reach their widgets as
    // they would without it.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        if (IsGuideWidget(watched))
            GuideWidgetsShown.insert(watched->objectName());
        if (watched == frmwait.get())
            Before = Nations::Now(); // a war between computers begins, or a notice
        auto* widget = static_cast<QWidget*>(watched);
        // A report for the computers is a window that is not modal. The player's report is modal
        // and is counted in BeforeAnswer instead, so neither is counted twice. The labels are read
        // during the show event, which means a report must be filled in before it is shown.
        if (watched->objectName() == QLatin1String("GuideReport") && widget->isWindow() && !widget->isModal()) {
            ++ComputerReports;
            if (!frmwait->isVisible() || frmwait->cominfo2->text().isEmpty())
                Problems << QStringLiteral("a computers' report shown outside the information box's time");
            CheckReport(widget, false);
        }
        return false;
    }

private:
    // Runs before the scripted player answers a modal window. It keeps the snapshot fresh up to
    // the last question of a battle. The report itself must not renew it: the battle is over by
    // then, and before and after would be equal.
    void BeforeAnswer(QWidget* modal)
    {
        // Every question comes before the end of the battle it belongs to.
        if (modal->objectName() != QLatin1String("GuideReport"))
            Before = Nations::Now();
        if (modal == FrmBtl.get()) {
            BattleWindowSizes.insert({FrmBtl->width(), FrmBtl->height()});
            if (Form1->GuideOn())
                CheckStrip();
        } else if (modal->objectName() == QLatin1String("GuideReport")) {
            ++PlayerReports;
            CheckReport(modal, true);
        }
    }

    // Called at each question of the battle window while the guide is on. Both labels must be
    // visible, have the right form, and carry one star between them.
    void CheckStrip()
    {
        ++Choices;
        const auto* deploy = FrmBtl->findChild<QLabel*>(QStringLiteral("AdviceDeploy"));
        const auto* sortie = FrmBtl->findChild<QLabel*>(QStringLiteral("AdviceSortie"));
        if (!deploy || !sortie || !deploy->isVisible() || !sortie->isVisible()) {
            Problems << QStringLiteral("no advice while the player may choose");
            return;
        }
        // Accepts a line such as "★布陣 勝 40% 分 10% 敗 50%", with or without the star. Only the form
        // is checked, not whether the three figures add up.
        static const QRegularExpression line(QStringLiteral("^(★)?(布陣|出陣) 勝 \\d+% 分 \\d+% 敗 \\d+%$"));
        const auto marked = [](const QLabel* label) { return label->text().startsWith(QStringLiteral("★")); };
        // Equal marks mean two stars or none; both are reported, since exactly one of the two
        // choices has to be recommended.
        if (!line.match(deploy->text()).hasMatch() || !line.match(sortie->text()).hasMatch()
            || marked(deploy) == marked(sortie))
            Problems << QStringLiteral("advice \"%1\" / \"%2\"").arg(deploy->text(), sortie->text());
    }

    // Works out what a report should say from the Before snapshot, the nations as they stand now
    // and the battle window's own labels, then compares each line of the report with it. It must
    // therefore run while the report is on show, before the next battle changes any of these.
    void CheckReport(QWidget* report, bool players)
    {
        const Nations after = Nations::Now();
        const QString where = players ? QStringLiteral("player's report") : QStringLiteral("computers' report");
        const auto note = [&](const QString& what, const QString& shown, const QString& expected) {
            if (shown != expected)
                Problems << QStringLiteral("%1: %2 \"%3\", expected \"%4\"").arg(where, what, shown, expected);
        };
        // The nation on each side of the report. The loop over losses further down needs both
        // entries, which is why they are all filled in first.
        int sides[2];
        for (int s = 0; s < 2; ++s) {
            const QByteArray n = QByteArray::number(s + 1);
            const QString head = LabelText(report, ("GuideArmy" + n).constData());
            const int kokka = NationOfArmy(head);
            sides[s] = kokka;
            // An unknown nation ends the check here, because -1 would next be used as an index
            // into the arrays of provinces.
            if (kokka < 0) {
                Problems << where + QStringLiteral(": no nation in \"%1\"").arg(head);
                return;
            }
            // Points as the battle window last showed them.
            const QString points = (s == 0 ? FrmBtl->vs1 : FrmBtl->vs2)->text();
            // The heading has two spaces between army and points: "呉軍  12点" yields "12点", which is
            // compared with the battle window's "12" plus "点".
            note(QStringLiteral("points"), head.section(QStringLiteral("  "), 1), points + QStringLiteral("点"));
            // Provinces as the nations hold them now.
            const int change = after.Country[kokka] - Before.Country[kokka];
            // A nation going from 5 provinces to 6 should read "領土 1ｶ国獲得（計6ｶ国）", and one going
            // from 6 to 5 "領土 1ｶ国喪失（計5ｶ国）". The loss is negated so that no minus sign appears.
            QString provinces = change > 0   ? QStringLiteral("領土 %1ｶ国獲得").arg(change)
                                : change < 0 ? QStringLiteral("領土 %1ｶ国喪失").arg(-change)
                                             : QStringLiteral("領土 増減なし");
            provinces += QStringLiteral("（計%1ｶ国）").arg(after.Country[kokka]);
            // Only a fall that happened since the snapshot is announced; a nation that had already
            // fallen gets no such word.
            if (after.Fallen[kokka] && !Before.Fallen[kokka])
                provinces += QStringLiteral(" 滅亡");
            note(QStringLiteral("provinces"), LabelText(report, ("GuideProvinces" + n).constData()), provinces);
        }
        if (players && sides[0] != Game().PlayerKokka)
            Problems << where + QStringLiteral(": the player is not side 1");
        // Who left each side: gone from every nation (slain), or now serving
        // the other side (captured).
        for (int s = 0; s < 2; ++s) {
            QStringList slain, captured;
            // Goes through the generals this side had before the battle. One who still serves it,
            // or who now serves a third nation, belongs to neither list.
            for (const auto& [card, nation] : Before.ServedBy) {
                if (nation != sides[s])
                    continue;
                const auto now = after.ServedBy.find(card);
                if (now == after.ServedBy.end())
                    slain << Before.Names.at(card);
                else if (now->second == sides[1 - s])
                    captured << Before.Names.at(card);
            }
            const QByteArray n = QByteArray::number(s + 1);
            // Both lists are sorted before they are joined, so the report may name its generals in
            // any order.
            note(QStringLiteral("slain"),
                 Sorted(NamesIn(LabelText(report, ("GuideSlain" + n).constData()), QStringLiteral("討死"))).join(u'/'),
                 Sorted(slain).join(u'/'));
            note(QStringLiteral("captured"),
                 Sorted(NamesIn(LabelText(report, ("GuideCaptured" + n).constData()), QStringLiteral("捕縛"))).join(u'/'),
                 Sorted(captured).join(u'/'));
        }
        note(QStringLiteral("result"), LabelText(report, "GuideResult"), FrmBtl->KassenShouhai->text());
    }

    ScriptedPlayer& Player;
    Nations Before;
};

// Everything a campaign showed, as a list of lines, and where the game's
// generator stands at its end.
QStringList Trace(const CampaignReport& report)
{
    QStringList lines{report.Describe()};
    for (const auto& turn : report.TurnLog) {
        lines << QStringLiteral("turn");
        // Six numbers come first and the text last. sameCampaignInEitherLanguage cuts off the text
        // by counting six fields, so a field added here has to be counted there too. With the text
        // filled in last, a percent sign in it cannot be taken for a placeholder.
        for (const TurnEvent& event : turn)
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                         .arg(static_cast<int>(event.What))
                         .arg(event.Kokka1)
                         .arg(event.Kokka2)
                         .arg(event.ArmySize)
                         .arg(event.DefenceCount)
                         .arg(event.Shown ? 1 : 0)
                         .arg(event.Text);
    }
    // The names stay in the order the nation holds them, so two campaigns that end with the same
    // generals in a different order do not compare equal.
    for (int n = 0; n < KokkaCount; ++n) {
        QStringList names;
        for (const CardPtr& card : Game().Kokka[n]->Bushou)
            names << QString::fromStdString(card->Name);
        lines << QStringLiteral("nation %1: %2 provinces, %3").arg(n).arg(Game().Kokka[n]->Country).arg(names.join(u' '));
    }
    // Catches a random number drawn by the guide even when the extra draw changed no event. If the
    // generator exports no state, the line says 0.
    lines << QStringLiteral("generator %1").arg(Rng().ExportState().value_or(0));
    lines << report.Violations;
    return lines;
}

struct Played {
    CampaignReport Report;
    QStringList Trace;
};

// One whole campaign on the instant clock, with the guide as asked.
Played PlayCampaign(std::uint64_t seed, bool guide, const std::function<void(GuideWatch&, const CampaignReport&)>& check)
{
    // The fixture comes first, since the menu item is found through Form1, and it is destroyed
    // last, after the watch and the player.
    GameFixture fixture(seed, InstantClockSpeed);
    ScriptedPlayer player(seed);
    GuideWatch watch(player);
    // Triggered before the campaign starts, so the guide is on from the first turn.
    if (guide)
        GuideItem()->trigger();
    Played played;
    // The first argument follows from the seed: seeds 1, 2 and 3 give 1, 2 and 0. The same seed
    // therefore repeats the same start with the guide on or off.
    played.Report = player.PlayCampaign(static_cast<int>(seed % 3), MaxTurns);
    // Taken before the fixture goes, because Trace reads the nations and the generator and not
    // only the report.
    played.Trace = Trace(played.Report);
    // The check runs while the windows still stand as the campaign left them. A failing QVERIFY
    // inside it returns from the check alone, and the rest of the calling test goes on.
    check(watch, played.Report);
    return played;
}

} // namespace

class GuideTest : public QObject {
    Q_OBJECT
private slots:
    void offByDefaultAndNothingShows();
    // Qt Test pairs this with the slot below by its name and runs that slot once for each row
    // added here.
    void sameCampaignWithTheGuideOnOrOff_data();
    void sameCampaignWithTheGuideOnOrOff();
    void sameCampaignInEitherLanguage();
    void marksFollowTheMenuAndTheTurns();
    void settingIsRememberedAcrossRuns();
    void tourWithScreenshots();
};

void GuideTest::offByDefaultAndNothingShows()
{
    // Set on the last line of the check, so it stays false when one of the checks before it failed
    // and returned early.
    bool ended = false;
    PlayCampaign(3, false, [&](GuideWatch& watch, const CampaignReport& report) {
        QVERIFY(GuideItem());
        QVERIFY(GuideItem()->isCheckable());
        QVERIFY(!GuideItem()->isChecked());
        QVERIFY(Form1->Option1->actions().contains(GuideItem()));
        QVERIFY(!Form1->GuideOn());
        QCOMPARE(report.Violations, QStringList());
        QVERIFY(report.Ending != CampaignEnding::Unfinished);
        QCOMPARE(watch.GuideWidgetsShown, std::set<QString>());
        QCOMPARE(watch.PlayerReports + watch.ComputerReports, 0);
        // The battle window as it always was.
        QCOMPARE(watch.BattleWindowSizes, (std::set<std::pair<int, int>>{{592, 453}}));
        // The main window ends black: nothing on it is shown.
        for (const QWidget* child : Form1->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(!child->isVisible(), qPrintable(child->objectName()));
        // Stricter than finding nothing visible: with the guide off, its widgets must not even
        // have been created.
        for (QWidget* widget : QApplication::allWidgets())
            QVERIFY2(!IsGuideWidget(widget), qPrintable(widget->objectName()));
        ended = true;
    });
    QVERIFY(ended);
}

void GuideTest::sameCampaignWithTheGuideOnOrOff_data()
{
    QTest::addColumn<quint64>("seed");
    // One campaign that unifies the realm and one that falls, with wars
    // between the computers in both.
    for (quint64 seed : {1ull, 2ull})
        QTest::addRow("seed %llu", seed) << seed;
}

void GuideTest::sameCampaignWithTheGuideOnOrOff()
{
    QFETCH(quint64, seed);
    const Played off = PlayCampaign(seed, false, [](GuideWatch&, const CampaignReport&) {});
    const Played on = PlayCampaign(seed, true, [](GuideWatch& watch, const CampaignReport& report) {
        QVERIFY(Form1->GuideOn());
        QCOMPARE(watch.Problems, QStringList());
        QVERIFY(watch.Choices > 0);
        // Each battle of the player must have brought one report. The log marks battles between
        // computers as not shown, so with 20 battles of which 8 were not shown, 12 reports are
        // expected.
        QCOMPARE(watch.PlayerReports, report.Battles - [&] {
            int computers = 0;
            for (const auto& turn : report.TurnLog)
                for (const TurnEvent& event : turn)
                    computers += event.What == TurnEvent::Kind::Battle && !event.Shown ? 1 : 0;
            return computers;
        }());
        // With the guide on, the window is 32 pixels taller than the 453 it has without it, and
        // keeps that height at every question.
        QCOMPARE(watch.BattleWindowSizes, (std::set<std::pair<int, int>>{{592, 485}}));
        qInfo("%d choices, %d reports of the player's battles, %d of the computers'", watch.Choices,
              watch.PlayerReports, watch.ComputerReports);

        // The ending tells the campaign as the records counted it.
        const auto* ending = Form1->findChild<QWidget*>(QStringLiteral("GuideEnding"));
        QVERIFY(ending && ending->isVisible());
        QVERIFY(!Form1->Panel1->isVisible());
        const TRecords records = ReadRecords(GameSettings());
        const bool unified = report.Ending == CampaignEnding::Unified;
        QCOMPARE(LabelText(ending, "EndingOutcome"), unified ? QStringLiteral("天下統一") : QStringLiteral("滅亡"));
        const QString nation = NameText(Game().Kokka[Game().PlayerKokka]->KokkaName);
        QCOMPARE(LabelText(ending, "EndingStory"),
                 (unified ? QStringLiteral("%1は%2ターンで天下を統一した。") : QStringLiteral("%1は%2ターン目に滅亡した。"))
                     .arg(nation)
                     .arg(report.Turns));
        QCOMPARE(LabelText(ending, "EndingBattles"), QStringLiteral("合戦 %1勝 %2敗 %3分")
                                                         .arg(records.Battles.Won)
                                                         .arg(records.Battles.Lost)
                                                         .arg(records.Battles.Drawn));
        QCOMPARE(LabelText(ending, "EndingDuels"), QStringLiteral("一騎討ち %1勝 %2敗 %3分")
                                                       .arg(records.Duels.Won)
                                                       .arg(records.Duels.Lost)
                                                       .arg(records.Duels.Drawn));
        // Switching the guide off leaves the window black, as it always was.
        GuideItem()->trigger();
        QVERIFY(!ending->isVisible());
        // The same widget is asked to appear again through the pointer found earlier, so switching
        // the guide off may hide the ending but must not delete it.
        GuideItem()->trigger();
        QVERIFY(ending->isVisible());
    });
    QCOMPARE(on.Trace, off.Trace);
}

// The language changes the words only: a seeded campaign plays the same.
void GuideTest::sameCampaignInEitherLanguage()
{
    // The language is applied before PlayCampaign builds its fixture, so the whole campaign runs
    // in it from the start.
    const auto played = [](Language language) {
        ApplyLanguage(language);
        QStringList lines = PlayCampaign(1, true, [](GuideWatch&, const CampaignReport&) {}).Trace;
        // Each event's text is in the language; what happened is not.
        static const QRegularExpression text(QStringLiteral("^((?:\\S+ ){6}).*$"));
        // Keeps the first six fields of a matching line: the event "2 0 1 5 3 1 some text" becomes
        // "2 0 1 5 3 1 ".
        lines.replaceInStrings(text, QStringLiteral("\\1"));
        return lines;
    };
    const QStringList japanese = played(Language::Japanese);
    const QStringList english = played(Language::English);
    // Set back before the comparison, because a failing QCOMPARE leaves the function at once and
    // the later tests would run in English.
    ApplyLanguage(Language::Japanese);
    QCOMPARE(english, japanese);
}

void GuideTest::marksFollowTheMenuAndTheTurns()
{
    GameFixture fixture(4, InstantClockSpeed);
    ScriptedPlayer player(4);
    player.NewGame(1);
    const auto mark = [](const char* name) { return Form1->Panel1->findChild<QWidget*>(QString::fromLatin1(name)); };
    // The marks do not exist until the guide is first switched on; here that happens in the middle
    // of a running campaign, and they must appear at once.
    QVERIFY(!mark("GuideMarker"));
    GuideItem()->trigger();
    for (const char* name : {"GuideMarker", "GuideTurn", "GuideKokka"})
        QVERIFY2(mark(name) && mark(name)->isVisible(), name);
    // The frame holds the player's row: his nation's name and bar.
    const QRect frame = mark("GuideMarker")->geometry();
    QVERIFY(frame.contains(Form1->Label8->geometry()));
    QVERIFY(frame.contains(Form1->Bar2->geometry()));
    // The rows above and below must stay outside the frame, so that it singles out one nation.
    QVERIFY(!frame.intersects(Form1->Bar1->geometry()) && !frame.intersects(Form1->Bar3->geometry()));
    QCOMPARE(LabelText(Form1->Panel1, "GuideKokka"), QStringLiteral("自国：呉"));
    QCOMPARE(LabelText(Form1->Panel1, "GuideTurn"), QStringLiteral("第1ターン"));
    // Stays empty if the turn brings no question in the battle window, and the comparison after
    // PlayTurn then fails. The seed must therefore give a battle in the first turn.
    QString turnDuringBattle;
    player.BeforeAnswer = [&](QWidget* modal) {
        if (modal == FrmBtl.get())
            turnDuringBattle = LabelText(Form1->Panel1, "GuideTurn");
    };
    QVERIFY(player.PlayTurn());
    QCOMPARE(turnDuringBattle, QStringLiteral("第1ターン"));
    QCOMPARE(LabelText(Form1->Panel1, "GuideTurn"), QStringLiteral("第2ターン"));
    GuideItem()->trigger();
    for (const char* name : {"GuideMarker", "GuideTurn", "GuideKokka"})
        QVERIFY2(!mark(name)->isVisible(), name);
    // With the guide off again the battle window has its own size back.
    QSize size;
    // Replaces the earlier hook, so the second turn records only the window's size.
    player.BeforeAnswer = [&](QWidget* modal) {
        if (modal == FrmBtl.get())
            size = FrmBtl->size();
    };
    // PlayTurn may return false here only because the campaign has ended.
    QVERIFY(player.PlayTurn() || Game().NotPlaying);
    // A default QSize counts as empty, so the size is compared only if the second turn had a
    // battle.
    if (!size.isEmpty())
        QCOMPARE(size, QSize(592, 453));
    QCOMPARE(player.Violations, QStringList());
}

namespace {

// A run of the game in a process of its own: reads the settings file,
// optionally sets the guide through its menu item, and says what it found.
QString RunGame(const QString& settingsFile, const QString& action)
{
    // A separate process shares no memory with the test, so whatever a later run knows of the
    // setting must have come from the file.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child gets its task as action and path, such as "on:/tmp/x/settings.ini". It is this
    // same program; main finds the variable and calls GuideChild instead of running the tests.
    environment.insert(QStringLiteral("KORVANTIS_GUIDE_CHILD"), action + QLatin1Char(':') + settingsFile);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    // Waits up to two minutes. A timeout, a crash or a nonzero exit code comes back as text
    // beginning with "failed: ", which the caller's comparison then prints along with the child's
    // error output.
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(child.readAllStandardError());
    return QString::fromLatin1(child.readAllStandardOutput()).trimmed();
}

int GuideChild(const QString& task)
{
    const QString action = task.section(QLatin1Char(':'), 0, 0);
    InitializeTestApplication();
    // Takes everything after the first colon, so a path with a colon of its own stays whole. The
    // file must be chosen before the windows are created, for the menu item to start out as the
    // file says.
    UseSettingsFile(task.section(QLatin1Char(':'), 1));
    CreateGameWindows();
    QAction* item = GuideItem();
    // Triggering toggles the item, so it is done only when the state differs from the one asked
    // for. The action "read" changes nothing.
    if (action == QLatin1String("on") || action == QLatin1String("off"))
        if (item->isChecked() != (action == QLatin1String("on")))
            item->trigger();
    // Put together before the windows are destroyed, since the item goes with them. Gives for
    // example "checked=1 on=1".
    const QByteArray found = "checked=" + QByteArray::number(item->isChecked()) + " on=" + QByteArray::number(Form1->GuideOn());
    DestroyGameWindows();
    fputs(found.constData(), stdout);
    return 0;
}

} // namespace

void GuideTest::settingIsRememberedAcrossRuns()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("settings.ini"));
    // A settings file that does not exist yet means off. Each change is then read back by a
    // further run, which shows that it outlived the process that made it.
    QCOMPARE(RunGame(file, QStringLiteral("read")), QStringLiteral("checked=0 on=0"));
    QCOMPARE(RunGame(file, QStringLiteral("on")), QStringLiteral("checked=1 on=1"));
    QCOMPARE(RunGame(file, QStringLiteral("read")), QStringLiteral("checked=1 on=1"));
    QCOMPARE(RunGame(file, QStringLiteral("off")), QStringLiteral("checked=0 on=0"));
    QCOMPARE(RunGame(file, QStringLiteral("read")), QStringLiteral("checked=0 on=0"));
}

namespace {

// Screenshots of the whole screen, as a player sees it (needs a real X
// display and ImageMagick's import).
class Photographer : public QObject {
public:
    explicit Photographer(QString folder) : Folder(std::move(folder)) { qApp->installEventFilter(this); }
    ~Photographer() override { qApp->removeEventFilter(this); }

    // Takes each picture once per camera, under a name such as "ja-marker.png". Without a widget
    // to draw, it waits for import to finish, so the screen is caught before play goes on.
    void Shoot(const QString& name, QWidget* paint = nullptr)
    {
        if (Taken.count(name))
            return;
        Taken.insert(name);
        const QString file = QStringLiteral("%1/%2-%3.png")
                                 .arg(Folder, CurrentLanguage() == Language::English ? QStringLiteral("en") : QStringLiteral("ja"), name);
        // A dialog just shown may not be exposed yet: it is drawn by itself.
        if (paint)
            paint->grab().save(file);
        else
            QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
    }

    // Names already taken. The tour can produce seven: strip, report, report-computers, marker,
    // menu and the two endings, hence the 7 in its loop.
    std::set<QString> Taken;

protected:
    // The shot is delayed by 40 milliseconds because at the show event nothing has been painted
    // yet. The timer is tied to this object, so a pending shot is dropped if the camera is
    // destroyed first.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The computers' report lives only as long as the information box.
        if (e->type() == QEvent::Show && watched->objectName() == QLatin1String("GuideReport")
            && !static_cast<QWidget*>(watched)->isModal())
            QTimer::singleShot(40, this, [this] { Shoot(QStringLiteral("report-computers")); });
        return false;
    }

private:
    QString Folder;
};

} // namespace

void GuideTest::tourWithScreenshots()
{
    const QString folder = qEnvironmentVariable("KORVANTIS_GUIDE_SHOTS");
    if (folder.isEmpty())
        QSKIP("KORVANTIS_GUIDE_SHOTS names no folder for the screenshots");
    for (const Language& language : {Language::Japanese, Language::English}) {
        ApplyLanguage(language);
        Photographer camera(folder);
        // Plays one campaign after another until all seven pictures exist or twelve seeds are used
        // up, as a single campaign can show only one of the two endings.
        for (std::uint64_t seed = 1; seed <= 12 && camera.Taken.size() < 7; ++seed) {
            // Runs at speed 20.0 instead of on the instant clock, as the screenshots are timed in
            // real milliseconds.
            GameFixture fixture(seed, 20.0);
            ScriptedPlayer player(seed);
            player.BeforeAnswer = [&](QWidget* modal) {
                if (modal == FrmBtl.get())
                    camera.Shoot(QStringLiteral("strip"), modal);
                else if (modal->objectName() == QLatin1String("GuideReport"))
                    camera.Shoot(QStringLiteral("report"), modal);
            };
            GuideItem()->trigger();
            player.NewGame(static_cast<int>(seed % 3));
            QTest::qWait(300);
            camera.Shoot(QStringLiteral("marker"));
            // The work is all in the condition: turns are played until PlayTurn returns false.
            while (player.PlayTurn()) {
            }
            QTest::qWait(300);
            const bool fell = Game().Kokka[Game().PlayerKokka]->IsFallen();
            camera.Shoot(fell ? QStringLiteral("ending-fell") : QStringLiteral("ending-unified"));
            // popup returns at once, unlike exec, so the menu is still open during the wait and
            // the shot and has to be hidden by hand.
            Form1->Option1->popup(Form1->mapToGlobal(QPoint(60, 0)));
            QTest::qWait(300);
            camera.Shoot(QStringLiteral("menu"));
            Form1->Option1->hide();
        }
    }
    ApplyLanguage(Language::Japanese);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Checked before any test is set up: a process started by RunGame does its one task and
    // leaves, and so starts no further children.
    if (const QString task = qEnvironmentVariable("KORVANTIS_GUIDE_CHILD"); !task.isEmpty())
        return GuideChild(task);
    GuideTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_guide.moc"
