// The Windows MIDI sequencer player: opening, playing, stopping and closing
// real files, completions as the store sees them, and a piece played to its
// end starting again from its beginning.
#include "presentation/mcimidiplayer_win.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>
#include <mmsystem.h>

namespace {

QString MainMid() { return QStringLiteral(KORVANTIS_SOURCE_DIR "/resources/main.mid"); }

// One note of half a second: a piece that ends quickly.
QByteArray ShortPiece()
{
    static const unsigned char smf[] = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60,                    // one track, 96 ticks a beat
        'M', 'T', 'r', 'k', 0, 0, 0, 0x13, 0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, // 120 beats a minute
        0, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x40, 0, 0xFF, 0x2F, 0};
    return QByteArray(reinterpret_cast<const char*>(smf), sizeof smf);
}

struct Recorder {
    QList<TPlayCompletion> Completions;
    void Attach(TMusicPlayer& player)
    {
        player.SetCompletionHandler([this](TPlayCompletion completion) { Completions.append(completion); });
    }
};

} // namespace

class TestMciMidiPlayer : public QObject {
    Q_OBJECT
private slots:
    void NothingToOpenLeavesThePlayerClosed_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::addRow("missing file") << QByteArray() << false;
        QTest::addRow("not a MIDI file") << QByteArray("RIFF....WAVEfmt ") << true;
        QTest::addRow("empty file") << QByteArray() << true;
    }

    void NothingToOpenLeavesThePlayerClosed()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("main.mid"));
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        TMciMidiPlayer player;
        QVERIFY(!player.Open(path));
        QVERIFY(!player.Play());
        QVERIFY(!player.IsPlaying());
        player.Stop();
        player.Close();
    }

    void PlaysStopsAndClosesFromAFolderWithJapaneseName()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("音楽 山田")));
        const QString path = dir.filePath(QStringLiteral("音楽 山田/main.mid"));
        QVERIFY(QFile::copy(MainMid(), path));

        TMciMidiPlayer player;
        Recorder recorder;
        recorder.Attach(player);
        if (!player.Open(path))
            QSKIP("this system has no MIDI sequencer");
        QVERIFY(player.Play());
        QVERIFY(player.IsPlaying());
        QVERIFY(player.Play()); // already playing: goes on
        player.Stop();
        QVERIFY(!player.IsPlaying());
        QCOMPARE(recorder.Completions, QList<TPlayCompletion>{TPlayCompletion::Aborted});
        // The device's own notices of the stopped play change nothing.
        QTest::qWait(300);
        QCOMPARE(recorder.Completions, QList<TPlayCompletion>{TPlayCompletion::Aborted});

        player.Close();
        QVERIFY(!player.IsPlaying());
        QVERIFY(!player.Play());
        // Closed, it opens again, also at another volume.
        player.SetGain(0.125);
        QVERIFY(player.Open(path));
        QVERIFY(player.Play());
        QVERIFY(player.IsPlaying());
        player.Close();
        QVERIFY(!player.IsPlaying());
        QCOMPARE(recorder.Completions.size(), 2);
    }

    void APieceThatEndsCompletesAndStartsAgainFromItsBeginning()
    {
        // Wine's sequencer without a MIDI output never moves on from the start.
        if (midiOutGetNumDevs() == 0)
            QSKIP("no MIDI output: the sequencer never reaches the end of a piece");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("short.mid"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ShortPiece());
        file.close();

        TMciMidiPlayer player;
        Recorder recorder;
        recorder.Attach(player);
        if (!player.Open(path))
            QSKIP("this system has no MIDI sequencer");
        for (int round = 1; round <= 2; ++round) {
            QVERIFY(player.Play());
            QTRY_COMPARE_WITH_TIMEOUT(recorder.Completions.size(), round, 30000);
            QCOMPARE(recorder.Completions.last(), TPlayCompletion::Finished);
            QVERIFY(!player.IsPlaying());
        }
        player.Close();
        QCOMPARE(recorder.Completions.size(), 2);
    }
};

QTEST_MAIN(TestMciMidiPlayer)
#include "test_mcimidiplayer_win.moc"
