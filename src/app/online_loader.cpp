// The program's side of the online module: the routines the main window and the map call,
// each loading the module on first use and calling its own. Linked into the program only.
#include "core/program.h"
#include "ui/map/map_printing.h"
#include "ui/net/net_windows.h"
#include "ui/net/online_module.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

namespace zentavo {

namespace {

// A loaded library belongs to the process, so the table it gives lives as long.
const OnlineEntries* loaded = nullptr;

// Beside the program in a build folder, in the library folder of an installation.
QStringList ModuleCandidates() {
    const QString dir = QCoreApplication::applicationDirPath();
    return {dir + QLatin1Char('/') + QLatin1String(kOnlineModuleFile),
            dir + QStringLiteral("/../" ZENTAVO_MODULE_DIR "/") + QLatin1String(kOnlineModuleFile)};
}

// The module's table; nullptr after telling the user why it could not be loaded.
const OnlineEntries* Entries(Program& program) {
    if (loaded)
        return loaded;
    QString why;
    for (const QString& path : ModuleCandidates()) {
        if (!QFile::exists(path))
            continue;
        void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            why = QString::fromLocal8Bit(::dlerror());
            continue;
        }
        using Get = const OnlineEntries* (*)();
        const auto get = reinterpret_cast<Get>(::dlsym(handle, kOnlineEntriesSymbol));
        const OnlineEntries* entries = get ? get() : nullptr;
        if (entries && entries->version == OnlineEntries::kVersion) {
            loaded = entries;
            return loaded;
        }
        why = path + QStringLiteral(" belongs to another version of Zentavo.");
        ::dlclose(handle);
    }
    if (why.isEmpty())
        why = QString::fromLatin1(kOnlineModuleFile) + QStringLiteral(" was not found.");
    program.messages->Inform(
        QStringLiteral("Downloads, time synchronization and printing are not available:\r") +
        why);
    return nullptr;
}

} // namespace

void RunMenuDownload(QWidget* mainWindow, Program& program, QAction* menuItem) {
    if (const OnlineEntries* e = Entries(program))
        e->runMenuDownload(mainWindow, program, menuItem);
}

void RunAutomaticDownload(QWidget* mainWindow, Program& program) {
    if (const OnlineEntries* e = Entries(program))
        e->runAutomaticDownload(mainWindow, program);
}

void AbortUpdateCheck(QWidget* mainWindow) {
    // Nothing runs in a module that was never loaded.
    if (loaded)
        loaded->abortUpdateCheck(mainWindow);
}

void ShowTimeSync(QWidget* mainWindow, Program& program) {
    if (const OnlineEntries* e = Entries(program))
        e->showTimeSync(mainWindow, program);
}

void AskAndPrintMap(FrmMap& window, Program& program) {
    if (const OnlineEntries* e = Entries(program))
        e->askAndPrintMap(window, program);
}

} // namespace zentavo
