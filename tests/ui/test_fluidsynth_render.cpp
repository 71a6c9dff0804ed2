// The FluidSynth player with its real synthesiser, pulled as a sound server
// would and with no copy of the piece: "main.mid" must be heard from its
// first second to its last, and its end reported on time, once.
#include "presentation/fluidsynthplayer.h"
#include "presentation/midilength.h"
#include "support/gamefixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <sys/resource.h>
#include <vector>

namespace {
QString MainMid() { return QStringLiteral(KORVANTIS_SOURCE_DIR "/resources/main.mid"); }

// Reads straight from the byte array without checking bounds, so the caller must know that four
// bytes (two for Be16) exist at this offset. The offset need not be aligned.
quint32 Be32(const QByteArray& d, qsizetype at) { return qFromBigEndian<quint32>(d.constData() + at); }
quint16 Be16(const QByteArray& d, qsizetype at) { return qFromBigEndian<quint16>(d.constData() + at); }

// Each byte carries seven bits of the number, most significant group first, and a set top bit
// means another byte follows. The bytes 0x81 0x48 give (1 << 7) | 0x48 = 200. The offset is left
// just past the last byte read, which the callers rely on to walk the track.
quint32 VarLen(const QByteArray& d, qsizetype& at)
{
    quint32 value = 0;
    quint8 byte = 0;
    do {
        byte = quint8(d[at++]);
        value = (value << 7) | (byte & 0x7f);
    } while (byte & 0x80);
    return value;
}

// Length in seconds of a Standard MIDI File, from its tempo map and its
// longest track.
double PieceSeconds(const QByteArray& d)
{
    // The header chunk takes 14 bytes, with the track count at offset 10 and the division at 12.
    // The division is used as ticks per quarter note.
    const int division = Be16(d, 12);
    const int trackCount = Be16(d, 10);
    // A tempo is microseconds per quarter note. The entry at tick 0 is the MIDI default of 120
    // beats a minute, so that ticks before the first tempo event have a length too.
    std::vector<std::pair<quint32, quint32>> tempos{{0, 500000}};
    quint32 endTick = 0;
    qsizetype at = 14;
    for (int t = 0; t < trackCount; ++t) {
        // A track starts with a four-byte tag and a four-byte length, and the length does not
        // count those eight bytes.
        const qsizetype end = at + 8 + Be32(d, at + 4);
        at += 8;
        quint32 tick = 0;
        // Kept from event to event because of running status: when the byte after the delta time
        // has its top bit clear, it is already data for the previous status and must not be
        // skipped.
        quint8 status = 0;
        while (at < end) {
            tick += VarLen(d, at);
            if (quint8(d[at]) & 0x80)
                status = quint8(d[at++]);
            if (status == 0xff) {
                const quint8 type = quint8(d[at++]);
                const quint32 length = VarLen(d, at);
                // The three data bytes form one big-endian number: 07 a1 20 is 500000, half a
                // second per quarter note. They are read without moving the offset, since the
                // length is added below for all meta events alike.
                if (type == 0x51)
                    tempos.push_back({tick, (quint32(quint8(d[at])) << 16) | (quint32(quint8(d[at + 1])) << 8)
                                                | quint8(d[at + 2])});
                at += length;
            } else if (status == 0xf0 || status == 0xf7) {
                // VarLen first moves the offset past the length bytes, then the length it returns
                // is added. This relies on the right side of += being evaluated before the left.
                at += VarLen(d, at);
            } else {
                // Program change and channel pressure carry one data byte, the other channel
                // messages two. A wrong count here would throw the reading of the rest of the
                // track out of step.
                const int high = status & 0xf0;
                at += (high == 0xc0 || high == 0xd0) ? 1 : 2;
            }
        }
        endTick = std::max(endTick, tick);
        at = end;
    }
    // Tempo events may stand in different tracks, so they are put into tick order before the
    // stretches between them are measured.
    std::sort(tempos.begin(), tempos.end());
    double seconds = 0;
    // Each tempo holds until the next one, the last until the end of the longest track. With a
    // division of 480, 960 ticks at 500000 add 960 / 480 * 0.5 = 1 second.
    for (std::size_t i = 0; i < tempos.size(); ++i) {
        const quint32 from = tempos[i].first;
        const quint32 to = i + 1 < tempos.size() ? tempos[i + 1].first : endTick;
        if (to > from)
            seconds += double(to - from) / division * tempos[i].second / 1e6;
    }
    return seconds;
}

// Pulled sound, interleaved stereo, and its loudness over a stretch as a
// root mean square, full scale being 1.
struct Pulled {
    int Rate = 44100;
    std::vector<float> Samples;

