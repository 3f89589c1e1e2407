// zentavo: the world clock. Builds the program's state and its main window, and ends through
// the main window's shutdown whichever way the user or the desktop closes it.
#include "core/program.h"
#include "core/program_folder.h"
#include "platform/single_instance.h"
#include "platform/system_zone.h"
#include "ui/main/frm_time_zone.h"
#include "ui/main/startup_probe.h"
#include "ui/main/startup_style.h"
#include "ui/msgbox/box_messages.h"

#include <QApplication>
#include <QFileInfo>
#include <QSocketNotifier>

#include <csignal>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

// Window placement, minimising to the tray and placed message boxes need X11, so the program
// asks for it (XWayland under a Wayland session) unless a platform was chosen.
void PreferX11(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0)
            return;
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// Without a session bus in the environment, D-Bus would start one for the display
// (dbus-launch --autolaunch) the moment the menu bar and the tray icon look for their desktop
// services: a fork at start and a daemon left running, for a bus on which no such service can
// be, since it did not exist before. The program asks for none while it starts; the programs
// it runs later (the report editor) get the environment as it was.
class NoBusAutolaunch {
public:
    NoBusAutolaunch() {
        if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            return;
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
            return; // the session's bus, which D-Bus finds there
        set_ = qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
    ~NoBusAutolaunch() { Restore(); }
    void Restore() {
        if (set_)
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        set_ = false;
    }

private:
    bool set_ = false;
};

} // namespace

int main(int argc, char** argv) {
    zentavo::StartupMark("main");
    PreferX11(argc, argv);
    NoBusAutolaunch noAutolaunch;
    QApplication app(argc, argv);
    zentavo::StartupMark("application");
    QApplication::setApplicationName(QStringLiteral("Zentavo"));
    QApplication::setApplicationVersion(QStringLiteral("1.8"));
    QApplication::setQuitOnLastWindowClosed(false);
    zentavo::InstallStartupStyle();

    zentavo::SystemClock clock;
    zentavo::QtSystemZone systemZone;
    zentavo::BoxMessages messages;
    zentavo::Program program(zentavo::ProgramFolder(), messages, clock, systemZone);

    // A second start of the same user's program brings the first one forward and ends.
    zentavo::SingleInstance instance(program.folder);
    if (instance.HandOverToRunning())
        return 0;
    instance.Listen();

    zentavo::FrmTimeZone mainWindow(program);
    QObject::connect(&instance, &zentavo::SingleInstance::activationRequested, &mainWindow,
                     &zentavo::FrmTimeZone::RestoreFromTray);
    zentavo::StartupMark("window built");
    messages.SetMainWindow(&mainWindow);
    zentavo::WatchFirstPaint(&mainWindow);

    // A request to end from outside (the session ending, a kill) runs the one shutdown.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
        auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &mainWindow, [&mainWindow] {
            char byte;
            [[maybe_unused]] const ssize_t got = ::read(signalPipe[1], &byte, 1);
            mainWindow.Shutdown();
        });
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int s : {SIGTERM, SIGHUP, SIGINT})
            ::sigaction(s, &action, nullptr);
    }

    if (!mainWindow.Load())
        return 1;
    noAutolaunch.Restore();
    if (mainWindow.IsShutDown())
        return 0;
#ifdef __GLIBC__
    // Start-up reads the table files into lists it then drops; hand that memory back.
    malloc_trim(0);
#endif
    return QApplication::exec();
}
