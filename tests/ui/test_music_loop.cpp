// The repeated piece played from its rendered copy: the copy's later pass
// must be what the synthesiser itself plays after the game's rewind, at any
// loudness, its end reported at the same frame; without a copy the
// synthesiser goes on; stops, plays, closes and reopenings behave as live.
#include "presentation/copyjoin.h"
#include "presentation/fluidsynthplayer.h"
#include "presentation/renderedpiece.h"
#include "support/gamefixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <vector>

namespace {
QString MainMid() { return QStringLiteral(KORVANTIS_SOURCE_DIR "/resources/main.mid"); }

constexpr int Step = 64; // one synthesiser block per pull: the end and the rewind fall on known frames
constexpr float Lsb = 1.0f / 32767;

struct Run {
    std::vector<float> FirstPass; // the first seconds
    std::vector<float> Replay;    // from the rewind on
    long ReplayEndStep = -1;      // the pull after which the replay's end was reported
    bool UsedCopy = false;
};

// Pulls frames as a sound server would until the first pass's end is
// reported, `delay` frames more, then plays again as the game does and
// pulls `replayFrames` more. With copies only from the replay on, no copy
// has been rendered when it comes.
enum class Copies { Never, Always, FromReplay };
Run PlayTwice(Copies copying, int delay, long replayFrames, double gain)
{
    const bool copies = copying == Copies::Always;
    const bool waitForCopy = copies;
    TFluidSynthPlayer::SetRepeatCopies(copies);
    auto player = TFluidSynthPlayer::Pulled();
    int finished = 0;
    player->SetCompletionHandler([&](TPlayCompletion c) { finished += c == TPlayCompletion::Finished; });
    Run run;
    if (!player->Open(MainMid()) || !player->Play())
        return run;
    if (copies && waitForCopy)
        [&] { QTRY_VERIFY_WITH_TIMEOUT(player->HasRepeatCopy(), 400000); }();
    player->SetGain(gain);
    std::vector<float> block(Step * 2);
    for (long step = 0; finished == 0 && step < 200 * 44100 / Step; ++step) {
        player->Pull(block.data(), Step);
        if (run.FirstPass.size() < 10 * 44100 * 2)
            run.FirstPass.insert(run.FirstPass.end(), block.begin(), block.end());
        QCoreApplication::processEvents();
    }
    for (int done = Step; done < delay; done += Step)
        player->Pull(block.data(), Step);
    TFluidSynthPlayer::SetRepeatCopies(copying != Copies::Never);
    if (!player->Play())
        return run;
    run.UsedCopy = player->HasRepeatCopy();
    run.Replay.resize(std::size_t((replayFrames + Step - 1) / Step * Step) * 2);
    for (long step = 0; step * Step < replayFrames; ++step) {
        player->Pull(run.Replay.data() + step * Step * 2, Step);
        QCoreApplication::processEvents();
        if (finished == 2 && run.ReplayEndStep < 0)
            run.ReplayEndStep = step;
    }
    player->Close();
    TFluidSynthPlayer::SetRepeatCopies(true);
    return run;
}

struct FirstPass {
    std::vector<float> Samples;
    long EndStep = -1;        // the pull after which the end was reported
    long JoinedFrame = -1;    // frames pulled when the copy took over
    long SynthesisedAtJoin = -1;
    long Synthesised = 0;
};

// The first pass pulled as a sound server would, which fills its buffer
// before the play; with copies, the copy is awaited a few seconds in, so
// that it comes while the pass plays live.
FirstPass PlayFirstPass(bool copies, double gain)
{
    TFluidSynthPlayer::SetRepeatCopies(copies);
    auto player = TFluidSynthPlayer::Pulled();
    int finished = 0;
    player->SetCompletionHandler([&](TPlayCompletion c) { finished += c == TPlayCompletion::Finished; });
    FirstPass pass;
    player->SetGain(gain);
    std::vector<float> block(Step * 2);
    if (!player->Open(MainMid()))
        return pass;
    for (int done = 0; done < 8820; done += Step)
        player->Pull(block.data(), Step);
    if (!player->Play())
        return pass;
    for (long step = 0; finished == 0 && step < 200L * 44100 / Step; ++step) {
        if (copies && step == 3L * 44100 / Step)
            [&] { QTRY_VERIFY_WITH_TIMEOUT(player->HasRepeatCopy(), 400000); }();
        player->Pull(block.data(), Step);
        pass.Samples.insert(pass.Samples.end(), block.begin(), block.end());
        if (player->PlaysFromCopy() && pass.JoinedFrame < 0) {
            pass.JoinedFrame = (step + 1) * Step;
            pass.SynthesisedAtJoin = long(player->SynthesisedFrames());
        }
        QCoreApplication::processEvents();
        if (finished)
            pass.EndStep = step;
    }
    pass.Synthesised = long(player->SynthesisedFrames());
    player->Close();
    TFluidSynthPlayer::SetRepeatCopies(true);
    return pass;
}

double Sdr(const std::vector<float>& reference, const std::vector<float>& other)
{
    double signal = 0, difference = 0;
    for (std::size_t i = 0; i < std::min(reference.size(), other.size()); ++i) {
        signal += double(reference[i]) * reference[i];
        difference += (double(reference[i]) - other[i]) * (double(reference[i]) - other[i]);
    }
    return difference == 0 ? INFINITY : 10 * std::log10(signal / difference);
}

float MaxDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    float most = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        most = std::max(most, std::fabs(a[i] - b[i]));
    return most;
}