    double Rms(double from, double to) const
    {
        // The time is cut to whole frames before doubling, so a stretch begins on a left sample:
        // 0.5 s at 44100 Hz is frame 22050, index 44100. The end is clamped to what was pulled,
        // and an empty stretch counts as silence.
        const auto first = std::size_t(from * Rate) * 2;
        const auto last = std::min(Samples.size(), std::size_t(to * Rate) * 2);
        double sum = 0;
        for (std::size_t i = first; i < last; ++i)
            sum += double(Samples[i]) * Samples[i];
        return last > first ? std::sqrt(sum / double(last - first)) : 0;
    }
};
} // namespace

class TestFluidSynthRender : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        InitializeTestApplication();
        TFluidSynthPlayer::SetRepeatCopies(false); // the synthesiser itself, throughout
    }

    void rendersTheWholePieceAndReportsItsEnd()
    {
        if (TFluidSynthPlayer::SoundFontPath().isEmpty())
            QSKIP("no General MIDI soundfont installed");
        if (!fluid::Library())
            QSKIP("no FluidSynth library installed");
        QFile mid(MainMid());
        QVERIFY(mid.open(QIODevice::ReadOnly));
        const QByteArray midi = mid.readAll();
        QCOMPARE(midi.left(4), QByteArray("MThd"));
        // In a type 1 file the tracks sound together, which is why PieceSeconds may take the
        // longest track as the length of the piece.
        QCOMPARE(Be16(midi, 8), quint16(1)); // type 1
        const double piece = PieceSeconds(midi);
        QVERIFY2(piece >= 60 && piece <= 120, qPrintable(QString::number(piece)));
        // The player's own reading of the piece's length, which bounds its copy.
        QVERIFY(MidiSeconds(midi).has_value());
        QVERIFY2(std::abs(*MidiSeconds(midi) - piece) < 0.01, qPrintable(QString::number(*MidiSeconds(midi))));

        std::vector<double> ends;
        double lateRestart = 0;
        int aborted = 0;
        Pulled wav;
        {
            const auto pulled = TFluidSynthPlayer::Pulled();
            TFluidSynthPlayer& player = *pulled;
            const int rate = player.SampleRate();
            wav.Rate = rate;
            qint64 frames = 0;
            // One block is a twentieth of a second: 2205 frames, or 4410 floats, at 44100 Hz.
            std::vector<float> block(std::size_t(rate / 20) * 2);
            const auto pull = [&] {
                player.Pull(block.data(), rate / 20);
                wav.Samples.insert(wav.Samples.end(), block.begin(), block.end());
                frames += rate / 20;
            };
            // Ends are timed in pulled sound, not by the clock, so the result does not depend on
            // the machine's speed. The count moves in whole blocks, which makes a reported end
            // exact to about 0.05 s.
            player.SetCompletionHandler([&](TPlayCompletion c) {
                if (c == TPlayCompletion::Finished)
                    ends.push_back(double(frames) / rate);
                else
                    ++aborted;
            });
            const auto render = [&](double seconds) {
                // The target is fixed once at the start and reached in whole blocks. Events are
                // processed after each one, so that queued calls get their turn as they would in a
                // running program.
                for (const qint64 until = frames + qint64(seconds * rate); frames < until;) {
                    pull();
                    QCoreApplication::processEvents();
                }
            };
            const auto renderToEnd = [&] {
                const std::size_t before = ends.size();
                // The limit, ten seconds beyond the piece, lets a report that never comes fail the
                // count check that follows instead of looping for good.
                for (const qint64 limit = frames + qint64(piece + 10) * rate; ends.size() == before && frames < limit;) {
                    pull();
                    QCoreApplication::processEvents();
                }
            };

            QVERIFY(player.Open(MainMid()));
            QVERIFY(player.Play());
            QVERIFY(player.IsPlaying());
            renderToEnd();
            QCOMPARE(ends.size(), std::size_t(1));
            QVERIFY(!player.IsPlaying());
            render(0.05);
            QCOMPARE(ends.size(), std::size_t(1)); // the end is reported once

            // Played again at its end, the piece starts from its beginning
            // and ends again one piece later.
            QVERIFY(player.Play());
            QVERIFY(player.IsPlaying());
            renderToEnd();
            QCOMPARE(ends.size(), std::size_t(2));

            // Long after its end (the synthesiser has let it go) it restarts too.
            render(3);
            lateRestart = double(frames) / rate;
            QVERIFY(player.Play());
            // Must cover the stretch from 0.1 to 1.1 s after the restart, which is measured below.
            render(1.5);
            QVERIFY(player.IsPlaying());
            // Closing in the middle of playing must be reported as something other than Finished,
            // so it raises the aborted count and leaves the two ends alone.
            player.Close();
            QCOMPARE(aborted, 1);
            QCOMPARE(ends.size(), std::size_t(2));
        }
        const double tolerance = 0.15;
        QVERIFY2(std::abs(ends[0] - piece) < tolerance,
                 qPrintable(QStringLiteral("end reported at %1 s, piece lasts %2 s").arg(ends[0]).arg(piece)));
        // The extra 0.05 s is the block rendered between the first end and the second Play.
        QVERIFY2(std::abs(ends[1] - ends[0] - 0.05 - piece) < tolerance,
                 qPrintable(QStringLiteral("second end at %1 s").arg(ends[1])));

        const double whole = wav.Rms(0, piece), first = wav.Rms(0, 1), last = wav.Rms(piece - 1, piece);
        const double restart = wav.Rms(ends[0] + 0.1, ends[0] + 1.1);
        const double late = wav.Rms(lateRestart + 0.1, lateRestart + 1.1);
        // Measured from 2.5 s after the end, to let the last notes die away. The figure is only
        // logged.
        const double silence = wav.Rms(ends[1] + 2.5, lateRestart);
        qInfo("piece %.2f s, ends reported at %.2f and %.2f s; RMS whole %.4f, first second %.4f, last second %.4f, "
              "after restart %.4f, after late restart %.4f, idle %.4f",
              piece, ends[0], ends[1], whole, first, last, restart, late, silence);
        QVERIFY(whole > 0.02);
        QVERIFY(first > 0.01);
        QVERIFY(last > 0.01);
        QVERIFY(restart > 0.01);
        QVERIFY(late > 0.01);
    }

    void outsizeFileIsRefusedUnread()
    {
        if (TFluidSynthPlayer::SoundFontPath().isEmpty())
            QSKIP("no General MIDI soundfont installed");
        if (!fluid::Library())
            QSKIP("no FluidSynth library installed");
        QTemporaryDir dir;
        QFile huge(dir.filePath(QStringLiteral("main.mid")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QFile mid(MainMid());
        QVERIFY(mid.open(QIODevice::ReadOnly));
        huge.write(mid.readAll()); // a real piece, followed by a gigabyte of nothing
        QVERIFY(huge.resize(qint64(1) << 30));
        huge.close();

        const auto pulled = TFluidSynthPlayer::Pulled();
        TFluidSynthPlayer& player = *pulled;
        // Opening the real piece first brings the synthesiser's own memory into the peak taken
        // next, so that the growth measured belongs to the refused file alone.
        QVERIFY(player.Open(MainMid())); // the synthesiser is up, the limit is the file's
        player.Close();
        rusage before {};
        getrusage(RUSAGE_SELF, &before);
        QVERIFY(!player.Open(huge.fileName()));
        QVERIFY(!player.Play());
        QVERIFY(!player.IsPlaying());
        rusage after {};
        getrusage(RUSAGE_SELF, &after);
        // The peak resident size never falls, so even a buffer already freed would show. Linux
        // counts it in KiB, which makes the limit 16 MiB against a file of 1 GiB.
        QVERIFY2(after.ru_maxrss - before.ru_maxrss < 16 * 1024,
                 qPrintable(QStringLiteral("peak memory grew by %1 KiB").arg(after.ru_maxrss - before.ru_maxrss)));
    }

    void withoutSoundCardOpensQuicklyOrPlays()
    {
        // On a machine without sound the player gives up at once; with
        // sound it plays. Either way it returns, and closes cleanly.
        TFluidSynthPlayer player;
        QElapsedTimer timer;
        timer.start();
        const bool opened = player.Open(MainMid());
        qInfo("Open %s after %lld ms", opened ? "succeeded" : "failed", timer.elapsed());
        if (opened) {
            QVERIFY(player.Play());
            player.Close();
        }
        QVERIFY(!player.IsPlaying());
        // A missing file must be refused whether or not the earlier Open succeeded, and Play must
        // then find nothing to start.
        QVERIFY(!player.Open(QStringLiteral(KORVANTIS_SOURCE_DIR "/resources/no-such.mid")));
        QVERIFY(!player.Play());
    }
};

QTEST_MAIN(TestFluidSynthRender)
#include "test_fluidsynth_render.moc"
