// Quitting while the music plays never waits for the system bus. The game
// runs as a separate process with its music on a private PulseAudio server
// and its system bus pointed at a socket that accepts connections and never
// answers; after ﾌｧｲﾙ → 終了 the process must end promptly, not after the
// bus library's own timeouts of tens of seconds. Whether anything in the
// game (the sound libraries included) asks the bus for a real-time thread
// is told; the end must be prompt either way.
#include "privatesoundserver.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <linux/capability.h>
#include <memory>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// Root may raise any thread's priority itself and would never ask the bus:
// the game runs without that right, as a player's game does.
void DropPriorityRight()
{
    // Out of the bounding set, or root would have it again after exec.
    prctl(PR_CAPBSET_DROP, CAP_SYS_NICE, 0, 0, 0);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return;
    auto& part = data[CAP_SYS_NICE / 32];
    const unsigned bit = 1u << (CAP_SYS_NICE % 32);
    part.effective &= ~bit;
    part.permitted &= ~bit;
    part.inheritable &= ~bit;
    syscall(SYS_capset, &header, data);
}

// A bus that takes every connection and says nothing: what it is sent is
// never read, and the connections stay open until it goes.
class SilentBus {
public:
    explicit SilentBus(const QString& path)
    {
        const QByteArray name = path.toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (std::size_t(name.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        Listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (Listener < 0 || bind(Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || listen(Listener, 16) != 0)
            return;
        Notifier = std::make_unique<QSocketNotifier>(Listener, QSocketNotifier::Read);
        QObject::connect(Notifier.get(), &QSocketNotifier::activated, [this] {
            for (int connection; (connection = accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
                Connections.push_back(connection);
        });
    }
    ~SilentBus()
    {
        Notifier.reset();
        for (const int connection : Connections)
            close(connection);
        if (Listener >= 0)
            close(Listener);
    }
    bool Listening() const { return Notifier != nullptr; }
    std::size_t Accepted() const { return Connections.size(); }

private:
    int Listener = -1;
    std::unique_ptr<QSocketNotifier> Notifier;
    std::vector<int> Connections;
};

} // namespace

class TestQuitSilentBus : public QObject {
    Q_OBJECT
private slots:
    void quitEndsPromptlyWhateverTheBusDoes()
    {
        PrivateSoundServer server(PrivateSoundServer::Kind::PulseAudio);
        QString error;
        if (!server.Start(error))
            QSKIP(qPrintable(QStringLiteral("no private PulseAudio server: ") + error));
        server.UseInThisProcess();

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString busPath = folder.filePath(QStringLiteral("system_bus_socket"));
        SilentBus bus(busPath);
        QVERIFY(bus.Listening());

        QProcess game;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=") + busPath);
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder.filePath(QStringLiteral("cache")));
        game.setProcessEnvironment(environment);
        game.setChildProcessModifier(DropPriorityRight);
        game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        game.start(QStringLiteral(KORVANTIS_QUIT_DURING_MUSIC), {});
        QVERIFY(game.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(game.canReadLine() || game.state() == QProcess::NotRunning, 120000);
        QCOMPARE(game.readLine().trimmed(), QByteArray("playing"));
        // The music plays: the game has a stream on the server.
        QProcess streams;
        streams.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        QVERIFY(streams.waitForFinished(30000));
        QVERIFY2(!streams.readAllStandardOutput().trimmed().isEmpty(), "no music stream on the server");
        game.write("quit\n");
        QElapsedTimer quit;
        quit.start();
        // Generous against a loaded machine; a wait on the bus takes 25 s and more.
        QTRY_VERIFY_WITH_TIMEOUT(game.state() == QProcess::NotRunning, 10000);
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 0);
        qInfo("the game ended %lld ms after 終了; the bus was asked %zu times", quit.elapsed(), bus.Accepted());
    }
};

QTEST_MAIN(TestQuitSilentBus)
#include "test_quit_silent_bus.moc"
