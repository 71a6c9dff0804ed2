// Start-up of the game against "menujp", a main window with a one-item menu
// bar and one Japanese label: by wall clock and CPU to the first paint, by
// CPU of the first 1.5 s and by peak memory at the title. Runs them in
// turns whose order alternates, offscreen and under a private Xvfb, and
// prints the median of the turns' ratios (with the quartiles) against each
// goal. A further game probe, such as an older build's, runs in the same turns.
//   bench_startup [pairs] [offscreen|xvfb|both] [another game probe, e.g. an older build's]
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Both are counted from the launch and handed to the probe. TitleMs must stay the later one, since
// the probe exits then and a run without its cpu line counts as failed, and well below the 60 s
// that Run waits. The 1.5 s in the report's labels is fixed text.
constexpr int CpuWindowMs = 1500;
constexpr int TitleMs = 6000;

// Must read the same clock as the probe's NowUs: Run subtracts its own launch moment from a time
// the probe printed, which works across processes only because the steady clock is shared.
long long NowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A zero means the probe didn't report the value; Run relies on this to recognise an incomplete
// lasting run.
struct Sample {
    double WallMs = 0;     // launch to first paint
    double PaintCpuMs = 0; // CPU at the first paint
    double CpuMs = 0;      // CPU of the first 1.5 s
    double PeakMiB = 0;    // peak resident memory at the title
};

// Judges a run by the lines the probe printed, not by its exit code. False means a timeout or a
// missing figure, and the sample may then be partly filled.
bool Run(const QString& program, const QProcessEnvironment& environment, bool lasting, Sample& sample)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // Taken before the process is created, so that loading the program and its libraries counts
    // towards the first paint.
    const long long start = NowUs();
    QStringList arguments;
    // Without arguments the probe exits at its first paint; with these three it stays until
    // TitleMs.
    if (lasting)
        arguments << QString::number(start) << QString::number(CpuWindowMs) << QString::number(TitleMs);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return false;
    }
    bool painted = false;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        long long a = 0, b = 0;
        // With a start of 1000000, "paint 1250000 180000" gives 250 ms of wall clock and 180 ms of
        // CPU. Both numbers must parse for the paint to count.
        if (std::sscanf(line.constData(), "paint %lld %lld", &a, &b) == 2) {
            sample.WallMs = (a - start) / 1000.0;
            sample.PaintCpuMs = b / 1000.0;
            painted = true;
        } else if (std::sscanf(line.constData(), "cpu %lld", &a) == 1)
            sample.CpuMs = a / 1000.0;
        else if (std::sscanf(line.constData(), "peak %lld", &a) == 1)
            sample.PeakMiB = a / 1024.0;
    }
    return painted && (!lasting || (sample.CpuMs > 0 && sample.PeakMiB > 0));
}

struct Spread {
    double Low, Median, High;
};
// Picks the nearest actual value rather than interpolating, and takes a copy because it sorts. Of
// 7 values it returns those at indices 2, 3 and 5; of 14, indices 3, 7 and 10, so an even count
// gives the upper of the two middle values.
Spread Quartiles(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // Must precede the lambda's use: size() - 1 would wrap around for an empty vector.
    if (values.empty())
        return {0, 0, 0};
    const auto at = [&](double q) { return values[std::size_t(q * double(values.size() - 1) + 0.5)]; };
    return {at(0.25), at(0.5), at(0.75)};
}

void Report(const char* what, const std::vector<double>& game, const std::vector<double>& reference,
            const char* unit, double goal)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < game.size(); ++i)
        ratios.push_back(game[i] / reference[i]);
    const Spread r = Quartiles(ratios);
    std::printf("  %-26s %7.1f %s against %7.1f %s, ratio %.2f (quartiles %.2f-%.2f), goal <= %.2f: %s\n", what,
                Quartiles(game).Median, unit, Quartiles(reference).Median, unit, r.Median, r.Low, r.High, goal,
                r.Median <= goal ? "met" : "NOT met");
}

double Load()
{
    double load[1] = {0};
    getloadavg(load, 1);
    return load[0];
}

