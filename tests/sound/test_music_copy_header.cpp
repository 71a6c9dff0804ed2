// Hostile copies of the rendered music: a file whose header claims what the
// piece cannot be is refused before its samples are read, so that a crafted
// header never makes the game hold more than the piece needs. One run of
// the helper keeps a true copy; for each case the file is then changed and
// a second run reads it, refuses it, renders the piece anew and keeps the
// true copy again, within the memory a short piece needs.
#include "shortpiece.h"
#include "support/filebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <functional>
#include <sys/resource.h>

namespace {

// The header's fields: magic, version, header size, key, rate, flags, the
// frames in all and the frame at which the pass ends, and the checksum.
constexpr int RateAt = 48, FramesAt = 56, EndAt = 64;
constexpr int HeaderBytes = 80;
constexpr qint64 FrameBytes = 4;
// A short piece's player, its synthesiser and soundfont, and its copy
// need far less; a header believed would need hundreds of megabytes.
constexpr long MaxPeakKilobytes = 250 * 1024;

void Put32(QByteArray& bytes, int at, quint32 value) { std::memcpy(bytes.data() + at, &value, sizeof value); }
void Put64(QByteArray& bytes, int at, qint64 value) { std::memcpy(bytes.data() + at, &value, sizeof value); }

// A header claiming `frames` frames at `rate`, on a sparse file of the size
// that header implies.
struct Claim {
    quint32 Rate;
    qint64 Frames;
};

struct RunResult {
    int Renderings = -1;
    long PeakKilobytes = -1;
};

} // namespace

using Damage = std::function<QByteArray(QByteArray)>;
Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(Claim)

class TestMusicCopyHeader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(Folder.isValid());
        Piece = Folder.filePath(QStringLiteral("short.mid"));
        QFile midi(Piece);
        QVERIFY(midi.open(QIODevice::WriteOnly));
        QVERIFY(midi.write(ShortMidi()) > 0);
        midi.close();
        const RunResult first = Run();
        if (first.Renderings == -3)
            QSKIP("FluidSynth or a General MIDI soundfont is missing");
        QCOMPARE(first.Renderings, 1);
        Valid = FileBytes(CopyFile());
        QVERIFY(Valid.size() > HeaderBytes);
    }

    void hostileHeaderIsRefusedUnread_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<Claim>("claim"); // a zero rate: no claim
        const auto none = Claim{0, 0};
        const auto keep = [](QByteArray b) { return b; };
        QTest::newRow("bad magic") << Damage([](QByteArray b) { b[0] = 'X'; return b; }) << none;
        QTest::newRow("cut in the header") << Damage([](QByteArray b) { return b.left(40); }) << none;
        QTest::newRow("cut in the samples") << Damage([](QByteArray b) { return b.left(b.size() / 2); }) << none;
        QTest::newRow("a frame more than it says") << Damage([](QByteArray b) { return b + QByteArray(4, 0); }) << none;
        QTest::newRow("frames overflowing the size") << Damage([](QByteArray b) {
            Put64(b, FramesAt, qint64(1) << 61);
            return b;
        }) << none;
        QTest::newRow("negative frames") << Damage([](QByteArray b) {
            Put64(b, FramesAt, -64);
            return b;
        }) << none;
        QTest::newRow("end five seconds past the piece's") << Damage([](QByteArray b) {
            qint64 end;
            std::memcpy(&end, b.constData() + EndAt, sizeof end);
            Put64(b, EndAt, end + 5 * 44100);
            return b;
        }) << none;
        QTest::newRow("another rate, same size") << Damage([](QByteArray b) {
            Put32(b, RateAt, 22050);
            return b;
        }) << none;
        QTest::newRow("huge rate, an hour, sparse") << Damage(keep) << Claim{192000, qint64(192000) * 3600};
        QTest::newRow("an hour at the piece's rate, sparse") << Damage(keep) << Claim{44100, qint64(44100) * 3600};
        QTest::newRow("ten minutes at the piece's rate") << Damage(keep) << Claim{44100, qint64(44100) * 600};
    }
    void hostileHeaderIsRefusedUnread()
    {
        QFETCH(Damage, damage);
        QFETCH(Claim, claim);
        QByteArray bytes = damage(Valid);
        qint64 size = bytes.size();
        if (claim.Rate) {
            bytes = Valid.left(HeaderBytes);
            Put32(bytes, RateAt, claim.Rate);
            Put64(bytes, FramesAt, claim.Frames);
            Put64(bytes, EndAt, claim.Frames / 2);
            size = HeaderBytes + claim.Frames * FrameBytes;
        }
        QFile file(CopyFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
        QVERIFY(file.resize(size)); // the rest a hole: a sparse file
        file.close();

        const RunResult run = Run();
        QCOMPARE(run.Renderings, 1);
        QVERIFY2(run.PeakKilobytes > 0 && run.PeakKilobytes < MaxPeakKilobytes,
                 qPrintable(QStringLiteral("peak %1 kB").arg(run.PeakKilobytes)));
        QCOMPARE(FileBytes(CopyFile()), Valid);
    }

private:
    QString Copies() const { return Folder.filePath(QStringLiteral("copies")); }
    QString CopyFile() const { return QDir(Copies()).filePath(QStringLiteral("short.mid.rendered")); }

    // One run of the helper that plays the piece until its copy is ready
    // and keeps it. Its memory is capped, so that a header it believed
    // could not take the machine's.
    RunResult Run()
    {
        QProcess helper;
        helper.setChildProcessModifier([] {
            const rlim_t cap = rlim_t(3) << 30;
            const rlimit limit{cap, cap};
            setrlimit(RLIMIT_DATA, &limit);
        });
        helper.start(QStringLiteral(KORVANTIS_MUSIC_COPY_PLAYER), {Copies(), Piece, QStringLiteral("render")});
        RunResult result;
        if (!helper.waitForFinished(300000) || helper.exitStatus() != QProcess::NormalExit)
            return result;
        if (helper.exitCode() == 3) {
            result.Renderings = -3;
            return result;
        }
        const QList<QByteArray> words = helper.readAllStandardOutput().trimmed().split(' ');
        if (helper.exitCode() == 0 && words.size() == 4) {
            result.Renderings = words[1].toInt();
            result.PeakKilobytes = words[3].toLong();
        }
        return result;
    }

    QTemporaryDir Folder;
    QString Piece;
    QByteArray Valid;
};

QTEST_MAIN(TestMusicCopyHeader)
#include "test_music_copy_header.moc"
