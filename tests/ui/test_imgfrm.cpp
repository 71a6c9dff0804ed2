// The picture and music store: its pictures, and the background music's
// start, stop and loop driven through a recording player.
#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"
#include "platform/appfolder.h"
#include "presentation/imgfrm.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {
// What every recording player did, surviving the player itself.
struct PlayerRecord {
    // Calls in the order they came, failed ones included; Open carries the file name without its
    // folder, so tests can compare it under any application folder.
    QStringList Calls;
    int Plays = 0;   // plays that started the piece from its beginning
    int Resumes = 0; // plays that went on from where the piece stood
};
// Global because the store owns the player and may destroy it before a test looks. init() empties
// it for each test.
PlayerRecord Record;

// Stands in for the music device without sound. Playing, AtStart and AtEnd model where the piece
// stands, which lets Play() tell a fresh start from a resume, and completions are reported as a
// device would: an abort at once, a natural end later through the event loop.
class RecordingPlayer : public QObject, public TMusicPlayer {
public:
    bool Open(const QString& fileName) override
    {
        // Logged before the file is looked at, so a failed attempt can be told from one the store
        // never made.
        Record.Calls << QStringLiteral("Open ") + QFileInfo(fileName).fileName();
        Opened = QFileInfo(fileName).isFile();
        AtStart = true;
        return Opened;
    }
    bool Play() override
    {
        Record.Calls << QStringLiteral("Play");
        if (!Opened)
            return false;
        // Counts only a change from silent to playing. From the start or the end it is a new play;
        // after a Stop() midway it is a resume. Play() on a running piece is logged but counted as
        // neither.
        if (!Playing)
            ++(AtStart || AtEnd ? Record.Plays : Record.Resumes);
        Playing = true;
        AtStart = AtEnd = false;
        return true;
    }
    bool IsPlaying() const override { return Playing; }
    void Stop() override
    {
        Record.Calls << QStringLiteral("Stop");
        Abort();
    }
    void Close() override
    {
        Record.Calls << QStringLiteral("Close");
        // Aborts before the file is let go, so closing during play reports Aborted just as Stop()
        // does.
        Abort();
        Opened = false;
    }

    // The piece reaches its end; the device reports it later, as a message.
    void FinishPiece()
    {
        Playing = false;
        AtEnd = true;
        // Only an event loop pass delivers this, so tests must process events after FinishPiece().
        // With the player as context object, Qt drops the call if the player is destroyed first.
        QMetaObject::invokeMethod(this, [this] { NotifyCompletion(TPlayCompletion::Finished); }, Qt::QueuedConnection);
    }

private:
    void Abort()
    {
        if (!Playing)
            return;
        // Cleared before the notification, so that a listener calling Stop() or Close() in return
        // finds nothing playing and no second Aborted is sent.
        Playing = false;
        NotifyCompletion(TPlayCompletion::Aborted);
    }

    bool Opened = false;
    bool Playing = false;
    bool AtStart = true;
    bool AtEnd = false;
};

// The player made last, owned by its store. It is valid only as long as that store lives, so
// cleanup() clears it.
RecordingPlayer* Current = nullptr;

// The order matters: storedPictures() takes the file of a kind at index kind - 1, so kind 10 is
// cardtenmei. There are 17 names for kinds 1 to 17.
const char* const CardFiles[] = {"card1",       "card2",        "card3",       "card4",         "card5",
                                 "card6",       "card7",        "card8",       "card9",         "cardtenmei",
                                 "cardchokumei", "cardtoubatu", "cardgyakuzoku", "cardhukuhei", "cardkakei",
                                 "cardikkiuchi", "cardtensi"};

QString Resources() { return QStringLiteral(KORVANTIS_SOURCE_DIR "/resources/"); }

// Does no bounds check: the data must reach at least four bytes past the offset, two for Le16.
// bitmapFiles() compares the file's size before it reads any field.
quint32 Le32(const QByteArray& data, int at) { return qFromLittleEndian<quint32>(data.constData() + at); }
quint16 Le16(const QByteArray& data, int at) { return qFromLittleEndian<quint16>(data.constData() + at); }