// A private X server for the Xvfb runs, ended by its own process.
class PrivateXvfb {
public:
    // Tries display numbers 140 to 199 and sets the name of the one in use. True means that the
    // server's socket exists, so clients can connect.
    bool Start(QString& display)
    {
        for (int n = 140; n < 200; ++n) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
                || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            display = QStringLiteral(":%1").arg(n);
            Server.start(QStringLiteral("Xvfb"), {display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
            // An Xvfb that can't be launched at all would fail for every number, so the search
            // ends here.
            if (!Server.waitForStarted(5000))
                return false;
            // Up to 100 waits of 50 ms, about 5 s, for the socket to appear.
            for (int waited = 0; waited < 100; ++waited) {
                if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                    return true;
                // The server may exit early, for instance when another one took the number after
                // the check above; the next number is then tried.
                if (Server.state() == QProcess::NotRunning)
                    break;
                QThread::msleep(50);
            }
            // The single QProcess must be idle before it can be started again.
            Stop();
        }
        return false;
    }
    void Stop()
    {
        if (Server.state() == QProcess::NotRunning)
            return;
        // Asks first, so that Xvfb can remove its socket and lock file; killed, it would leave
        // them and the number would look taken.
        Server.terminate();
        if (!Server.waitForFinished(3000)) {
            Server.kill();
            Server.waitForFinished(3000);
        }
    }
    ~PrivateXvfb() { Stop(); }

private:
    QProcess Server;
};

struct Series {
    QString Name;
    QString Program;
    // Entry i belongs to round i in every series, which is what lets Report pair them.
    std::vector<Sample> FirstPaint, Lasting;
};

// Runs every program once per round, in an order that rotates from round
// to round, so that none always runs on a warmer machine.
bool RunRounds(std::vector<Series>& series, const QProcessEnvironment& environment, int rounds, bool lasting)
{
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < series.size(); ++i) {
            // Three programs run as 0 1 2, then 1 2 0, then 2 0 1; two simply alternate.
            Series& s = series[(i + round) % series.size()];
            Sample sample;
            if (!Run(s.Program, environment, lasting, sample)) {
                std::fprintf(stderr, "%s failed\n", qPrintable(s.Program));
                // One failure abandons the whole measurement, so the series never get out of step.
                return false;
            }
            (lasting ? s.Lasting : s.FirstPaint).push_back(sample);
        }
    return true;
}

std::vector<double> Field(const std::vector<Sample>& samples, double Sample::*field)
{
    std::vector<double> values;
    for (const Sample& sample : samples)
        values.push_back(sample.*field);
    return values;
}

bool Measure(const QString& platform, const QProcessEnvironment& environment, int pairs, const QString& before)
{
    const QString dir = QStringLiteral(PROBE_DIR);
    std::vector<Series> series = {{QStringLiteral("menujp"), dir + QStringLiteral("/startup_probe_menujp"), {}, {}},
                                  {QStringLiteral("game"), dir + QStringLiteral("/startup_probe_game"), {}, {}}};
    if (!before.isEmpty())
        series.push_back({QStringLiteral("game before"), before, {}, {}});
    const double loadBefore = Load();
    for (const Series& s : series) { // fills the file cache
        Sample warm;
        // The result is ignored: a program that can't run fails again in RunRounds, which reports
        // it.
        Run(s.Program, environment, false, warm);
    }
    // The short runs end at the first paint, so they get twice the rounds: 7 pairs make 14 short
    // rounds and 7 lasting ones.
    if (!RunRounds(series, environment, 2 * pairs, false) || !RunRounds(series, environment, pairs, true))
        return false;
    std::printf("%s: %d rounds to the first paint, %d rounds of %d s; load %.2f before, %.2f after\n",
                qPrintable(platform), 2 * pairs, pairs, TitleMs / 1000, loadBefore, Load());
    // Series 0 is the reference for all the others, so menujp must stay first in the list.
    const Series& reference = series[0];
    for (std::size_t i = 1; i < series.size(); ++i) {
        const Series& game = series[i];
        std::printf(" %s against %s:\n", qPrintable(game.Name), qPrintable(reference.Name));
        Report("first paint, wall", Field(game.FirstPaint, &Sample::WallMs), Field(reference.FirstPaint, &Sample::WallMs),
               "ms", 1.05);
        Report("first paint, CPU", Field(game.FirstPaint, &Sample::PaintCpuMs),
               Field(reference.FirstPaint, &Sample::PaintCpuMs), "ms", 1.05);
        Report("CPU of the first 1.5 s", Field(game.Lasting, &Sample::CpuMs), Field(reference.Lasting, &Sample::CpuMs),
               "ms", 1.30);
        Report("peak memory at the title", Field(game.Lasting, &Sample::PeakMiB),
               Field(reference.Lasting, &Sample::PeakMiB), "MiB", 1.15);
    }
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // An empty string stands for both platforms, as when the argument is absent.
    if (only == QLatin1String("both"))
        only.clear();
    const QString before = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    int failures = 0;
    if (only.isEmpty() || only == QLatin1String("offscreen")) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!Measure(QStringLiteral("offscreen"), environment, pairs, before)) {
            std::fprintf(stderr, "offscreen: a probe failed\n");
            ++failures;
        }
    }
    if (only.isEmpty() || only == QLatin1String("xvfb")) {
        // Lives until the end of this block, so the server outlasts every probe that draws on it.
        PrivateXvfb xvfb;
        QString display;
        if (!xvfb.Start(display)) {
            std::fprintf(stderr, "Xvfb did not start (scripts/install-deps.sh --tests installs it)\n");
            ++failures;
        } else {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            environment.insert(QStringLiteral("DISPLAY"), display);
            // Leaves the private X display as the only one the probes are told of, not the user's
            // Wayland session.
            environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
            if (!Measure(QStringLiteral("Xvfb"), environment, pairs, before)) {
                std::fprintf(stderr, "Xvfb: a probe failed\n");
                ++failures;
            }
        }
    }
    // Only a probe or server that failed sets the exit status; a missed goal is just printed.
    return failures ? 1 : 0;
}
