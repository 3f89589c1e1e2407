#include "ui/main/export_changes.h"

#include "changes/changes_calendar.h"
#include "core/program.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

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
    if (const QString note = EntriesCalendarNote(program); !note.isEmpty()) {
        // The line goes under the dialog's own controls, so the dialog must be Qt's.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            auto* label = new QLabel(note, &dialog);
            label->setObjectName(QStringLiteral("lblRuleOutside"));
            label->setWordWrap(true);
            grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
        }
    }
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