// Waits at least this long while timers and queued calls run. It is used to show that something
// does not happen; 150 ms are three intervals of the store's 50 ms timer.
void ProcessEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
}

class TestImgfrm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        InitializeTestApplication();
        // The factory is static, so it serves the stores made in init() and also the one in use
        // under GameFixture. An empty function takes it away again at the end.
        Timgfrm::SetPlayerFactory([] {
            auto player = std::make_unique<RecordingPlayer>();
            Current = player.get();
            return player;
        });
    }
    void cleanupTestCase() { Timgfrm::SetPlayerFactory({}); }

    void init()
    {
        // Emptied before the store is made, so calls made by its constructor would show up in the
        // record.
        Record = {};
        SetApplicationFolder(Resources());
        Store = std::make_unique<Timgfrm>();
    }
    void cleanup()
    {
        // Destroying the store closes its player, so the pointer is cleared only afterwards. The
        // folder is set back because some tests leave it at a temporary one that is already
        // deleted.
        Store.reset();
        Current = nullptr;
        SetApplicationFolder(Resources());
    }

    void bitmapFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bytes");
        // One byte a pixel plus 1078 bytes of headers and colour table: 632 x 220 + 1078 = 140118,
        // and 80 x 100 + 1078 = 9078 for the cards. Both widths are multiples of 4, so the rows
        // need no padding.
        QTest::newRow("title") << QStringLiteral("images/title.bmp") << 632 << 220 << 140118;
        for (const char* name : CardFiles)
            QTest::newRow(name) << QStringLiteral("pictures/%1.bmp").arg(QLatin1String(name)) << 80 << 100 << 9078;
        for (const char* name : {"chara1", "chara2", "imgblack"})
            QTest::newRow(name) << QStringLiteral("pictures/%1.bmp").arg(QLatin1String(name)) << 80 << 100 << 9078;
    }
    void bitmapFiles()
    {
        QFETCH(QString, file);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, bytes);
        QFile bmp(Resources() + file);
        QVERIFY(bmp.open(QIODevice::ReadOnly));
        const QByteArray data = bmp.readAll();
        QCOMPARE(data.size(), bytes);
        QCOMPARE(data.left(2), QByteArray("BM"));
        // Fields are read at their fixed places in the BMP header: file size at 2, start of the
        // pixels at 10, info header size at 14, width at 18, height at 22, bits a pixel at 28,
        // compression at 30.
        QCOMPARE(Le32(data, 2), quint32(bytes));
        QCOMPARE(Le32(data, 10), quint32(14 + 40 + 1024)); // full colour table before the pixels
        QCOMPARE(Le32(data, 14), quint32(40));
        QCOMPARE(qint32(Le32(data, 18)), width);
        QCOMPARE(qint32(Le32(data, 22)), height); // positive: bottom-up rows
        QCOMPARE(Le16(data, 28), quint16(8));
        QCOMPARE(Le32(data, 30), quint32(0)); // uncompressed
        // Number of colours used; with 8 bits a pixel, 0 also means the full 256.
        QVERIFY(Le32(data, 46) == 0 || Le32(data, 46) == 256);

        QImage image;
        QVERIFY(image.loadFromData(data, "BMP"));
        QCOMPARE(image.size(), QSize(width, height));
    }

    void iconFiles()
    {
        QImage icon(Resources() + QStringLiteral("images/icon.png"));
        // A missing or unreadable file gives a null image of size 0 x 0, so this also checks that
        // the icon is there.
        QCOMPARE(icon.size(), QSize(32, 32));
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const QImage themed(Resources() + QStringLiteral("icons/hicolor/%1x%1/apps/korvantis.png").arg(size));
            QCOMPARE(themed.size(), QSize(size, size));
        }
        QVERIFY(QFileInfo(Resources() + QStringLiteral("icons/hicolor/scalable/apps/korvantis.svg")).isFile());
    }

    void storedPictures()
    {
        QCOMPARE(Store->objectName(), QStringLiteral("imgfrm"));
        QList<QImage> seen;
        for (int kind = 1; kind <= 17; ++kind) {
            const QPixmap picture = Store->CardPicture(kind);
            QCOMPARE(picture.size(), QSize(80, 100));
            // One common format, so that the comparisons are about pixels and not about how each
            // picture is stored.
            const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(!seen.contains(image), qPrintable(QStringLiteral("kind %1 repeats a picture").arg(kind)));
            seen << image;
            // The control of each kind holds the picture of its own file.
            const QImage file(Resources() + QStringLiteral("pictures/%1.bmp").arg(QLatin1String(CardFiles[kind - 1])));
            QCOMPARE(image, file.convertToFormat(QImage::Format_RGB32));
        }
        // Just outside both ends of 1 to 17 and far beyond: an unknown kind gives a null pixmap.
        for (const int kind : {-1, 0, 18, 100})
            QVERIFY(Store->CardPicture(kind).isNull());

        QCOMPARE(Store->Chara1Picture().size(), QSize(80, 100));
        QCOMPARE(Store->Chara2Picture().size(), QSize(80, 100));
        QVERIFY(Store->Chara1Picture().toImage() != Store->Chara2Picture().toImage());
        const QImage black = Store->BlackPicture().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(black.size(), QSize(80, 100));
        for (int y = 0; y < black.height(); ++y)
            for (int x = 0; x < black.width(); ++x)
                QCOMPARE(black.pixel(x, y), qRgb(0, 0, 0));

        // A caller that paints on its copy leaves the store's picture alone.
        QPixmap copy = Store->CardPicture(1);
        // QPixmap shares its data between copies until one is changed; fill() must detach this one
        // first.
        copy.fill(Qt::red);
        QVERIFY(Store->CardPicture(1).toImage() != copy.toImage());
    }

    void creationSwitchesMusicOn()
    {
        QVERIFY(Store->BgmEnabled);
        QVERIFY(!Store->LoopMusic);
        QVERIFY(Store->MusicFile.isEmpty());
        QCOMPARE(Store->tm->interval(), 50);
        QVERIFY(!Store->tm->isActive());
        QVERIFY(Record.Calls.isEmpty());
    }

    void musicOffBeforeTheGameThenOn()
    {
        Store->BgmEnabled = false;
        // With music off the request is still remembered, name and loop flag, without a call to
        // the player. ApplyBgmSetting() later starts the piece from these two fields.
        Store->PlayMusic(QStringLiteral("main.mid"), true);
        QVERIFY(Record.Calls.isEmpty());
        QCOMPARE(Store->MusicFile, QStringLiteral("main.mid"));
        QVERIFY(Store->LoopMusic);

        // Setting the flag alone starts nothing; ApplyBgmSetting() has to follow.
        Store->BgmEnabled = true;
        Store->ApplyBgmSetting();
        QCOMPARE(Record.Calls, QStringList({"Close", "Open main.mid", "Play"}));
        QCOMPARE(Record.Plays, 1);
        QVERIFY(Current->IsPlaying());
    }

    void musicOffDuringPlayStaysOff()
    {
        Store->PlayMusic(QStringLiteral("main.mid"), true);
        QVERIFY(Current->IsPlaying());
        Store->BgmEnabled = false;
        Store->ApplyBgmSetting();
        QVERIFY(!Current->IsPlaying());
        QCOMPARE(Record.Calls.mid(Record.Calls.size() - 2), QStringList({"Stop", "Close"}));
        // Stopping reports Aborted, which must not arm the loop timer; three of its intervals pass
        // without a new play.
        ProcessEventsFor(150);
        QVERIFY(!Store->tm->isActive());
        QCOMPARE(Record.Plays, 1);

        // Switching off again changes nothing; on again starts afresh.
        Store->ApplyBgmSetting();
        Store->BgmEnabled = true;
        Store->ApplyBgmSetting();
        // Counted as a play and not a resume, since the file was closed and opened again.
        QCOMPARE(Record.Plays, 2);
    }

    void secondGameRestartsThePiece()
    {
        Store->PlayMusic(QStringLiteral("main.mid"), true);
        // Clears only the list of calls. The counters run on, so the 2 below includes the first
        // play.
        Record.Calls.clear();
        Store->PlayMusic(QStringLiteral("main.mid"), true);
        QCOMPARE(Record.Calls, QStringList({"Stop", "Close", "Open main.mid", "Play"}));
        QCOMPARE(Record.Plays, 2);
        QCOMPARE(Record.Resumes, 0);
        ProcessEventsFor(100);
        QCOMPARE(Record.Plays, 2); // the stopped play did not set off the loop
    }

    void absentFileIsSilent()
    {
        QTemporaryDir empty;
        SetApplicationFolder(empty.path());
        Store->PlayMusic(QStringLiteral("main.mid"), true);
        QVERIFY(!Current->IsPlaying());
        QCOMPARE(Record.Plays, 0);
        QCOMPARE(Store->MusicFile, QStringLiteral("main.mid"));
        // The name was kept although the file could not be played, so there is something to try
        // again.
        Store->ApplyBgmSetting(); // tries again, silently
        QCOMPARE(Record.Plays, 0);
        ProcessEventsFor(100);
        QVERIFY(!Store->tm->isActive());

        Store->PlayMusic(QString(), true); // nothing to play at all
        QCOMPARE(Record.Plays, 0);
    }

    void outsizeFileIsNeverOpened_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("opened");
        QTest::newRow("16 MiB, the most a piece may have") << MaxMusicFileBytes << true;
        QTest::newRow("one byte more") << MaxMusicFileBytes + 1 << false;
        QTest::newRow("4 GiB") << (qint64(4) << 30) << false;
    }
    void outsizeFileIsNeverOpened()
    {
        QFETCH(qint64, bytes);
        QFETCH(bool, opened);
        QTemporaryDir folder;
        QFile huge(folder.filePath(QStringLiteral("main.mid")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.write("MThd") == 4);
        QVERIFY(huge.resize(bytes)); // sparse: costs no disk
        // The file must have its full size on disk before the store looks at it.
        huge.close();
        SetApplicationFolder(folder.path());
        Store->PlayMusic(QStringLiteral("main.mid"), true);
        // A file over the limit must be turned away before the player sees it, so even the attempt
        // to open it may not be logged.
        QCOMPARE(Record.Calls.contains(QStringLiteral("Open main.mid")), opened);
        QCOMPARE(Current->IsPlaying(), opened);
        QCOMPARE(Store->MusicFile, QStringLiteral("main.mid"));
    }

    void endOfPiece_data()
    {
        QTest::addColumn<bool>("loop");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<int>("playsAfter");
        QTest::newRow("looping, played to its end") << true << true << 2;
        QTest::newRow("not looping, played to its end") << false << true << 1;
        QTest::newRow("looping, stopped") << true << false << 1;
    }
    void endOfPiece()
    {
        QFETCH(bool, loop);
        QFETCH(bool, finished);
        QFETCH(int, playsAfter);
        Store->PlayMusic(QStringLiteral("main.mid"), loop);
        if (finished)
            Current->FinishPiece();
        else
            Current->Stop();
        // Delivers the queued Finished. Stop() has already reported Aborted by itself and needs no
        // event.
        QCoreApplication::processEvents();
        // The notification only arms the timer; the restart waits for it.
        QCOMPARE(Store->tm->isActive(), playsAfter == 2);
        QCOMPARE(Record.Plays, 1);
        // Wait for the timer itself, however long a busy machine delays it.
        QTRY_VERIFY_WITH_TIMEOUT(!Store->tm->isActive(), 30000);
        QCOMPARE(Record.Plays, playsAfter);
        QCOMPARE(Record.Resumes, 0); // a restart begins at the beginning
        QCOMPARE(Current->IsPlaying(), playsAfter == 2);
        QVERIFY(!Store->tm->isActive()); // once per end of piece
    }

    void loopGoesOnThroughSeveralEnds()
    {
        Store->PlayMusic(QStringLiteral("main.mid"), true);
        // The first play is already counted, so three ends bring the count to 2, 3 and 4. Going
        // past one repeat shows that the timer is armed anew each time.
        for (int round = 2; round <= 4; ++round) {
            Current->FinishPiece();
            QTRY_COMPARE_WITH_TIMEOUT(Record.Plays, round, 30000);
        }
    }

    void musicOffWhileWaitingToRestart()
    {
        Store->PlayMusic(QStringLiteral("main.mid"), true);
        Current->FinishPiece();
        QCoreApplication::processEvents();
        // Makes sure the restart is really pending; otherwise the test would pass without
        // switching off anything.
        QVERIFY(Store->tm->isActive());
        Store->BgmEnabled = false;
        Store->ApplyBgmSetting();
        ProcessEventsFor(150);
        QCOMPARE(Record.Plays, 1);
        QVERIFY(!Current->IsPlaying());
    }

    void musicOffAfterTheGameKeepsLooping()
    {
        // BGM switched off with no campaign: only the flag changes, so the
        // piece loops on, also through the next game's start.
        Store->PlayMusic(QStringLiteral("main.mid"), true);
        Store->BgmEnabled = false;
        Store->PlayMusic(QStringLiteral("main.mid"), true);
        QVERIFY(Current->IsPlaying());
        Current->FinishPiece();
        // A count of 2 comes from the loop alone: had the second PlayMusic() begun the piece
        // again, it would already stand at 3.
        QTRY_COMPARE_WITH_TIMEOUT(Record.Plays, 2, 30000);
        // During that game BGM on does nothing (it plays), off stops it.
        Store->BgmEnabled = true;
        Store->ApplyBgmSetting();
        QCOMPARE(Record.Plays, 2);
        Store->BgmEnabled = false;
        Store->ApplyBgmSetting();
        QVERIFY(!Current->IsPlaying());
    }

    void storeClosesThePlayerWhenDestroyed()
    {
        Store->PlayMusic(QStringLiteral("main.mid"), true);
        Record.Calls.clear();
        Store.reset();
        // Close alone, without a Stop before it. The piece is still playing, so closing reports
        // Aborted while the store is being destroyed, and the store must not act on it.
        QCOMPARE(Record.Calls, QStringList({"Close"}));
        ProcessEventsFor(100); // no notification reaches the dead store
    }

    void menuDrivesTheMusic()
    {
        // From here on the test uses the global imgfrm, so its own store and player go first.
        // cleanup() copes with the empty pointer.
        Store.reset();
        GameFixture game;
        // Drops whatever the fixture's set-up has recorded, so the checks below see only what the
        // menu causes.
        Record = {};
        auto* bgm = Child<QAction>(Form1, QStringLiteral("BGM1"));
        auto* newGame = Child<QAction>(Form1, QStringLiteral("S1"));
        QVERIFY(bgm->isChecked());
        QVERIFY(imgfrm->BgmEnabled);

        bgm->trigger(); // off before the first game: only the check mark
        QVERIFY(!imgfrm->BgmEnabled);
        QVERIFY(Record.Calls.isEmpty());

        ModalDriver driver;
        // Set up before the trigger, since the window is answered while the menu action is still
        // running.
        driver.Expect(ClickIn(QStringLiteral("TForm5"), QStringLiteral("Button1")));
        newGame->trigger();
        QCOMPARE(driver.Answered(), 1);
        // The game has begun with music off, so the player is left alone; the piece is only
        // remembered until BGM is switched on.
        QVERIFY(Record.Calls.isEmpty());

        bgm->trigger(); // on during the game: the piece starts
        QVERIFY(imgfrm->BgmEnabled);
        QCOMPARE(Record.Calls, QStringList({"Close", "Open main.mid", "Play"}));
        QVERIFY(Current->IsPlaying());

        bgm->trigger(); // and off again: it stops
        QVERIFY(!Current->IsPlaying());
        QCOMPARE(Record.Plays, 1);
    }

private:
    std::unique_ptr<Timgfrm> Store;
};

QTEST_MAIN(TestImgfrm)
#include "test_imgfrm.moc"
