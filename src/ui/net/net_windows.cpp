/*
 * Keeps, per main window, one hidden QObject child found again by its object name. That child
 * holds the update check, its progress dialog, the clock setter and a guarded pointer to the time
 * window. The free functions look this object up, creating it on first use. The one exception is
 * AbortUpdateCheck, which only looks and never creates.
 */
#include "ui/net/net_windows.h"

#include "core/program.h"
#include "net/update_check.h"
#include "platform/clock_setter.h"
#include "ui/net/download_progress_dialog.h"
#include "ui/net/frm_info.h"
#include "ui/net/frm_time_sync.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

namespace zentavo {

namespace {

class NetWindows : public QObject {
public:
    // Parented to the main window, so it is deleted with it. Members are destroyed in reverse
    // order, so check goes before progress.
    NetWindows(QWidget* mainWindow, Program& program)
        : QObject(mainWindow), progress(mainWindow), check(program) {
        setObjectName(QStringLiteral("netWindows"));
        check.progress = &progress;
        check.owner = mainWindow;
        // The changes window is shown modally on the stack and destroyed when exec() returns.
        check.showChanges = [mainWindow, &program] {
            FrmInfo info(program, mainWindow);
            info.exec();
        };
    }
    // The progress dialog outlives the check, which ends it when it is aborted.
    DownloadProgressDialog progress;
    UpdateCheck check;
    SystemClockSetter setter;
    QPointer<FrmTimeSync> timeSync;
};

NetWindows* Of(QWidget* mainWindow, Program* program) {
    auto* n = mainWindow->findChild<NetWindows*>(QStringLiteral("netWindows"),
                                                 Qt::FindDirectChildrenOnly);
    // A null program means look only. Shutdown therefore never creates the object just to abort.
    if (!n && program)
        n = new NetWindows(mainWindow, *program);
    return n;
}

} // namespace

void RunMenuDownload(QWidget* mainWindow, Program& program, QAction* menuItem) {
    // A second request while a check runs is ignored.
    if (program.updateCheckRunning)
        return;
    UpdateCheck& check = Of(mainWindow, &program)->check;
    QPointer<QAction> item(menuItem);
    if (item) {
        item->setEnabled(false);
        // The single-shot connection re-enables the item once, on the next Finished. It is dropped
        // if the action is destroyed first.
        QObject::connect(
            &check, &UpdateCheck::Finished, item, [item] { item->setEnabled(true); },
            Qt::SingleShotConnection);
    }
    // If MenuDownload() returns false, the item is enabled again at once.
    if (!check.MenuDownload() && item)
        item->setEnabled(true);
}

void RunAutomaticDownload(QWidget* mainWindow, Program& program) {
    Of(mainWindow, &program)->check.AutomaticCheck();
}

void AbortUpdateCheck(QWidget* mainWindow) {
    if (NetWindows* n = Of(mainWindow, nullptr))
        n->check.Abort();
}

void ShowTimeSync(QWidget* mainWindow, Program& program) {
    NetWindows* n = Of(mainWindow, &program);
    // The QPointer becomes null when the window deletes itself on close. Only then is a new one
    // made; otherwise the open one is raised.
    if (!n->timeSync)
        n->timeSync = new FrmTimeSync(program, n->setter, mainWindow);
    n->timeSync->show();
    n->timeSync->raise();
    n->timeSync->activateWindow();
}

} // namespace zentavo
