// The background music through real desktop sound servers: a private
// PipeWire and a private PulseAudio, each with a null sink whose monitor is
// recorded. The game's own store and player play "main.mid" while effects
// animate; the piece must be heard from its beginning, BGM off must silence
// the sink, and BGM on must bring the piece back from its beginning. A busy
// machine makes the server run dry now and then: those dropouts are shown,
// and must neither hide the opening nor pass another part for it. Through
// FluidSynth's ALSA output (as where no server runs) the piece must play
// from the copy a run before kept, as through the server's own.
#include "presentation/effectbox.h"
#include "presentation/fluidsynthplayer.h"
#include "presentation/imgfrm.h"
#include "privatesoundserver.h"
#include "recordinganalysis.h"
#include "renderedopening.h"
#include "support/gamefixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace RecordingAnalysis;

Q_DECLARE_METATYPE(PrivateSoundServer::Kind)

namespace {
constexpr int Rate = PrivateSoundServer::RecordRate;
std::size_t Frames(double seconds) { return std::size_t(seconds * Rate); }

// A battle-sized stand-in for the game's animation: card effects, one after
// the other, on a shown window.
class Animation {
public:
    Animation() : Box(&Window)
    {
        Window.resize(632, 220);
        Box.setGeometry(0, 0, 80, 100);
        Card = QPixmap(80, 100);
        QPainter(&Card).fillRect(Card.rect(), Qt::darkRed);
        Window.show();
    }
    void Step()
    {
        Box.show();
        if (++Count % 2)
            Box.FadeIn(Card, false);
        else
            Box.CenterStretch(Card, emShow, eaHorizontal, Qt::black, 5);
        Box.hide();
    }

private:
    QWidget Window;
    TEffectBox Box;
    QPixmap Card;
    int Count = 0;
};
} // namespace