// The loudness steps the copy is held to, and how close it must come: to
// 16-bit rounding at its own gain (a minimum SDR of 0), else to that SDR.
void AddGainRows()
{
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("minimumSdr");
    QTest::newRow("reference gain") << 0.5 << 0.0;
    QTest::newRow("quietest step") << 0.125 << 40.0;
    QTest::newRow("loudest step") << 0.79 << 40.0;
}

// Empty when `other` comes as close to `reference` as the row asks; else how far it is.
QString Unlike(const std::vector<float>& reference, const std::vector<float>& other, double minimumSdr)
{
    if (minimumSdr == 0) {
        const float most = MaxDifference(reference, other);
        return most <= Lsb ? QString() : QStringLiteral("a sample differs by %1").arg(double(most));
    }
    const double sdr = Sdr(reference, other);
    return sdr >= minimumSdr ? QString() : QStringLiteral("SDR %1 dB").arg(sdr);
}

double Energy(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from * 2; i < std::min(to * 2, samples.size()); ++i)
        sum += double(samples[i]) * samples[i];
    return sum;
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
        // Copies live in memory only: each player here renders its own, at
        // its share of a loaded machine rather than at the lowest priority.
        TFluidSynthPlayer::SetCopyFolder(QString());
        TFluidSynthPlayer::SetCopyRenderingYields(false);
    }

    void copyMixesScaledAndBounded()
    {
        // Three chunks' worth, so that reads cross chunk boundaries.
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
        for (const Case c : {Case{0, 1000, 1.0f}, Case{65530, 20, 0.25f}, Case{131070, 2000, 1.58f},
                             Case{-10, 30, 1.0f}, Case{139990, 40, 1.0f}, Case{150000, 10, 1.0f}}) {
            std::vector<float> out(std::size_t(c.Frames) * 2, 0.5f);
            piece->MixInto(TRenderedPiece::Pass::Later, out.data(), c.From, c.Frames, c.Scale);
            for (int f = 0; f < c.Frames; ++f)
                for (int ch = 0; ch < 2; ++ch) {
                    const long frame = c.From + f;
                    const float expected
                        = 0.5f + (frame >= 0 && frame < 140000 ? samples[std::size_t(frame) * 2 + ch] * c.Scale : 0.0f);
                    QVERIFY2(std::fabs(out[std::size_t(f) * 2 + ch] - expected) <= Lsb * c.Scale,
                             qPrintable(QStringLiteral("frame %1").arg(frame)));
                }
        }
        // Beyond full scale a piece is refused rather than clipped.
        QVERIFY(!TRenderedPiece::FromSamples({0.5f, 1.2f}, 0));
    }

    // Where live output lies in the copy around it: found to the frame when
    // it is the same sound, at any offset in range, through 16-bit rounding
    // or a little noise; not for silence, another sound or much noise.
    void copyJoinFindsTheLiveFrames()
    {
        constexpr int Frames = TCopyJoin::WindowFrames;
        constexpr int Shift = 3000;
        // A few notes' worth of partials and a little hiss: nothing repeats within the range.
        std::vector<float> around(std::size_t(Frames + 2 * Shift) * 2);
        unsigned noise = 12345;
        for (std::size_t i = 0; i < around.size(); ++i) {
            noise = noise * 1103515245u + 12345u;
            const double t = double(i / 2) / 44100;
            const double w = 2 * 3.14159265;
            around[i] = float(0.2 * std::sin(w * 220 * t + double(i % 2)) + 0.1 * std::sin(w * 331 * t)
                              + 0.05 * std::sin(w * 1234 * t * (1 + t)) + 0.01 * (double(noise >> 16) / 65536 - 0.5));
        }
        enum class Live { Same, Rounded, LittleNoise, MuchNoise, Silent, Other };
        struct Case {
            const char* Name;
            int Offset;
            Live What;
            bool Found;
        };
        const Case cases[] = {{"in place", 0, Live::Same, true},          {"earlier", -2790, Live::Same, true},
                              {"later", 37, Live::Same, true},            {"at the edge", Shift, Live::Same, true},
                              {"rounded to 16 bits", -64, Live::Rounded, true},
                              {"with noise at -40 dB", 5, Live::LittleNoise, true},
                              {"with noise at -20 dB", 5, Live::MuchNoise, false},
                              {"silence", 0, Live::Silent, false},         {"another sound", 0, Live::Other, false}};
        for (const Case& c : cases) {
            std::vector<float> live(std::size_t(Frames) * 2);
            for (std::size_t i = 0; i < live.size(); ++i) {
                noise = noise * 1103515245u + 12345u;
                const float hiss = float(double(noise >> 16) / 65536 - 0.5);
                const float same = around[std::size_t(Shift + c.Offset) * 2 + i];
                switch (c.What) {
                case Live::Same: live[i] = same; break;
                case Live::Rounded: live[i] = std::round(same * 32767) / 32767; break;
                case Live::LittleNoise: live[i] = same + 0.0035f * hiss; break;
                case Live::MuchNoise: live[i] = same + 0.035f * hiss; break;
                case Live::Silent: live[i] = 0; break;
                case Live::Other: live[i] = 0.2f * hiss; break;
                }
            }
            const TCopyJoin::Match match = TCopyJoin::Find(live.data(), Frames, around.data(), Shift);
            QVERIFY2(match.Heard == (c.What != Live::Silent), c.Name);
            QVERIFY2(match.Offset.has_value() == c.Found, c.Name);
            if (c.Found)
                QVERIFY2(*match.Offset == c.Offset,
                         qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.Name)).arg(*match.Offset)));
        }
    }

    // The copy against the synthesiser's own replay, rewound at the delay the
    // copy assumes: the same to 16-bit rounding at its own gain; at another
    // gain, scaling differs from the synthesiser's gain only by its cut-off
    // of very quiet voices.
    void copyIsTheLiveReplay_data() { AddGainRows(); }
    void copyIsTheLiveReplay()
    {
        QFETCH(double, gain);
        QFETCH(double, minimumSdr);
        const long frames = 105L * 44100;
        const Run live = PlayTwice(Copies::Never, TFluidSynthPlayer::RewindDelayFrames, frames, gain);
        const Run copy = PlayTwice(Copies::Always, TFluidSynthPlayer::RewindDelayFrames, frames, gain);
        QVERIFY(!live.UsedCopy);
        QVERIFY(copy.UsedCopy);
        QVERIFY(Energy(live.Replay, 0, 44100) > 0);
        // The first pass is the synthesiser's in both, or the copy's from
        // where the two meet.
        const QString firstPass = Unlike(live.FirstPass, copy.FirstPass, minimumSdr);
        QVERIFY2(firstPass.isEmpty(), qPrintable(firstPass));
        const QString replay = Unlike(live.Replay, copy.Replay, minimumSdr);
        QVERIFY2(replay.isEmpty(), qPrintable(replay));
        QVERIFY(live.ReplayEndStep > 0);
        QCOMPARE(copy.ReplayEndStep, live.ReplayEndStep);
        // Nothing after the tail: the game did not play again.
        QCOMPARE(Energy(copy.Replay, std::size_t(frames - 44100), std::size_t(frames)), 0.0);
    }

    // A copy that is ready while the first pass plays live takes over where
    // the two meet: from then on the synthesiser rests, and what is heard is
    // still the synthesiser's pass (to 16-bit rounding at the copy's own
    // gain), its end reported on the same pull.
    void firstPassMovesOntoTheCopy_data() { AddGainRows(); }
    void firstPassMovesOntoTheCopy()
    {
        QFETCH(double, gain);
        QFETCH(double, minimumSdr);
        const FirstPass live = PlayFirstPass(false, gain);
        const FirstPass joined = PlayFirstPass(true, gain);
        QVERIFY(live.EndStep > 60L * 44100 / Step);
        QCOMPARE(live.JoinedFrame, -1);
        QCOMPARE(live.Synthesised, live.Samples.size() / 2);
        QVERIFY2(joined.JoinedFrame > 3L * 44100 && joined.JoinedFrame < 20L * 44100,
                 qPrintable(QString::number(joined.JoinedFrame)));
        QCOMPARE(joined.Synthesised, joined.SynthesisedAtJoin);
        QVERIFY(joined.Synthesised <= joined.JoinedFrame);
        QCOMPARE(joined.EndStep, live.EndStep);
        QCOMPARE(joined.Samples.size(), live.Samples.size());
        const QString heard = Unlike(live.Samples, joined.Samples, minimumSdr);
        QVERIFY2(heard.isEmpty(), qPrintable(heard));
    }

    // A copy not ready when the piece is played again: the synthesiser plays
    // the replay, without a gap.
    void withoutCopyTheSynthesiserPlaysOn()
    {
        const long frames = 3L * 44100;
        const Run live = PlayTwice(Copies::Never, 4096, frames, 0.5);
        const Run early = PlayTwice(Copies::FromReplay, 4096, frames, 0.5);
        QVERIFY(!early.UsedCopy);
        QCOMPARE(MaxDifference(live.Replay, early.Replay), 0.0f);
        QVERIFY(Energy(early.Replay, 0, 4410) > 0);
    }

    // Stop, play, close and a reopening while the copy plays.
    void stopPlayCloseOnTheCopy()
    {
        auto player = TFluidSynthPlayer::Pulled();
        std::vector<TPlayCompletion> completions;
        player->SetCompletionHandler([&](TPlayCompletion c) { completions.push_back(c); });
        QVERIFY(player->Open(MainMid()));
        QVERIFY(player->Play());
        QTRY_VERIFY_WITH_TIMEOUT(player->HasRepeatCopy(), 400000);
        std::vector<float> block(4410 * 2);
        while (completions.empty()) {
            player->Pull(block.data(), 4410);
            QCoreApplication::processEvents();
        }
        QCOMPARE(completions.back(), TPlayCompletion::Finished);
        QVERIFY(!player->IsPlaying());
        QVERIFY(player->Play());
        QVERIFY(player->IsPlaying());
        const auto pull = [&](int times) {
            double energy = 0;
            for (int i = 0; i < times; ++i) {
                player->Pull(block.data(), 4410);
                energy += Energy(block, 0, 4410);
                QCoreApplication::processEvents();
            }
            return energy;
        };
        QVERIFY(pull(20) > 0);
        player->Stop();
        QCOMPARE(completions.back(), TPlayCompletion::Aborted);
        QVERIFY(!player->IsPlaying());
        QCOMPARE(pull(3), 0.0);
        QVERIFY(player->Play());
        QVERIFY(player->IsPlaying());
        QVERIFY(pull(3) > 0);
        // The copy's own end, and a pass after it from the copy again.
        completions.clear();
        while (completions.empty())
            pull(1);
        QCOMPARE(completions.back(), TPlayCompletion::Finished);
        QVERIFY(player->Play());
        QVERIFY(player->IsPlaying());
        QVERIFY(pull(3) > 0);
        player->Close();
        QVERIFY(!player->IsPlaying());
        QCOMPARE(pull(3), 0.0);
        // Reopened (the music turned off and on), the piece plays from its
        // copy from the start, first pass included.
        QVERIFY(player->Open(MainMid()));
        QVERIFY(player->HasRepeatCopy());
        QVERIFY(player->Play());
        QVERIFY(player->PlaysFromCopy());
        QVERIFY(pull(5) > 0);
        QCOMPARE(player->SynthesisedFrames(), 0);
        // Another file, even with the same notes, needs a copy of its own.
        QTemporaryDir folder;
        const QString other = folder.filePath(QStringLiteral("other.mid"));
        QVERIFY(QFile::copy(MainMid(), other));
        QVERIFY(player->Open(other));
        QVERIFY(!player->HasRepeatCopy());
        QVERIFY(player->Play());
        QVERIFY(!player->PlaysFromCopy());
        QVERIFY(pull(5) > 0);
        player->Close();
    }
};

QTEST_MAIN(TestMusicLoop)
#include "test_music_loop.moc"
