/*
 * Asks where to save the entries' daylight-saving changes as an .ics file, then writes them with
 * WriteEntriesCalendar. When EntriesCalendarNote has text, the note is shown as a line under the
 * file dialog's controls. A cancelled dialog writes nothing. A failed write is reported, naming
 * the file.
 */
#include "ui/main/export_changes.h"

#include "changes/changes_calendar.h"
#include "core/program.h"
#include "ui/msgbox/save_file_dialog.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>

namespace zentavo {

void ExportDaylightSavingChanges(Program& program, QWidget* owner) {
    SaveFileDialog dialog(program, owner, QStringLiteral("dlgExportChanges"),
                          QStringLiteral("Export Daylight-Saving Changes"),
                          QStringLiteral("Daylight-Saving Changes.ics"),
                          QStringLiteral("iCalendar files (*.ics);;All files (*)"),
                          QStringLiteral("ics"));
    if (const QString note = EntriesCalendarNote(program); !note.isEmpty()) {
        // The line goes under the dialog's own controls, so the dialog must be Qt's.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // If the layout is not a grid, the note is left out, but the dialog still opens as Qt's
        // own.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            auto* label = new QLabel(note, &dialog);
            label->setObjectName(QStringLiteral("lblRuleOutside"));
            label->setWordWrap(true);
            // A new row at rowCount, spanning every column, so the note sits under the last
            // existing row.
            grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
        }
    }
    const QString chosen = dialog.Choose();
    // An empty result means the user cancelled.
    if (chosen.isEmpty())
        return;
    if (!WriteEntriesCalendar(program, chosen)) {
        const MessageOwnerScope scope(*program.messages, owner);
        // Native separators, so the path reads with backslashes on Windows.
        program.messages->Inform(QStringLiteral("The file ") + QDir::toNativeSeparators(chosen) +
                                 QStringLiteral(" could not be written."));
    }
}

} // namespace zentavo
