// The music volume steps of the store, heard through the real synthesiser
// playing "main.mid", pulled as a sound server would: louder step by step,
// never clipped, the default as loud as the game has always been, and a
// change heard at once, from the synthesiser and from the piece's copy.
#include "presentation/fluidsynthplayer.h"
#include "presentation/imgfrm.h"
#include "platform/appfolder.h"
#include "support/gamefixture.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <vector>

namespace {

double Peak(const std::vector<double>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX)
{
    double peak = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

double Rms(const std::vector<double>& samples, std::size_t from, std::size_t to)
{
    double sum = 0;
    to = std::min(to, samples.size());
    for (std::size_t i = from; i < to; ++i)
        sum += samples[i] * samples[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

} // namespace

class TestMusicVolume : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        InitializeTestApplication();
        if (TFluidSynthPlayer::SoundFontPath().isEmpty())
            QSKIP("no General MIDI soundfont installed");
        if (!fluid::Library())
            QSKIP("no FluidSynth library installed");
        QVERIFY(Dir.isValid());
        Timgfrm::SetPlayerFactory([this] {
            auto player = TFluidSynthPlayer::Pulled();
            Player = player.get();
            return player;
        });
        TFluidSynthPlayer::SetRepeatCopies(false);
    }
    void cleanupTestCase()
    {
        Timgfrm::SetPlayerFactory({});
        TFluidSynthPlayer::SetRepeatCopies(true);
    }

    void stepsClampToTheirRange()
    {
        Timgfrm store;
        QCOMPARE(Timgfrm::MusicVolumeSteps, 5);
        QCOMPARE(store.MusicVolume(), Timgfrm::DefaultMusicVolume);
        const int cases[][2] = {{0, 0}, {4, 4}, {2, 2}, {-1, 0}, {5, 4}, {INT_MIN, 0}, {INT_MAX, 4}};
        for (const auto& [step, expected] : cases) {
            store.SetMusicVolume(step);
            QCOMPARE(store.MusicVolume(), expected);
        }
    }

    // The whole piece at every step: peaks rise step by step, stay below full
    // scale, and the default step sounds exactly as the game always did.
    void everyStepLouderNeverClipped()
    {
        std::vector<double> peaks;
        for (int step = 0; step < Timgfrm::MusicVolumeSteps; ++step) {
            const std::vector<double> samples = RenderPiece(step);
            QVERIFY(!samples.empty());
            peaks.push_back(Peak(samples));
            qInfo("step %d: peak %.4f", step, peaks.back());
            QVERIFY2(peaks.back() < 32767.0 / 32768, qPrintable(QStringLiteral("step %1 clips").arg(step)));
            if (step > 0)
                QVERIFY2(peaks[step] > peaks[step - 1] * 1.1, qPrintable(QStringLiteral("step %1 is no louder").arg(step)));
            if (step == Timgfrm::DefaultMusicVolume)
                QCOMPARE(samples, RenderPieceAsBefore());
        }
    }

    // A change while the piece plays is heard at once, from the synthesiser
    // and from the copy a run before kept.
    void changeTakesEffectWhilePlaying_data()
    {
        QTest::addColumn<bool>("fromCopy");
        QTest::newRow("synthesised") << false;
        QTest::newRow("from the copy") << true;
    }
    void changeTakesEffectWhilePlaying()
    {
        QFETCH(bool, fromCopy);
        TFluidSynthPlayer::SetRepeatCopies(fromCopy);
        TFluidSynthPlayer::SetKeptCopyWait(600000); // a loaded machine
        const auto restore = qScopeGuard([] {
            TFluidSynthPlayer::SetRepeatCopies(false);
            TFluidSynthPlayer::SetKeptCopyWait(150);
        });
        if (fromCopy) {
            const auto player = TFluidSynthPlayer::Pulled();
            QVERIFY(player->Open(ApplicationFolder() + QStringLiteral("main.mid")));
            QTRY_VERIFY_WITH_TIMEOUT(player->HasRepeatCopy(), 300000);
        }
        Timgfrm store;
        store.SetMusicVolume(0);
        store.PlayMusic(QStringLiteral("main.mid"), false);
        QVERIFY(Player && store.MusicFile == QStringLiteral("main.mid"));
        const int rate = Player->SampleRate();
        QCOMPARE(Player->PlaysFromCopy(), fromCopy);
        Out.clear();
        RenderSeconds(rate, 10);
        store.SetMusicVolume(4);
        RenderSeconds(rate, 10);
        QCOMPARE(Player->SynthesisedFrames() == 0, fromCopy);
        store.StopMusic();
        const std::vector<double> samples = Out;
        const std::size_t second = std::size_t(rate) * 2;
        const double quiet = Rms(samples, 2 * second, 10 * second), loud = Rms(samples, 12 * second, 20 * second);
        qInfo("RMS before the change %.4f, after %.4f", quiet, loud);
        QVERIFY(quiet > 0.001);
        QVERIFY2(loud > 3 * quiet, "the louder step was not heard at once");
    }

private:
    // Pulls a twentieth of a second from the player into Out.
    static void Pull(TFluidSynthPlayer& player, std::vector<double>& out)
    {
        std::vector<float> block(std::size_t(player.SampleRate() / 20) * 2);
        player.Pull(block.data(), player.SampleRate() / 20);
        out.insert(out.end(), block.begin(), block.end());
        QCoreApplication::processEvents();
    }

    void RenderSeconds(int rate, int seconds)
    {
        for (qint64 frames = 0; frames < qint64(rate) * seconds; frames += rate / 20)
            Pull(*Player, Out);
    }

    std::vector<double> RenderPiece(int step)
    {
        Timgfrm store;
        store.SetMusicVolume(step);
        store.PlayMusic(QStringLiteral("main.mid"), false);
        if (!Player || !Player->IsPlaying())
            return {};
        Out.clear();
        for (int limit = 0; Player->IsPlaying() && limit < 300 * 20; ++limit)
            Pull(*Player, Out);
        store.StopMusic();
        return Out;
    }

    // The synthesiser as the game set it up before volume steps existed.
    std::vector<double> RenderPieceAsBefore()
    {
        const auto player = TFluidSynthPlayer::Pulled();
        if (!player->Open(ApplicationFolder() + QStringLiteral("main.mid")) || !player->Play())
            return {};
        std::vector<double> out;
        for (int limit = 0; player->IsPlaying() && limit < 300 * 20; ++limit)
            Pull(*player, out);
        player->Close();
        return out;
    }

    QTemporaryDir Dir;
    TFluidSynthPlayer* Player = nullptr;
    std::vector<double> Out;
};

QTEST_MAIN(TestMusicVolume)
#include "test_music_volume.moc"
