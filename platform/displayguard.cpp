/*
 * Takes over Qt's message handler while the application object is being built and turns a fatal
 * message into one advisory line on stderr and an exit code. The constructor records which
 * platform plugin was asked for, then installs GuardHandler, which stores each non-fatal message
 * in the shared state. On a fatal one, FailureLine weighs the request, DISPLAY, WAYLAND_DISPLAY
 * and the stored messages to pick its wording, and the process ends there. Otherwise Release puts
 * Qt's own handler back and replays what was stored, so the guard has to be built before
 * QApplication and released after it.
 */
#include "platform/displayguard.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// Owns copies of the strings, because the pointers in a QMessageLogContext need not outlive the
// handler call.
struct THeldMessage {
    QtMsgType Type;
    QByteArray File, Function, Category;
    int Line;
    QString Text;
};

struct TGuardState {
    std::mutex Lock;
    QList<THeldMessage> Held;
    QByteArray RequestedPlatform; // from the command line or the environment
    QByteArray RequestSource;     // where it came from, for the message
    bool Armed = false;
};

// A Qt message handler is a plain function without a user pointer, so its state has to be
// reachable statically.
TGuardState& State()
{
    static TGuardState state;
    return state;
}

// Qt reads "-platform name" and "--platform name" (the value may list
// fall-backs separated by ';' and carry options after ':').
QByteArray PlatformFromArguments(int argc, char** argv)
{
    // Stops one short of the end: an option given last, without a value, is ignored. The first
    // match wins.
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-platform" || arg == "--platform")
            return argv[i + 1];
    }
    return {};
}

// The first choice alone, without its options: "wayland:opt;xcb" gives "wayland". An empty request
// gives an empty name, since split() returns at least one element.
QByteArray FirstPlatformName(const QByteArray& request)
{
    return request.split(';').constFirst().split(':').constFirst().trimmed();
}

// Runs with the state's lock already held by GuardHandler; locking the non-recursive mutex again
// here would deadlock.
bool HeldMessagesMention(const char* text)
{
    for (const THeldMessage& message : State().Held)
        if (message.Text.contains(QLatin1String(text)))
            return true;
    return false;
}

QByteArray DisplayAdvice()
{
    return "Start Korvantis from your desktop, or set DISPLAY to a running X display.";
}

bool IsWaylandName(const QByteArray& name) { return name.startsWith("wayland"); }

// The toolkit's last words list the window systems it has plugins for. When
// none of them is Wayland, a Wayland display cannot be used, however well it
// runs: that, not the display, is what is missing.
bool WaylandPluginMissing(const QString& fatalText)
{
    static const QLatin1String listed("Available platform plugins are:");
    const qsizetype at = fatalText.indexOf(listed);
    // Without the list in the fatal text, an earlier held warning has to decide.
    if (at < 0)
        return HeldMessagesMention("Could not find the Qt platform plugin \"wayland");
    // From "...are: offscreen, xcb." this takes the part before the full stop and splits it into "
    // offscreen" and " xcb", trimmed below; neither starts with "wayland", so the plugin counts as
    // missing.
    const QStringList plugins = fatalText.mid(at + listed.size()).section(QLatin1Char('.'), 0, 0).split(
        QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& plugin : plugins)
        if (IsWaylandName(plugin.trimmed().toLatin1()))
            return false;
    return true;
}

// One line: what is missing, then how to start the game.
QByteArray FailureLine(const QString& fatalText)
{
    const TGuardState& state = State();
    const QByteArray name = FirstPlatformName(state.RequestedPlatform);
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    QByteArray line = "korvantis: cannot open a window: ";
    // Wayland is assumed without a request only if WAYLAND_DISPLAY is set and DISPLAY is not; with
    // both set, the text speaks of the X display.
    const bool waylandWanted = IsWaylandName(name) || (name.isEmpty() && display.isEmpty() && !wayland.isEmpty());
    // Tested before the general missing-plugin case, which would otherwise tell the player that
    // "wayland" does not exist.
    if (waylandWanted && WaylandPluginMissing(fatalText))
        return line + "Qt's Wayland platform plugin is not installed, so the Wayland display" +
               (wayland.isEmpty() ? QByteArray() : " \"" + wayland + "\"") +
               " cannot be used. Install the Debian package qt6-wayland (apt install qt6-wayland), "
               "or set DISPLAY to a running X display.";
    if (!name.isEmpty() && HeldMessagesMention("Could not find the Qt platform plugin"))
        return line + "there is no window system called \"" + name + "\" (set by " + state.RequestSource +
               "). Start Korvantis from your desktop without " + state.RequestSource + ", or name one that exists.";
    if (waylandWanted) {
        if (wayland.isEmpty())
            return line + "no Wayland display is set (WAYLAND_DISPLAY is empty). " + DisplayAdvice();
        return line + "the Wayland display \"" + wayland + "\" is not running or refuses the connection. " +
               DisplayAdvice();
    }
    if (name.isEmpty() || name == "xcb") {
        if (display.isEmpty())
            return line + "no display is set (DISPLAY is empty). " + DisplayAdvice();
        return line + "the display \"" + display + "\" is not running or refuses the connection. " + DisplayAdvice();
    }
    return line + "the window system \"" + name + "\" (set by " + state.RequestSource + ") could not start. " +
           DisplayAdvice();
}

void GuardHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    TGuardState& state = State();
    std::lock_guard lock(state.Lock);
    if (type == QtFatalMsg) {
        // The toolkit cannot go on and would abort; end the process cleanly.
        std::fputs(FailureLine(text).append('\n').constData(), stderr);
        // _Exit need not flush streams and runs no destructors or exit handlers, so the line is
        // pushed out first.
        std::fflush(stderr);
        std::_Exit(StartupFailureExitCode);
    }
    state.Held.append({type, context.file, context.function, context.category, context.line, text});
}

} // namespace

TDisplayGuard::TDisplayGuard(int argc, char** argv)
{
    TGuardState& state = State();
    // The command line wins over the environment. All of this is filled in before the handler is
    // installed, since the handler reads it.
    state.RequestedPlatform = PlatformFromArguments(argc, argv);
    state.RequestSource = "-platform";
    if (state.RequestedPlatform.isEmpty()) {
        state.RequestedPlatform = qgetenv("QT_QPA_PLATFORM");
        state.RequestSource = "QT_QPA_PLATFORM";
    }
    state.Armed = true;
    qInstallMessageHandler(GuardHandler);
}

TDisplayGuard::~TDisplayGuard() { Release(); }

void TDisplayGuard::Release()
{
    TGuardState& state = State();
    // Makes a second call harmless: main releases the guard itself, and the destructor does so
    // again.
    if (!state.Armed)
        return;
    state.Armed = false;
    qInstallMessageHandler(nullptr);
    // Taken out under the lock but replayed after it, with Qt's default handler already back;
    // GuardHandler would only store the messages again.
    QList<THeldMessage> held;
    {
        std::lock_guard lock(state.Lock);
        held.swap(state.Held);
    }
    for (const THeldMessage& message : held) {
        // A null array stands for a null pointer in the original context and is passed on as one.
        const QMessageLogContext context(message.File.isNull() ? nullptr : message.File.constData(), message.Line,
                                         message.Function.isNull() ? nullptr : message.Function.constData(),
                                         message.Category.isNull() ? nullptr : message.Category.constData());
        qt_message_output(message.Type, context, message.Text);
    }
}
