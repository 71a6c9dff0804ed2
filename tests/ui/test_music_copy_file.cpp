// The music's rendered copy kept between runs: a run that finds it plays the
// piece from it at once, first pass included, as the synthesiser would; a
// damaged, foreign or outdated file is never played but rendered anew and
// replaced; a folder that cannot be written leaves the copy in memory.
#include "presentation/fluidsynthplayer.h"
#include "presentation/renderedpiece.h"
#include "shortpiece.h"
#include "support/filebytes.h"
#include "support/gamefixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {
QString MainMid() { return QStringLiteral(KORVANTIS_SOURCE_DIR "/resources/main.mid"); }

constexpr int Step = 64; // one synthesiser block per pull, as the helper pulls
constexpr float Lsb = 1.0f / 32767;

struct FirstPass {
    std::vector<float> Samples;
    long EndStep = -1;
};

// Pulls the playing piece until `ended` says its pass has finished, noting
// the pull that reported it.
FirstPass PullPass(TFluidSynthPlayer& player, const std::function<bool()>& ended, long seconds)
{
    FirstPass pass;
    std::vector<float> block(Step * 2);
    for (long step = 0; !ended() && step < seconds * 44100 / Step; ++step) {
        player.Pull(block.data(), Step);
        pass.Samples.insert(pass.Samples.end(), block.begin(), block.end());
        QCoreApplication::processEvents();
        if (ended())
            pass.EndStep = step;
    }
    return pass;
}

// The first pass as the synthesiser plays it, up to the pull that reports its end.
FirstPass LiveFirstPass(const QString& midi)
{
    TFluidSynthPlayer::SetRepeatCopies(false);
    auto player = TFluidSynthPlayer::Pulled();
    int finished = 0;
    player->SetCompletionHandler([&](TPlayCompletion c) { finished += c == TPlayCompletion::Finished; });
    FirstPass pass;
    if (player->Open(midi) && player->Play())
        pass = PullPass(*player, [&] { return finished > 0; }, 200);
    TFluidSynthPlayer::SetRepeatCopies(true);
    return pass;
}

float MaxDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    float most = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        most = std::max(most, std::fabs(a[i] - b[i]));
    return most;
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Plays the piece with copies kept in `folder` until its copy is ready; the
// player, going, waits for the copy to be kept.
void PlayUntilCopied(const QString& midi)
{
    auto player = TFluidSynthPlayer::Pulled();
    QVERIFY(player->Open(midi));
    QVERIFY(player->Play());
    QTRY_VERIFY_WITH_TIMEOUT(player->HasRepeatCopy(), 400000);
}

// The file's fields, as the damage table changes them.
constexpr int VersionAt = 8, KeyAt = 16, FramesAt = 56, EndAt = 64, HeaderBytes = 80;
} // namespace

class TestMusicCopyFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        InitializeTestApplication();
        if (TFluidSynthPlayer::SoundFontPath().isEmpty() || !fluid::Library())
            QSKIP("FluidSynth or a General MIDI soundfont is missing");
        QVERIFY(Folder.isValid());
        ShortPiece = Folder.filePath(QStringLiteral("short.mid"));
        QVERIFY(WriteAll(ShortPiece, ShortMidi()));
    }

    void cleanup() { TFluidSynthPlayer::SetCopyFolder(QString()); }
    void init() { TFluidSynthPlayer::SetKeptCopyWait(600000); } // a loaded machine

    // One run renders and keeps the copy; the next plays its first pass from
    // it without synthesising anything, the same as the synthesiser to one
    // 16-bit step, its end reported on the same pull; it leaves the file be.
    void keptCopyPlaysInTheNextRun()
    {
        QTemporaryDir copies;
        const QString file = QDir(copies.path()).filePath(QStringLiteral("main.mid.rendered"));
        QProcess render;
        render.start(QStringLiteral(KORVANTIS_MUSIC_COPY_PLAYER), {copies.path(), MainMid(), QStringLiteral("render")});
        QVERIFY(render.waitForFinished(1200000));
        QCOMPARE(render.exitCode(), 0);
        QVERIFY(render.readAllStandardOutput().startsWith("renderings 1 "));
        QVERIFY(QFileInfo(file).size() > 0);
        const QByteArray kept = FileBytes(file);

        QProcess play;
        const QString samples = QDir(copies.path()).filePath(QStringLiteral("samples.raw"));
        play.start(QStringLiteral(KORVANTIS_MUSIC_COPY_PLAYER),
                   {copies.path(), MainMid(), QStringLiteral("play"), samples});
        QVERIFY(play.waitForFinished(600000));
        QCOMPARE(play.exitCode(), 0);
        const QList<QByteArray> report = play.readAllStandardOutput().trimmed().split(' ');
        QCOMPARE(report.size(), 8);
        QCOMPARE(report[1], QByteArray("1")); // from the copy
        QCOMPARE(report[3], QByteArray("0")); // no frame synthesised
        QCOMPARE(report[5], QByteArray("0")); // no rendering
        QCOMPARE(FileBytes(file), kept);

        const FirstPass live = LiveFirstPass(MainMid());
        QVERIFY(live.EndStep > 44100 / Step);
        QCOMPARE(report[7].toLong(), live.EndStep);
        const QByteArray bytes = FileBytes(samples);
        std::vector<float> copied(std::size_t(bytes.size()) / sizeof(float));
        std::memcpy(copied.data(), bytes.constData(), copied.size() * sizeof(float));
        QCOMPARE(copied.size(), live.Samples.size());
        QVERIFY2(MaxDifference(live.Samples, copied) <= Lsb, qPrintable(QString::number(MaxDifference(live.Samples, copied))));
    }

    // Whatever is wrong with the file, the piece plays live, is rendered anew
    // and the file replaced by the same copy a first run keeps. Other files
    // in the folder stay as they are.
    void damagedCopyIsReplaced_data()
    {
        QTest::addColumn<std::function<QByteArray(QByteArray)>>("damage");
        const auto at = [](int offset, std::function<void(char*)> change) {
            return std::function<QByteArray(QByteArray)>([offset, change](QByteArray bytes) {
                change(bytes.data() + offset);
                return bytes;
            });
        };
        const auto addFrames = [](int offset, qint64 frames) {
            return [offset, frames](QByteArray bytes) {
                qint64 value;
                std::memcpy(&value, bytes.constData() + offset, 8);
                value += frames;
                std::memcpy(bytes.data() + offset, &value, 8);
                return bytes;
            };
        };
        using Damage = std::function<QByteArray(QByteArray)>;
        QTest::newRow("empty") << Damage([](QByteArray) { return QByteArray(); });
        QTest::newRow("cut in the header") << Damage([](QByteArray b) { return b.left(40); });
        QTest::newRow("cut in the samples") << Damage([](QByteArray b) { return b.left(b.size() / 2); });
        QTest::newRow("one frame short") << Damage([](QByteArray b) { return b.left(b.size() - 4); });
        QTest::newRow("magic") << at(0, [](char* p) { p[0] = 'X'; });
        QTest::newRow("version") << at(VersionAt, [](char* p) { ++p[0]; });
        QTest::newRow("key") << at(KeyAt + 5, [](char* p) { p[0] = char(p[0] ^ 1); });
        QTest::newRow("checksum") << at(HeaderBytes + 3000, [](char* p) { p[0] = char(p[0] ^ 0x10); });
        QTest::newRow("samples beyond the file") << Damage(addFrames(FramesAt, 4410));
        QTest::newRow("end moved by a block") << Damage(addFrames(EndAt, 64));
    }
    void damagedCopyIsReplaced()
    {
        QFETCH(std::function<QByteArray(QByteArray)>, damage);
        TFluidSynthPlayer::SetCopyFolder(CopiesFolder());
        const QString file = TFluidSynthPlayer::CopyFile(ShortPiece);
        QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(CopiesFolder()).absoluteFilePath());
        if (Valid.isEmpty()) {
            PlayUntilCopied(ShortPiece);
            Valid = FileBytes(file);
            QVERIFY(Valid.size() > HeaderBytes);
            QVERIFY(WriteAll(QDir(CopiesFolder()).filePath(QStringLiteral("notes.txt")), "mine"));
            QVERIFY(WriteAll(file + QStringLiteral(".old"), "older"));
        }
        QVERIFY(WriteAll(file, damage(Valid)));
        const int renderings = TRenderedPiece::Renderings();
        {
            auto player = TFluidSynthPlayer::Pulled();
            QVERIFY(player->Open(ShortPiece));
            QTRY_VERIFY_WITH_TIMEOUT(player->HasRepeatCopy(), 300000);
        }
        QCOMPARE(TRenderedPiece::Renderings(), renderings + 1);
        QCOMPARE(QCryptographicHash::hash(FileBytes(file), QCryptographicHash::Sha256),
                 QCryptographicHash::hash(Valid, QCryptographicHash::Sha256));
        // The file replaced is read by the next player, which renders nothing.
        auto player = TFluidSynthPlayer::Pulled();
        QVERIFY(player->Open(ShortPiece));
        QVERIFY(player->Play());
        QVERIFY(player->PlaysFromCopy());
        QCOMPARE(TRenderedPiece::Renderings(), renderings + 1);
        QCOMPARE(QDir(CopiesFolder()).entryList(QDir::Files).size(), 3);
        QCOMPARE(FileBytes(QDir(CopiesFolder()).filePath(QStringLiteral("notes.txt"))), QByteArray("mine"));
        QCOMPARE(FileBytes(file + QStringLiteral(".old")), QByteArray("older"));
    }

    // The short piece's first pass from a kept copy is the synthesiser's, up
    // to the pull that reports its end.
    void keptFirstPassIsLive()
    {
        TFluidSynthPlayer::SetCopyFolder(CopiesFolder());
        if (!QFileInfo::exists(TFluidSynthPlayer::CopyFile(ShortPiece)))
            PlayUntilCopied(ShortPiece);
        auto player = TFluidSynthPlayer::Pulled();
        int finished = 0;
        player->SetCompletionHandler([&](TPlayCompletion c) { finished += c == TPlayCompletion::Finished; });
        QVERIFY(player->Open(ShortPiece));
        QVERIFY(player->Play());
        QVERIFY(player->PlaysFromCopy());
        const FirstPass copied = PullPass(*player, [&] { return finished > 0; }, 60);
        QCOMPARE(player->SynthesisedFrames(), 0);
        const FirstPass live = LiveFirstPass(ShortPiece);
        QVERIFY(live.EndStep > 0);
        QCOMPARE(copied.EndStep, live.EndStep);
        QCOMPARE(copied.Samples.size(), live.Samples.size());
        QVERIFY(MaxDifference(live.Samples, copied.Samples) <= Lsb);
    }

    // The game plays as soon as it opens: the play waits for the kept copy
    // being read and starts the piece from it; nothing is synthesised.
    void playStartsOnTheKeptCopy()
    {
        TFluidSynthPlayer::SetCopyFolder(CopiesFolder());
        if (!QFileInfo::exists(TFluidSynthPlayer::CopyFile(ShortPiece)))
            PlayUntilCopied(ShortPiece);
        auto player = TFluidSynthPlayer::Pulled();
        QVERIFY(player->Open(ShortPiece));
        QVERIFY(player->Play());
        QVERIFY(player->PlaysFromCopy());
        std::vector<float> block(Step * 2);
        for (int i = 0; i < 100; ++i)
            player->Pull(block.data(), Step);
        QVERIFY(MaxDifference(block, std::vector<float>(block.size(), 0.0f)) > 0);
        QCOMPARE(player->SynthesisedFrames(), 0);
    }

    // Where nothing can be kept (the folder's place holds a file, or the
    // copy's place a folder), the piece plays on and its copy serves this run.
    void unwritableFolderKeepsTheCopyInMemory_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::newRow("folder is a file") << QStringLiteral("folder");
        QTest::newRow("file is a folder") << QStringLiteral("file");
    }
    void unwritableFolderKeepsTheCopyInMemory()
    {
        QFETCH(QString, blocked);
        QTemporaryDir root;
        const QString folder = QDir(root.path()).filePath(QStringLiteral("music"));
        if (blocked == QLatin1String("folder"))
            QVERIFY(WriteAll(folder, "not a folder"));
        TFluidSynthPlayer::SetCopyFolder(folder);
        const QString file = TFluidSynthPlayer::CopyFile(ShortPiece);
        if (blocked == QLatin1String("file"))
            QVERIFY(QDir().mkpath(file));
        auto player = TFluidSynthPlayer::Pulled();
        QVERIFY(player->Open(ShortPiece));
        QVERIFY(player->Play());
        QTRY_VERIFY_WITH_TIMEOUT(player->HasRepeatCopy(), 400000);
        player->Close();
        QVERIFY(player->Open(ShortPiece));
        QVERIFY(player->Play());
        QVERIFY(player->PlaysFromCopy());
        player.reset();
        QCOMPARE(FileBytes(blocked == QLatin1String("folder") ? folder : file),
                 blocked == QLatin1String("folder") ? QByteArray("not a folder") : QByteArray());
        QCOMPARE(QFileInfo(file).isDir(), blocked == QLatin1String("file"));
        QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
    }

private:
    QString CopiesFolder() const { return Folder.filePath(QStringLiteral("copies")); }

    QTemporaryDir Folder;
    QString ShortPiece;
    QByteArray Valid;
};

QTEST_MAIN(TestMusicCopyFile)
#include "test_music_copy_file.moc"
