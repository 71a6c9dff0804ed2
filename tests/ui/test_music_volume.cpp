// The music volume steps of the store, heard through the real synthesiser
// rendering "main.mid" into a file: louder step by step, never clipped, the
// default as loud as the game has always been, and a change heard at once.
#include "presentation/fluidsynthplayer.h"
#include "presentation/imgfrm.h"
#include "platform/appfolder.h"
#include "support/gamefixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <vector>

namespace {

// Samples of a 16-bit PCM WAV file as fractions of full scale.
std::vector<double> ReadWav(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray d = file.readAll();
    std::vector<double> samples;
    for (qsizetype at = 12; at + 8 <= d.size();) {
        const quint32 size = qFromLittleEndian<quint32>(d.constData() + at + 4);
        if (d.mid(at, 4) == "data") {
            const qsizetype count = std::min<qsizetype>(size, d.size() - at - 8) / 2;
            for (qsizetype i = 0; i < count; ++i)
                samples.push_back(qFromLittleEndian<qint16>(d.constData() + at + 8 + 2 * i) / 32768.0);
        }
        at += 8 + size + (size & 1);
    }
    return samples;
}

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
            auto player = std::make_unique<TFluidSynthPlayer>(WavPath());
            Player = player.get();
            return player;
        });
    }
    void cleanupTestCase() { Timgfrm::SetPlayerFactory({}); }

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

    // A change while the piece plays is heard at once, and lasts for the next play.
    void changeTakesEffectWhilePlaying()
    {
        Timgfrm store;
        store.SetMusicVolume(0);
        store.PlayMusic(QStringLiteral("main.mid"), false);
        QVERIFY(Player && store.MusicFile == QStringLiteral("main.mid"));
        const int rate = Player->SampleRate();
        RenderSeconds(rate, 10);
        store.SetMusicVolume(4);
        RenderSeconds(rate, 10);
        store.StopMusic();
        const std::vector<double> samples = ReadWav(WavPath());
        const std::size_t second = std::size_t(rate) * 2;
        const double quiet = Rms(samples, 2 * second, 10 * second), loud = Rms(samples, 12 * second, 20 * second);
        qInfo("RMS before the change %.4f, after %.4f", quiet, loud);
        QVERIFY(quiet > 0.001);
        QVERIFY2(loud > 3 * quiet, "the louder step was not heard at once");
    }

private:
    QString WavPath() const { return Dir.filePath(QStringLiteral("piece.wav")); }

    void RenderSeconds(int rate, int seconds)
    {
        for (qint64 frames = 0; frames < qint64(rate) * seconds;) {
            frames += Player->RenderFrames(rate / 20);
            QCoreApplication::processEvents();
        }
    }

    std::vector<double> RenderPiece(int step)
    {
        Timgfrm store;
        store.SetMusicVolume(step);
        store.PlayMusic(QStringLiteral("main.mid"), false);
        if (!Player || !Player->IsPlaying())
            return {};
        const int rate = Player->SampleRate();
        for (int limit = 0; Player->IsPlaying() && limit < 300 * 20; ++limit) {
            Player->RenderFrames(rate / 20);
            QCoreApplication::processEvents();
        }
        store.StopMusic();
        return ReadWav(WavPath());
    }

    // The synthesiser as the game set it up before volume steps existed.
    std::vector<double> RenderPieceAsBefore()
    {
        const QString path = Dir.filePath(QStringLiteral("before.wav"));
        TFluidSynthPlayer player(path);
        if (!player.Open(ApplicationFolder() + QStringLiteral("main.mid")) || !player.Play())
            return {};
        for (int limit = 0; player.IsPlaying() && limit < 300 * 20; ++limit) {
            player.RenderFrames(player.SampleRate() / 20);
            QCoreApplication::processEvents();
        }
        player.Close();
        return ReadWav(path);
    }

    QTemporaryDir Dir;
    TFluidSynthPlayer* Player = nullptr;
};

QTEST_MAIN(TestMusicVolume)
#include "test_music_volume.moc"