class TestSoundServers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        InitializeTestApplication();
        int rate = 0;
        // Long enough for a first play that dropouts spread over 12 s.
        Opening = RenderedOpening(QStringLiteral(KORVANTIS_SOURCE_DIR "/resources/main.mid"), 12, rate);
        QVERIFY2(rate == Rate || Opening.empty(), "the synthesiser's rate is not the recording's");
    }

    void musicThroughServer_data()
    {
        QTest::addColumn<PrivateSoundServer::Kind>("kind");
        QTest::newRow("PipeWire") << PrivateSoundServer::Kind::PipeWire;
        QTest::newRow("PulseAudio") << PrivateSoundServer::Kind::PulseAudio;
    }
    void musicThroughServer()
    {
        QFETCH(PrivateSoundServer::Kind, kind);
        PrivateSoundServer server(kind);
        const QString error = Serve(server);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        Animation animation;
        Timgfrm store;
        const std::size_t playMark = Mark();
        store.PlayMusic(QStringLiteral("main.mid"), true);
        QVERIFY2(RecordUntil(playMark + Frames(3)), "the recording stalled");
        const std::size_t onset = Onset(Samples(), playMark, Mark());
        QVERIFY2(onset < Mark(), qPrintable(server.Name() + QStringLiteral(": no sound in the first 3 s")));

        // At least 15 s of the piece, with the game animating meanwhile.
        QVERIFY2(RecordUntil(onset + Frames(16), &animation), "the recording stalled");
        const std::size_t stopMark = Mark();
        Keep(playMark);
        const Gaps gaps = FindGaps(Samples(), onset, stopMark, Frames(0.002));
        const double silentShare = double(gaps.SilentFrames) / double(stopMark - onset);
        qInfo("%s: sound %.0f ms after the play, %.1f s played, %d gaps, %.3f %% silent, peak %.3f",
              qPrintable(server.Name()), (onset - playMark) * 1000.0 / Rate, double(stopMark - onset) / Rate,
              gaps.Count, silentShare * 100, Peak(Samples(), onset, stopMark));
        // How much a busy machine makes the server run dry is its load's
        // doing, and shown above; a player silent more than it sounds is
        // broken whatever the load.
        QVERIFY2(silentShare < 0.5, qPrintable(QStringLiteral("%1 % of the piece was silent").arg(silentShare * 100)));

        // BGM off: the sink falls silent, after at most what was buffered.
        store.BgmEnabled = false;
        store.ApplyBgmSetting();
        const std::size_t offMark = Mark(); // after the stop: the recording lags it
        QVERIFY2(RecordUntil(offMark + Frames(2.5)), "the recording stalled");
        const float offPeak = Peak(Samples(), offMark + Frames(0.5), offMark + Frames(2.5));
        QVERIFY2(offPeak <= SoundLevel, qPrintable(QStringLiteral("still sounding after BGM off: peak %1").arg(offPeak)));

        // BGM on: the piece starts again from its beginning.
        store.BgmEnabled = true;
        const std::size_t onMark = Mark();
        store.ApplyBgmSetting();
        QVERIFY2(RecordUntil(onMark + Frames(3)), "the recording stalled");
        const std::size_t again = Onset(Samples(), onMark, Mark());
        QVERIFY2(again < Mark(), "no sound after BGM on");
        QVERIFY2(RecordUntil(again + Frames(4)), "the recording stalled");
        Keep(playMark);
        // Both plays begin with the piece's opening as the synthesiser
        // renders it offline; dropouts on a busy machine do not hide it. A
        // stretch from later in the same recording does not pass for it.
        const std::size_t reference = Onset(Opening, 0, Opening.size() / Channels);
        const double first = OpeningMatch(Opening, reference, Samples(), onset, Rate);
        const double reopened = OpeningMatch(Opening, reference, Samples(), again, Rate);
        const double later = OpeningMatch(Opening, reference, Samples(), onset + Frames(8), Rate);
        const Gaps gapsAgain = FindGaps(Samples(), again, again + Frames(4), Frames(0.002));
        qInfo("%s: after BGM on, sound %.0f ms later, %d gaps, %.3f %% silent; match with the opening: first play %.3f, "
              "after BGM on %.3f, 8 s into the piece %.3f",
              qPrintable(server.Name()), (again - onMark) * 1000.0 / Rate, gapsAgain.Count,
              double(gapsAgain.SilentFrames) * 100 / double(Frames(4)), first, reopened, later);
        QVERIFY2(first > SameOpening, qPrintable(QStringLiteral("the first play is not the piece's opening: %1").arg(first)));
        QVERIFY2(reopened > SameOpening,
                 qPrintable(QStringLiteral("after BGM on, not the piece's opening: %1").arg(reopened)));
        QVERIFY2(later < SameOpening, qPrintable(QStringLiteral("the check takes any part for the opening: %1").arg(later)));

        store.StopMusic();
        Server = nullptr;
    }

    // Through FluidSynth's ALSA output, as on a system without a sound
    // server, and through its PulseAudio one: a kept copy plays from the
    // first sound on, the piece's opening, with nothing synthesised.
    void keptCopyThroughLibraryOutput_data()
    {
        QTest::addColumn<QByteArray>("driver");
        QTest::addColumn<QByteArray>("device");
        QTest::newRow("ALSA") << QByteArray("alsa") << QByteArray("pulse");
        QTest::newRow("FluidSynth's PulseAudio") << QByteArray("pulseaudio") << QByteArray();
    }
    void keptCopyThroughLibraryOutput()
    {
        QFETCH(QByteArray, driver);
        QFETCH(QByteArray, device);
        PrivateSoundServer server(PrivateSoundServer::Kind::PulseAudio);
        const QString error = Serve(server);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QString mainMid = QStringLiteral(KORVANTIS_SOURCE_DIR "/resources/main.mid");
        TFluidSynthPlayer::UseLibraryOutput(driver, device);
        TFluidSynthPlayer::SetKeptCopyWait(600000); // a loaded machine
        const auto restore = qScopeGuard([] {
            TFluidSynthPlayer::UseLibraryOutput({});
            TFluidSynthPlayer::SetKeptCopyWait(150);
        });
        {
            const auto earlierRun = TFluidSynthPlayer::Pulled();
            QVERIFY(earlierRun->Open(mainMid));
            QTRY_VERIFY_WITH_TIMEOUT(earlierRun->HasRepeatCopy(), 300000);
        }

        TFluidSynthPlayer player;
        QVERIFY(player.Open(mainMid));
        const std::size_t playMark = Mark();
        QVERIFY(player.Play());
        QVERIFY(player.PlaysFromCopy());
        QVERIFY2(RecordUntil(playMark + Frames(3)), "the recording stalled");
        const std::size_t onset = Onset(Samples(), playMark, Mark());
        QVERIFY2(onset < Mark(), "no sound in the first 3 s");
        QVERIFY2(RecordUntil(onset + Frames(5)), "the recording stalled");
        QCOMPARE(player.SynthesisedFrames(), 0);
        QVERIFY(player.IsPlaying());
        const std::size_t end = Mark();
        const Gaps gaps = FindGaps(Samples(), onset, end, Frames(0.002));
        const double silentShare = double(gaps.SilentFrames) / double(end - onset);
        const double match = OpeningMatch(Opening, Onset(Opening, 0, Opening.size() / Channels), Samples(), onset, Rate);
        qInfo("%s: sound %.0f ms after the play, %d gaps, %.3f %% silent, opening match %.3f", driver.constData(),
              (onset - playMark) * 1000.0 / Rate, gaps.Count, silentShare * 100, match);
        QVERIFY2(match > SameOpening, qPrintable(QStringLiteral("not the piece's opening: %1").arg(match)));
        QVERIFY2(silentShare < 0.5, qPrintable(QStringLiteral("%1 % of the piece was silent").arg(silentShare * 100)));
        player.Close();
        Server = nullptr;
    }

