// zentavo: the world clock. Builds the program's state and its main window, and ends through
// the main window's shutdown whichever way the user or the desktop closes it.
#include "app/command_line.h"
#include "app/start_environment.h"
#include "core/program.h"
#include "core/program_folder.h"
#include "platform/single_instance.h"
#include "platform/system_zone.h"
#include "ui/main/frm_time_zone.h"
#include "ui/msgbox/box_messages.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    {
        QTextStream out(stdout);
        if (const auto code = zentavo::AnswerCommandLine(argc, argv, out))
            return *code;
    }
    zentavo::StartEnvironment environment(argc, argv);
    QApplication app(argc, argv);
    environment.RestorePlatform();
    zentavo::SetApplicationIdentity();
    QApplication::setQuitOnLastWindowClosed(false);

    zentavo::SystemClock clock;
    zentavo::QtSystemZone systemZone;
    zentavo::BoxMessages messages;
    zentavo::Program program(zentavo::ProgramFolder(), messages, clock, systemZone);

    // A second start of the same user's program brings the first one forward and ends.
    // A lock or socket that cannot be trusted ends the start, with the reason.
    zentavo::SingleInstance instance(program.folder);
    switch (instance.Claim()) {
    case zentavo::SingleInstance::Start::HandedOver:
        return 0;
    case zentavo::SingleInstance::Start::Refused:
        messages.Inform(instance.Refusal());
        return 1;
    case zentavo::SingleInstance::Start::Run:
        break;
    }
    instance.Listen();

    zentavo::FrmTimeZone mainWindow(program);
    QObject::connect(&instance, &zentavo::SingleInstance::activationRequested, &mainWindow,
                     &zentavo::FrmTimeZone::RestoreFromTray);
    messages.SetMainWindow(&mainWindow);

    // A request to end from outside (the session ending, a kill) runs the one shutdown.
    zentavo::CatchEndSignals(&mainWindow, [&mainWindow] { mainWindow.Shutdown(); });

    if (!mainWindow.Load())
        return 1;
    environment.Restore();
    if (mainWindow.IsShutDown())
        return 0;
    return QApplication::exec();
}
