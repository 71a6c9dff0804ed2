#include "campaign/autosave.h"
#include "campaign/frmsenseki.h"
#include "campaign/mainwindow.h"
#include "campaign/recordbook.h"
#include "campaign/replayfiles.h"
#include "campaign/replaylist.h"
#include "campaign/rules/campaignnumber.h"
#include "campaign/startup.h"
#include "platform/settings.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"

#include <QDate>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Replays made by another run of the game: the ones kept in tests/replays
// (recorded on Linux, and played by the Windows build under Wine too), and
// one a separate process records now, whose records this one reads.
class ReplayFileTest : public QObject {
    Q_OBJECT
private slots:
    void keptReplaysPlayToTheirEnd();
    void anotherRunsCampaignPlaysHere();
};

namespace {

TReplayPlayer::Ending PlayFile(const QString& path, QStringList& messages)
{
    const DecodedReplay read = ReadReplayFile(path);
    if (!read.Replay) {
        messages << QStringLiteral("unreadable: ") + QString::fromStdString(read.Detail);
        return TReplayPlayer::Ending::Inconsistent;
    }
    GameFixture game(2, InstantClockSpeed);
    if (!ShowMainWindow())
        qFatal("the main window never showed");
    ModalDriver driver;
    driver.SetFallback([&messages](QWidget* modal) -> std::function<void()> {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || Form1->Campaign().Replaying)
            return {};
        messages << box->text();
        return [box = QPointer<QMessageBox>(box)] {
            if (box)
                box->accept();
        };
    });
    const TReplayPlayer::Ending ending = Form1->PlayReplay(*read.Replay);
    if (Game().CampaignTurns != read.Replay->Turns)
        messages << QStringLiteral("turns %1, not %2").arg(Game().CampaignTurns).arg(read.Replay->Turns);
    return ending;
}

} // namespace

// KORVANTIS_EXTRA_REPLAYS names a folder of further replays to play, such
// as those scripts/windows.sh records under Wine.
void ReplayFileTest::keptReplaysPlayToTheirEnd()
{
    QStringList files;
    for (const QString& folder :
         {QStringLiteral(KORVANTIS_SOURCE_DIR "/tests/replays"), qEnvironmentVariable("KORVANTIS_EXTRA_REPLAYS")}) {
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.kvr")}, QDir::Files, QDir::Name))
            files << dir.filePath(name);
    }
    QVERIFY(files.size() >= 2);
    for (const QString& name : files) {
        QStringList messages;
        const TReplayPlayer::Ending ending = PlayFile(name, messages);
        QVERIFY2(messages.isEmpty(), qPrintable(name + QStringLiteral(": ") + messages.join(QLatin1Char('\n'))));
        qInfo("%s: played to its end", qPrintable(QFileInfo(name).fileName()));
        QVERIFY2(ending == TReplayPlayer::Ending::Finished, qPrintable(name));
    }
}

// 本日の戦 played by one process: its replay and the day's result are
// there for the next run, which plays the replay and shows the result.
void ReplayFileTest::anotherRunsCampaignPlaysHere()
{
    QTemporaryDir folder;
    QProcess recorder;
    recorder.start(QStringLiteral(KORVANTIS_REPLAY_RECORDER), {folder.path(), QStringLiteral("today")});
    QVERIFY(recorder.waitForFinished(600000));
    QCOMPARE(recorder.exitCode(), 0);
    // The file is found in the folder rather than read from the recorder's
    // output: Wine passes a non-ASCII path there in the ANSI code page.
    const QFileInfoList written =
        QDir(QDir(folder.path()).filePath(QStringLiteral("replays"))).entryInfoList({QStringLiteral("*.kvr")}, QDir::Files);
    QCOMPARE(written.size(), 1);
    const QString path = written.front().absoluteFilePath();

    const DecodedReplay read = ReadReplayFile(path);
    QVERIFY(read.Replay);
    const QDate today = QDate::currentDate();
    const TDailyCampaign daily = DailyCampaign(today.year(), today.month(), today.day());
    QCOMPARE(read.Replay->Number, daily.Number);
    QCOMPARE(int(read.Replay->Nation), daily.Nation);
    QCOMPARE(read.Replay->Day, std::uint32_t(DayKey(today.year(), today.month(), today.day())));

    QStringList messages;
    QCOMPARE(int(PlayFile(path, messages)), int(TReplayPlayer::Ending::Finished));
    QCOMPARE(messages, QStringList());

    // The other run's records and replays, as this one finds them.
    GameFixture game(3, InstantClockSpeed);
    SetAutosaveFolder(folder.path());
    UseSettingsFile(QDir(folder.path()).filePath(QStringLiteral("settings.ini")));
    GameSettings().Load();
    const int expected = read.Replay->Outcome == TReplayOutcome::Unified ? read.Replay->Turns : -read.Replay->Turns;
    QCOMPARE(DayResult(read.Replay->Day), expected);
    QCOMPARE(ReadRecords(GameSettings()).TotalStarted(), std::int64_t(1));
    TFrmSenseki box;
    box.ShowRecords(ReadRecords(GameSettings()));
    QCOMPARE(box.Honjitsu->text(), DayResultText(expected));
    TFrmReplays recent(TReplayListMode::Recent);
    QCOMPARE(recent.List->topLevelItemCount(), 1);
    QCOMPARE(recent.List->topLevelItem(0)->text(2), ReplayLine(*read.Replay)[2]);
    QVERIFY(recent.AgainBtn->isEnabled());
}

QTEST_MAIN(ReplayFileTest)
#include "test_replay_file.moc"