private:
    // Starts the server, points this process at it and records its sink;
    // what failed, or nothing.
    QString Serve(PrivateSoundServer& server)
    {
        if (TFluidSynthPlayer::SoundFontPath().isEmpty() || Opening.empty())
            return QStringLiteral("no General MIDI soundfont or FluidSynth installed (scripts/install-deps.sh installs them)");
        QString error;
        if (!server.Start(error))
            return error;
        server.UseInThisProcess();
        if (!server.StartRecording(error))
            return error;
        Server = &server;
        return {};
    }

    // For a look at a failure: the recording from the play on, as raw
    // 32-bit float stereo at 44.1 kHz.
    void Keep(std::size_t playMark)
    {
        if (!qEnvironmentVariableIsSet("KORVANTIS_KEEP_RECORDING"))
            return;
        QFile file(qEnvironmentVariable("KORVANTIS_KEEP_RECORDING") + QLatin1Char('-') + Server->Name() + ".raw");
        if (file.open(QIODevice::WriteOnly))
            file.write(reinterpret_cast<const char*>(Samples().data() + playMark * Channels),
                       qint64((Samples().size() - playMark * Channels) * sizeof(float)));
    }

    const std::vector<float>& Samples() const { return Server->Samples(); }
    std::size_t Mark()
    {
        QCoreApplication::processEvents();
        Server->Collect();
        return Samples().size() / Channels;
    }

    // Waits for the recording itself to reach a frame, animating meanwhile
    // if asked; false when it stops growing.
    bool RecordUntil(std::size_t frame, Animation* animation = nullptr)
    {
        QElapsedTimer stalled;
        stalled.start();
        std::size_t last = Mark();
        while (last < frame) {
            if (animation)
                animation->Step();
            else
                QTest::qWait(20);
            const std::size_t now = Mark();
            if (now != last)
                stalled.restart();
            else if (stalled.elapsed() > 10000)
                return false;
            last = now;
        }
        return true;
    }

    PrivateSoundServer* Server = nullptr;
    std::vector<float> Opening;
};

QTEST_MAIN(TestSoundServers)
#include "test_sound_servers.moc"
