// zentavo: the world clock. Builds the program's state and its main window, and ends through
// the main window's shutdown whichever way the user or the desktop closes it.
#include "app/command_line.h"
#include "app/online_loader.h"
#include "app/start_environment.h"
#include "core/program.h"
#include "core/program_folder.h"
#include "platform/single_instance.h"
#include "platform/system_zone.h"
#include "ui/main/frm_time_zone.h"
#include "ui/main/startup_probe.h"
#include "ui/main/startup_style.h"
#include "ui/msgbox/box_messages.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
    zentavo::StartupMark("main");
    {
        QTextStream out(stdout);
        if (const auto code = zentavo::AnswerCommandLine(argc, argv, out))
            return *code;
    }
    zentavo::StartEnvironment environment(argc, argv);
    QApplication app(argc, argv);
    environment.RestorePlatform();
    zentavo::StartupMark("application");
    zentavo::SetApplicationIdentity();
    QApplication::setQuitOnLastWindowClosed(false);
    zentavo::InstallStartupStyle();

    zentavo::SystemClock clock;
    zentavo::QtSystemZone systemZone;
    zentavo::BoxMessages messages;
    zentavo::Program program(zentavo::ProgramFolder(), messages, clock, systemZone);
    zentavo::OnlinePluginLoader online;

    // A second start of the same user's program brings the first one forward and ends.
    zentavo::SingleInstance instance(program.folder);
    if (instance.HandOverToRunning())
        return 0;
    instance.Listen();

    zentavo::FrmTimeZone mainWindow(program, nullptr, &online);
    QObject::connect(&instance, &zentavo::SingleInstance::activationRequested, &mainWindow,
                     &zentavo::FrmTimeZone::RestoreFromTray);
    zentavo::StartupMark("window built");
    messages.SetMainWindow(&mainWindow);
    zentavo::WatchFirstPaint(&mainWindow);

    // A request to end from outside (the session ending, a kill) runs the one shutdown.
    zentavo::CatchEndSignals(&mainWindow, [&mainWindow] { mainWindow.Shutdown(); });

    if (!mainWindow.Load())
        return 1;
    environment.Restore();
    if (mainWindow.IsShutDown())
        return 0;
#ifdef __GLIBC__
    // Start-up reads the table files into lists it then drops; hand that memory back.
    malloc_trim(0);
#endif
    return QApplication::exec();
}
