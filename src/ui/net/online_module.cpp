/*
 * Implements the interface by forwarding each method to the free routine of the same name. The
 * calls are qualified with zentavo:: because, inside the class, an unqualified name would find the
 * member itself and recurse.
 */
#include "ui/net/online_module.h"

#include "ui/map/map_printing.h"
#include "ui/net/net_windows.h"

namespace zentavo {

void LinkedOnlineWindows::RunMenuDownload(QWidget* mainWindow, Program& program,
                                          QAction* menuItem) {
    // Without the namespace qualifier this call would resolve to this very method.
    zentavo::RunMenuDownload(mainWindow, program, menuItem);
}

void LinkedOnlineWindows::RunAutomaticDownload(QWidget* mainWindow, Program& program) {
    zentavo::RunAutomaticDownload(mainWindow, program);
}

void LinkedOnlineWindows::AbortUpdateCheck(QWidget* mainWindow) {
    zentavo::AbortUpdateCheck(mainWindow);
}

void LinkedOnlineWindows::ShowTimeSync(QWidget* mainWindow, Program& program) {
    zentavo::ShowTimeSync(mainWindow, program);
}

void LinkedOnlineWindows::AskAndPrintMap(FrmMap& window, Program& program) {
    zentavo::AskAndPrintMap(window, program);
}

} // namespace zentavo
