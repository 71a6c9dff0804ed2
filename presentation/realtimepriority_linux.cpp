#include "presentation/realtimepriority_linux.h"

#include "presentation/libraryfunction.h"

#include <QLibrary>
#include <QString>
#include <atomic>
#include <cstdint>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The few calls of the D-Bus library that ask RealtimeKit; looked up, since
// it is there wherever RealtimeKit is.
struct DBusConnection;
struct DBusMessage;
struct alignas(void*) DBusError {
    char Opaque[64]; // the library's own is 32 bytes
};
// Each request to the bus, the greeting included, waits this long at most:
// a bus that does not answer at once will not grant anything in time.
constexpr int RequestTimeoutMs = 500;
constexpr int TypeInvalid = 0;
constexpr int TypeInt32 = 'i';
constexpr int TypeUint32 = 'u';
constexpr int TypeUint64 = 't';

struct DBus {
    DBusConnection* (*connection_open_private)(const char*, DBusError*);
    void (*connection_set_exit_on_disconnect)(DBusConnection*, unsigned);
    void (*connection_close)(DBusConnection*);
    void (*connection_unref)(DBusConnection*);
    DBusMessage* (*message_new_method_call)(const char*, const char*, const char*, const char*);
    unsigned (*message_append_args)(DBusMessage*, int, ...);
    DBusMessage* (*connection_send_with_reply_and_block)(DBusConnection*, DBusMessage*, int, DBusError*);
    void (*message_unref)(DBusMessage*);
    void (*error_init)(DBusError*);
    void (*error_free)(DBusError*);
};

const DBus* LoadDBus()
{
    static DBus api;
    // Kept loaded: the library does not expect to be unloaded.
    static QLibrary& library = *new QLibrary(QStringLiteral("dbus-1"), 3);
    if (!library.load())
        return nullptr;
    bool ok = true;
    ok &= ResolveFunction(library, "dbus_connection_open_private", api.connection_open_private);
    ok &= ResolveFunction(library, "dbus_connection_set_exit_on_disconnect", api.connection_set_exit_on_disconnect);
    ok &= ResolveFunction(library, "dbus_connection_close", api.connection_close);
    ok &= ResolveFunction(library, "dbus_connection_unref", api.connection_unref);
    ok &= ResolveFunction(library, "dbus_message_new_method_call", api.message_new_method_call);
    ok &= ResolveFunction(library, "dbus_message_append_args", api.message_append_args);
    ok &= ResolveFunction(library, "dbus_connection_send_with_reply_and_block", api.connection_send_with_reply_and_block);
    ok &= ResolveFunction(library, "dbus_message_unref", api.message_unref);
    ok &= ResolveFunction(library, "dbus_error_init", api.error_init);
    ok &= ResolveFunction(library, "dbus_error_free", api.error_free);
    return ok ? &api : nullptr;
}

// A bus that once left a request unanswered is not asked again.
std::atomic<bool> BusSilent{false};

// Sends a call and waits a short while for its answer; false without one.
bool Call(const DBus& dbus, DBusConnection* bus, DBusMessage* call)
{
    DBusError error;
    dbus.error_init(&error);
    DBusMessage* reply = dbus.connection_send_with_reply_and_block(bus, call, RequestTimeoutMs, &error);
    dbus.error_free(&error);
    if (!reply)
        return false;
    dbus.message_unref(reply);
    return true;
}

// Calls one of RealtimeKit's methods for a thread; true when it granted it.
// The bus library's own way in greets the bus with no time limit, so the
// connection is opened plainly and greeted here, within the same limit.
bool AskRealtimeKit(const char* method, int threadId, int valueType, const void* value)
{
    static const DBus* const dbus = LoadDBus();
    if (!dbus || BusSilent)
        return false;
    const QByteArray named = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    const QByteArray address = named.isEmpty() ? QByteArray("unix:path=/var/run/dbus/system_bus_socket") : named;
    DBusError error;
    dbus->error_init(&error);
    DBusConnection* bus = dbus->connection_open_private(address.constData(), &error);
    dbus->error_free(&error);
    if (!bus)
        return false;
    // Otherwise the library ends the process when the bus goes away.
    dbus->connection_set_exit_on_disconnect(bus, 0);
    bool done = false;
    DBusMessage* hello
        = dbus->message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello");
    const bool greeted = hello && Call(*dbus, bus, hello);
    if (hello)
        dbus->message_unref(hello);
    if (!greeted)
        BusSilent = true;
    else if (DBusMessage* call = dbus->message_new_method_call("org.freedesktop.RealtimeKit1", "/org/freedesktop/RealtimeKit1",
                                                                 "org.freedesktop.RealtimeKit1", method)) {
        const std::uint64_t thread = std::uint64_t(threadId);
        done = dbus->message_append_args(call, TypeUint64, &thread, valueType, value, TypeInvalid)
               && Call(*dbus, bus, call);
        dbus->message_unref(call);
    }
    dbus->connection_close(bus);
    dbus->connection_unref(bus);
    return done;
}

bool RealtimeThroughRealtimeKit(int threadId, int priority)
{
    // RealtimeKit serves only processes that bound their real-time threads'
    // CPU time without sleeping; a thread that exceeds it gets SIGXCPU.
    // Ours renders a fifth of a second in a few milliseconds and then sleeps.
    constexpr rlim_t RealtimeBudgetUs = 200000;
    rlimit limit{};
    if (getrlimit(RLIMIT_RTTIME, &limit) != 0)
        return false;
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max > RealtimeBudgetUs) {
        limit = {RealtimeBudgetUs, RealtimeBudgetUs};
        if (setrlimit(RLIMIT_RTTIME, &limit) != 0)
            return false;
    }
    const std::uint32_t level = std::uint32_t(priority);
    return AskRealtimeKit("MakeThreadRealtime", threadId, TypeUint32, &level);
}

bool RoundRobin(int threadId, int priority)
{
    sched_param parameters{};
    parameters.sched_priority = priority;
    return sched_setscheduler(threadId, SCHED_RR | SCHED_RESET_ON_FORK, &parameters) == 0;
}

} // namespace

ThreadPriority RaiseThreadPriority(int threadId, int realtimePriority, int niceLevel)
{
    if (RoundRobin(threadId, realtimePriority))
        return ThreadPriority::Realtime;
    // A user may be allowed less than we ask for (RLIMIT_RTPRIO), which
    // still puts the thread before every ordinary one.
    rlimit allowed{};
    if (getrlimit(RLIMIT_RTPRIO, &allowed) == 0 && allowed.rlim_cur > 0 && allowed.rlim_cur < rlim_t(realtimePriority)
        && RoundRobin(threadId, int(allowed.rlim_cur)))
        return ThreadPriority::Realtime;
    if (RealtimeThroughRealtimeKit(threadId, realtimePriority))
        return ThreadPriority::Realtime;
    if (setpriority(PRIO_PROCESS, id_t(threadId), niceLevel) == 0)
        return ThreadPriority::Raised;
    const std::int32_t nice = niceLevel;
    return AskRealtimeKit("MakeThreadHighPriority", threadId, TypeInt32, &nice) ? ThreadPriority::Raised
                                                                                 : ThreadPriority::Unchanged;
}

void LowerThisThreadPriority()
{
    constexpr int Lowest = 19;
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), Lowest);
}
