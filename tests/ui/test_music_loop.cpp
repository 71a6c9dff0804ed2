// The repeated piece: a first run plays its first pass through the
// synthesiser and every later pass from the copy rendered meanwhile, the
// synthesiser ringing out under the copy and then resting; a pass from the
// copy starts with the ring of the pass before under it, nothing cut and no
// gap; without a copy the synthesiser goes on; stops, plays, closes and
// reopenings behave as live. On a short piece, pulled as a server would.
#include "presentation/fluidsynthplayer.h"
#include "presentation/renderedpiece.h"
#include "shortpiece.h"
#include "support/filebytes.h"
#include "support/gamefixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
constexpr int Step = 64;            // one synthesiser block a pull
constexpr long RestartFrames = 2240; // the game restarts about 50 ms after the end
constexpr float Lsb = 1.0f / 32767;

double Energy(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from * 2; i < std::min(to * 2, samples.size()); ++i)
        sum += double(samples[i]) * samples[i];
    return sum;
}

// The longest run of frames below a 16-bit step in both channels.
long LongestSilence(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    long longest = 0, run = 0;
    for (std::size_t f = from; f < std::min(to, samples.size() / 2); ++f) {
        run = std::fabs(samples[2 * f]) < Lsb && std::fabs(samples[2 * f + 1]) < Lsb ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Plays the piece as the game loops it: each pass pulled to its reported
// end, RestartFrames more, and played again.
struct Loop {
    std::vector<float> Out;
    std::vector<long> Ends;     // frame after the pull that reported each end
    std::vector<long> Restarts; // frame at which each later pass started
    std::vector<bool> FromCopy; // per pass
    std::vector<long> Synthesised; // synthesised frames at each end
};

Loop PlayPasses(TFluidSynthPlayer& player, int passes, bool awaitCopy)
{
    Loop loop;
    int finished = 0;
    player.SetCompletionHandler([&](TPlayCompletion c) { finished += c == TPlayCompletion::Finished; });
    std::vector<float> block(Step * 2);
    const auto pull = [&] {
        player.Pull(block.data(), Step);
        loop.Out.insert(loop.Out.end(), block.begin(), block.end());
        QCoreApplication::processEvents();
    };
    if (!player.Play())
        return loop;
    loop.FromCopy.push_back(player.PlaysFromCopy());
    for (int pass = 1; pass <= passes; ++pass) {
        while (finished < pass && loop.Out.size() < 60UL * 44100 * 2)
            pull();
        loop.Ends.push_back(long(loop.Out.size() / 2));
        loop.Synthesised.push_back(long(player.SynthesisedFrames()));
        for (long done = 0; done < RestartFrames; done += Step)
            pull();
        // The output holds still while the test waits for the copy.
        for (QElapsedTimer waited; awaitCopy && !player.HasRepeatCopy() && (waited.isValid() || (waited.start(), true))
                                   && waited.elapsed() < 300000;)
            QTest::qWait(10);
        if (pass == passes || !player.Play())
            break;
        loop.Restarts.push_back(long(loop.Out.size() / 2));
        loop.FromCopy.push_back(player.PlaysFromCopy());
    }
    for (int i = 0; i < 44100 / Step; ++i)
        pull();
    return loop;
}
} // namespace

class TestMusicLoop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        InitializeTestApplication();
        if (TFluidSynthPlayer::SoundFontPath().isEmpty() || !fluid::Library())
            QSKIP("FluidSynth or a General MIDI soundfont is missing");
        QVERIFY(Folder.isValid());
        Piece = Folder.filePath(QStringLiteral("short.mid"));
        QFile midi(Piece);
        QVERIFY(midi.open(QIODevice::WriteOnly) && midi.write(ShortMidi()) > 0);
        midi.close();
        TFluidSynthPlayer::SetCopyFolder(Folder.filePath(QStringLiteral("copies")));
        TFluidSynthPlayer::SetKeptCopyWait(600000); // a loaded machine
    }

    void copyMixesScaledAndBounded()
    {
        std::vector<float> samples(2 * 140000);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = float(int(i % 2001) - 1000) / 2000.0f;
        const auto piece = TRenderedPiece::FromSamples(samples, 100000);
        QVERIFY(piece);
        QCOMPARE(piece->Frames(), 140000);
        QCOMPARE(piece->EndFrame(), 100000);
        struct Case {
            long From;
            int Frames;
            float Scale;
        };
        for (const Case c : {Case{0, 1000, 1.0f}, Case{65530, 20, 0.25f}, Case{-10, 30, 1.58f}, Case{139990, 40, 1.0f},
                             Case{150000, 10, 1.0f}}) {
            std::vector<float> out(std::size_t(c.Frames) * 2, 0.5f);
            piece->MixInto(out.data(), c.From, c.Frames, c.Scale);
            for (int i = 0; i < c.Frames * 2; ++i) {
                const long frame = c.From + i / 2;
                const float expected
                    = 0.5f + (frame >= 0 && frame < 140000 ? samples[std::size_t(frame) * 2 + i % 2] * c.Scale : 0.0f);
                QVERIFY2(std::fabs(out[std::size_t(i)] - expected) <= Lsb * c.Scale,
                         qPrintable(QStringLiteral("frame %1").arg(frame)));
            }
        }
        // Beyond full scale a piece is refused rather than clipped.
        QVERIFY(!TRenderedPiece::FromSamples({0.5f, 1.2f}, 0));
    }

    // A first run: the first pass is synthesised; the copy, ready by then,
    // plays the later ones while the synthesiser only rings out. From the
    // first sound on nothing falls silent, and every end comes a pass after
    // its start.
    void firstRunLoopsOntoTheCopy()
    {
        QFile::remove(TFluidSynthPlayer::CopyFile(Piece));
        const auto player = TFluidSynthPlayer::Pulled();
        QVERIFY(player->Open(Piece));
        const Loop loop = PlayPasses(*player, 3, true);
        QCOMPARE(loop.Ends.size(), std::size_t(3));
        QCOMPARE(loop.FromCopy, (std::vector<bool>{false, true, true}));
        const long pass = loop.Ends[0];
        for (std::size_t i = 1; i < loop.Ends.size(); ++i)
            QCOMPARE(loop.Ends[i] - loop.Restarts[i - 1], pass);
        QVERIFY(loop.Synthesised[0] >= pass - Step);
        // Once its ring is over, the synthesiser rests.
        QCOMPARE(long(player->SynthesisedFrames()), loop.Synthesised[2]);
        std::size_t onset = 0;
        while (onset < loop.Out.size() / 2 && Energy(loop.Out, onset, onset + 1) == 0)
            ++onset;
        // The test itself may wait for the copy between the first two passes.
        for (const auto& [from, to] : {std::pair{long(onset), loop.Ends[0]}, std::pair{loop.Restarts[0], loop.Ends[2]}}) {
            const long silence = LongestSilence(loop.Out, std::size_t(from), std::size_t(to));
            QVERIFY2(silence < 441, qPrintable(QStringLiteral("%1 silent frames in a row").arg(silence)));
        }
    }

    // From a kept copy every pass is the copy, and the pass before rings on
    // under the next one: the sound is exactly the copy's, twice, overlapping.
    void keptCopyLoopsWithItsRing()
    {
        const QString kept = TFluidSynthPlayer::CopyFile(Piece);
        if (!QFile::exists(kept)) {
            const auto first = TFluidSynthPlayer::Pulled();
            QVERIFY(first->Open(Piece));
            QTRY_VERIFY_WITH_TIMEOUT(first->HasRepeatCopy(), 300000);
        }
        const QByteArray file = FileBytes(kept);
        constexpr int HeaderBytes = 80;
        QVERIFY(file.size() > HeaderBytes);
        std::vector<std::int16_t> copy(std::size_t(file.size() - HeaderBytes) / 2);
        std::memcpy(copy.data(), file.constData() + HeaderBytes, copy.size() * 2);
        const auto at = [&](long frame, int channel) {
            return frame >= 0 && std::size_t(frame) * 2 < copy.size() ? copy[std::size_t(frame) * 2 + channel] / 32767.0f : 0.0f;
        };

        const auto player = TFluidSynthPlayer::Pulled();
        QVERIFY(player->Open(Piece));
        const Loop loop = PlayPasses(*player, 2, false);
        QCOMPARE(loop.FromCopy, (std::vector<bool>{true, true}));
        QCOMPARE(player->SynthesisedFrames(), 0);
        QVERIFY(loop.Restarts[0] - loop.Ends[0] < RestartFrames + Step);
        // The ring is still heard when the next pass starts.
        QVERIFY(Energy(loop.Out, std::size_t(loop.Restarts[0]) - 64, std::size_t(loop.Restarts[0])) > 0);
        float most = 0;
        for (long frame = 0; frame < long(loop.Out.size() / 2); ++frame)
            for (int channel = 0; channel < 2; ++channel) {
                const float expected = at(frame, channel) + at(frame - loop.Restarts[0], channel);
                most = std::max(most, std::fabs(loop.Out[std::size_t(frame) * 2 + channel] - expected));
            }
        QVERIFY2(most <= 2 * Lsb, qPrintable(QString::number(most)));
    }

    void withoutCopyTheSynthesiserPlaysOn()
    {
        TFluidSynthPlayer::SetRepeatCopies(false);
        const auto player = TFluidSynthPlayer::Pulled();
        QVERIFY(player->Open(Piece));
        const Loop loop = PlayPasses(*player, 2, false);
        TFluidSynthPlayer::SetRepeatCopies(true);
        QVERIFY(!player->HasRepeatCopy());
        QCOMPARE(loop.FromCopy, (std::vector<bool>{false, false}));
        QCOMPARE(loop.Ends.size(), std::size_t(2));
        QVERIFY(loop.Synthesised[1] > loop.Synthesised[0] + (loop.Ends[1] - loop.Restarts[0]) / 2);
        QVERIFY(Energy(loop.Out, std::size_t(loop.Restarts[0]), std::size_t(loop.Ends[1])) > 0);
    }

    // Stop, play, close and a reopening while the copy plays.
    void stopPlayCloseOnTheCopy()
    {
        const auto player = TFluidSynthPlayer::Pulled();
        std::vector<TPlayCompletion> completions;
        player->SetCompletionHandler([&](TPlayCompletion c) { completions.push_back(c); });
        QVERIFY(player->Open(Piece));
        QTRY_VERIFY_WITH_TIMEOUT(player->HasRepeatCopy(), 300000);
        QVERIFY(player->Play());
        QVERIFY(player->PlaysFromCopy());
        std::vector<float> block(441 * 2);
        const auto pull = [&](int times) {
            double energy = 0;
            for (int i = 0; i < times; ++i) {
                player->Pull(block.data(), 441);
                energy += Energy(block, 0, 441);
                QCoreApplication::processEvents();
            }
            return energy;
        };
        QVERIFY(pull(20) > 0);
        player->Stop();
        QCOMPARE(completions, std::vector<TPlayCompletion>{TPlayCompletion::Aborted});
        QVERIFY(!player->IsPlaying());
        QCOMPARE(pull(3), 0.0);
        QVERIFY(player->Play());
        QVERIFY(player->IsPlaying());
        QVERIFY(pull(3) > 0);
        while (completions.size() < 2)
            pull(1);
        QCOMPARE(completions.back(), TPlayCompletion::Finished);
        QVERIFY(!player->IsPlaying());
        QVERIFY(player->Play());
        QVERIFY(player->IsPlaying());
        QVERIFY(pull(3) > 0);
        player->Close();
        QVERIFY(!player->IsPlaying());
        QCOMPARE(pull(3), 0.0);
        QCOMPARE(completions.back(), TPlayCompletion::Aborted);
        // Reopened (the music turned off and on), the piece plays from its copy.
        QVERIFY(player->Open(Piece));
        QVERIFY(player->HasRepeatCopy());
        QVERIFY(player->Play());
        QVERIFY(player->PlaysFromCopy());
        QVERIFY(pull(5) > 0);
        QCOMPARE(player->SynthesisedFrames(), 0);
        // Another file, even with the same notes, needs a copy of its own.
        const QString other = Folder.filePath(QStringLiteral("other.mid"));
        QVERIFY(QFile::copy(Piece, other));
        QVERIFY(player->Open(other));
        QVERIFY(!player->HasRepeatCopy());
        QVERIFY(player->Play());
        QVERIFY(!player->PlaysFromCopy());
        QVERIFY(pull(5) > 0);
        player->Close();
    }

private:
    QTemporaryDir Folder;
    QString Piece;
};

QTEST_MAIN(TestMusicLoop)
#include "test_music_loop.moc"
