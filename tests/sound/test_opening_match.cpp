// The check that tells the piece's opening from any other part of it, on
// recordings made from an offline rendering of "main.mid": dropouts of
// every kind a busy sound server makes must not hide a right opening, and a
// piece started anywhere but at its beginning must not pass for one.
#include "presentation/fluidsynthplayer.h"
#include "recordinganalysis.h"
#include "renderedopening.h"
#include "support/gamefixture.h"

#include <QTest>

using namespace RecordingAnalysis;

namespace {
QString MainMid() { return QStringLiteral(KORVANTIS_SOURCE_DIR "/resources/main.mid"); }

struct Cut {
    double At;      // seconds after the start of the recording
    double Seconds; // of digital silence
    bool Loses;     // the silence replaces the music rather than delaying it
};

} // namespace

Q_DECLARE_METATYPE(std::vector<Cut>)

namespace {
// The piece from `start` seconds on, as a server would record it: a short
// silence first, then the music with the given dropouts.
std::vector<float> Recording(const std::vector<float>& piece, int rate, double start, const std::vector<Cut>& cuts)
{
    std::vector<float> out(std::size_t(0.1 * rate) * Channels, 0.0f);
    std::size_t at = std::size_t(start * rate) * Channels;
    const std::size_t recordStart = out.size();
    for (const Cut& cut : cuts) {
        const std::size_t until = recordStart + std::size_t(cut.At * rate) * Channels;
        while (out.size() < until && at < piece.size())
            out.push_back(piece[at++]);
        const std::size_t silent = std::size_t(cut.Seconds * rate) * Channels;
        out.insert(out.end(), silent, 0.0f);
        if (cut.Loses)
            at += silent;
    }
    out.insert(out.end(), piece.begin() + std::ptrdiff_t(std::min(at, piece.size())), piece.end());
    return out;
}

// Dropouts of `seconds` each, every `every` seconds, over the first 12 s:
// a server that ran dry again and again on a busy machine.
std::vector<Cut> Regular(double seconds, double every, bool loses)
{
    std::vector<Cut> cuts;
    for (double at = 0.15; at < 12; at += every)
        cuts.push_back({at, seconds, loses});
    return cuts;
}
} // namespace

class TestOpeningMatch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        InitializeTestApplication();
        if (TFluidSynthPlayer::SoundFontPath().isEmpty() || !fluid::Library())
            QSKIP("no FluidSynth library or General MIDI soundfont installed");
        Piece = RenderedOpening(MainMid(), 40, Rate);
        QVERIFY(!Piece.empty());
    }

    void opening_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<std::vector<Cut>>("cuts");
        QTest::addColumn<bool>("sameOpening");
        const std::vector<Cut> none;
        // Each about 4 % of the three seconds, more than a loaded machine
        // was ever seen to lose.
        const std::vector<Cut> delays = {{0.05, 0.03, false}, {0.6, 0.02, false}, {1.1, 0.04, false},
                                         {1.7, 0.015, false}, {2.3, 0.025, false}};
        const std::vector<Cut> losses = {{0.3, 0.02, true}, {0.9, 0.03, true}, {1.5, 0.02, true},
                                         {2.1, 0.03, true}, {2.7, 0.02, true}};
        const std::vector<Cut> longDelay = {{0.4, 0.25, false}};
        QTest::newRow("clean opening") << 0.0 << none << true;
        QTest::newRow("opening, late after dropouts") << 0.0 << delays << true;
        QTest::newRow("opening, lost in dropouts") << 0.0 << losses << true;
        QTest::newRow("opening, one long dropout") << 0.0 << longDelay << true;
        QTest::newRow("from 1 s") << 1.0 << none << false;
        QTest::newRow("from 2 s") << 2.0 << none << false;
        QTest::newRow("from 5 s") << 5.0 << none << false;
        QTest::newRow("from 10 s, with dropouts") << 10.0 << delays << false;
        QTest::newRow("from 20 s") << 20.0 << none << false;
        QTest::newRow("from the middle") << 33.0 << none << false;
        // Worse than the 2.5-18 % silence of runs at a load of 10, and the
        // same dropouts on a piece started elsewhere.
        const std::vector<Cut> lostFifth = Regular(0.04, 0.2, true);
        const std::vector<Cut> lateFifth = Regular(0.05, 0.25, false);
        const std::vector<Cut> lostThird = Regular(0.1, 0.3, true);
        const std::vector<Cut> lateHalf = Regular(0.15, 0.3, false);
        const std::vector<Cut> longOnes = Regular(0.4, 1.0, true);
        QTest::newRow("opening, a fifth lost") << 0.0 << lostFifth << true;
        QTest::newRow("opening, a fifth late") << 0.0 << lateFifth << true;
        QTest::newRow("opening, a third lost") << 0.0 << lostThird << true;
        QTest::newRow("opening, half the time silent") << 0.0 << lateHalf << true;
        QTest::newRow("opening, long dropouts") << 0.0 << longOnes << true;
        QTest::newRow("from 1 s, a fifth lost") << 1.0 << lostFifth << false;
        QTest::newRow("from 1 s, half the time silent") << 1.0 << lateHalf << false;
        QTest::newRow("from 2 s, a fifth late") << 2.0 << lateFifth << false;
        QTest::newRow("from 2 s, a third lost") << 2.0 << lostThird << false;
        QTest::newRow("from 5 s, long dropouts") << 5.0 << longOnes << false;
        QTest::newRow("from 10 s, half the time silent") << 10.0 << lateHalf << false;
        QTest::newRow("from the middle, a third lost") << 33.0 << lostThird << false;
    }
    void opening()
    {
        QFETCH(double, start);
        QFETCH(std::vector<Cut>, cuts);
        QFETCH(bool, sameOpening);
        const std::vector<float> recording = Recording(Piece, Rate, start, cuts);
        const std::size_t onset = Onset(recording, 0, recording.size() / Channels);
        const double match = OpeningMatch(Piece, Onset(Piece, 0, Piece.size() / Channels), recording, onset, Rate);
        qInfo("match %.3f", match);
        if (sameOpening)
            QVERIFY2(match > SameOpening, qPrintable(QString::number(match)));
        else
            QVERIFY2(match < SameOpening, qPrintable(QString::number(match)));
    }

    // Switched off and on again, the same player starts the piece as it did
    // the first time; started anywhere else, it still fails the check.
    void reopened_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<bool>("sameOpening");
        QTest::newRow("from the beginning") << 0.0 << true;
        QTest::newRow("from 2 s") << 2.0 << false;
        QTest::newRow("from 10 s") << 10.0 << false;
    }
    void reopened()
    {
        QFETCH(double, start);
        QFETCH(bool, sameOpening);
        if (Reopened.empty()) {
            int rate = 0;
            Reopened = RenderedOpening(MainMid(), 20, rate, 12);
            QCOMPARE(rate, Rate);
        }
        QVERIFY(!Reopened.empty());
        const std::vector<float> recording = Recording(Reopened, Rate, start, {});
        const std::size_t onset = Onset(recording, 0, recording.size() / Channels);
        const double match = OpeningMatch(Piece, Onset(Piece, 0, Piece.size() / Channels), recording, onset, Rate);
        qInfo("match %.3f", match);
        if (sameOpening)
            QVERIFY2(match > 0.995, qPrintable(QString::number(match)));
        else
            QVERIFY2(match < SameOpening, qPrintable(QString::number(match)));
    }

private:
    std::vector<float> Piece;
    std::vector<float> Reopened;
    int Rate = 44100;
};

QTEST_MAIN(TestOpeningMatch)
#include "test_opening_match.moc"
