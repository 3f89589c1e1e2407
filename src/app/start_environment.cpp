/*
 * Changes environment variables before the QApplication is made and puts them back afterwards. Set
 * records each old value before overwriting it. RestorePlatform belongs after the QApplication is
 * built, and Restore or the destructor undoes the rest. CatchEndSignals turns SIGTERM, SIGHUP and
 * SIGINT into one byte on a socket pair, which a QSocketNotifier reads in the event loop.
 */
#include "app/start_environment.h"

#include <QFileInfo>
#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace zentavo {

namespace {

// The signal handler's way into the event loop; a handler can reach nothing else.
int signalPipe[2] = {-1, -1};

// Only write is called here. The byte's value carries nothing, and a failed write is ignored.
void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

// A choice counts when it comes from the variable or from -platform, given as a separate word or
// as -platform=NAME. The 10 in strncmp is exactly the length of "-platform=".
bool PlatformChosen(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0)
            return true;
    return false;
}

bool SessionBusKnown() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    // The session's bus, which D-Bus finds in the runtime folder.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

} // namespace

StartEnvironment::StartEnvironment(int argc, char** argv) {
    // xcb is asked for only when DISPLAY names an X server. Otherwise Qt picks its own platform.
    if (!PlatformChosen(argc, argv) && !qEnvironmentVariableIsEmpty("DISPLAY"))
        Set("QT_QPA_PLATFORM", "xcb");
    if (!SessionBusKnown())
        Set("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

void StartEnvironment::Set(const char* name, const QByteArray& value) {
    // An unset variable is kept as an empty optional, so Restore unsets it again rather than
    // leaving it set to an empty value.
    std::optional<QByteArray> before;
    if (qEnvironmentVariableIsSet(name))
        before = qgetenv(name);
    saved_.emplace_back(name, std::move(before));
    qputenv(name, value);
}

void StartEnvironment::Restore(const char* name) {
    const auto it = std::find_if(saved_.begin(), saved_.end(),
                                 [name](const auto& s) { return std::strcmp(s.first, name) == 0; });
    if (it == saved_.end())
        return;
    if (it->second)
        qputenv(name, *it->second);
    else
        qunsetenv(name);
    // Erasing the entry makes each restore happen once. It also lets Restore() drain the list, one
    // entry per pass, newest first.
    saved_.erase(it);
}

void StartEnvironment::Restore() {
    while (!saved_.empty())
        Restore(saved_.back().first);
}

bool CatchEndSignals(QObject* context, std::function<void()> onEnd) {
    // A second call, or a failed socketpair, returns false without installing any handler.
    if (signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return false;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [onEnd = std::move(onEnd)] {
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[1], &byte, 1);
        onEnd();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls cut short by a signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(s, &action, nullptr);
    return true;
}

} // namespace zentavo
