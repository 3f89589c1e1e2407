#include "ui/main/export_changes.h"

#include "changes/changes_calendar.h"
#include "core/program.h"

#include <QDir>
#include <QFileDialog>

namespace zentavo {

void ExportDaylightSavingChanges(Program& program, QWidget* owner) {
    const QString dir = program.lastReportDir.isEmpty() ? QDir::homePath() : program.lastReportDir;
    QFileDialog dialog(owner, QStringLiteral("Export Daylight-Saving Changes"), dir,
                       QStringLiteral("iCalendar files (*.ics);;All files (*)"));
    dialog.setObjectName(QStringLiteral("dlgExportChanges"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("ics"));
    dialog.selectFile(QStringLiteral("Daylight-Saving Changes.ics"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().front();
    if (!WriteEntriesCalendar(program, chosen)) {
        const MessageOwnerScope scope(*program.messages, owner);
        program.messages->Inform(QStringLiteral("The file ") + QDir::toNativeSeparators(chosen) +
                                 QStringLiteral(" could not be written."));
    }
}

} // namespace zentavo
