/*
 * Shows the report just written in an outside editor, or in the program's own report window, and
 * copies it to a file the user picks. ShowReport keeps at most one editor process in
 * program.editorProcess, where 0 means none: the previous editor is asked to close before a new
 * one starts. SaveReportAs reads and updates the same remembered file name and folder that the
 * favorites list dialog uses.
 */
#include "ui/calculator/show_report.h"

#include "core/program.h"
#include "platform/report_editor.h"
#include "reports/report_file.h"
#include "ui/calculator/frm_report.h"

#include <QFileDialog>

namespace zentavo {

void ShowReport(Program& program, QWidget* owner) {
    const QString report = program.PathOf(kReportFileName);
    EditorChoice choice = SettleEditorPath(program.settings.editorPath);
    // A nonzero id is the editor started for an earlier report. Its windows are asked to close and
    // the id is cleared, so a failed start below leaves no editor recorded.
    if (program.editorProcess != 0) {
        CloseProcessWindows(program.editorProcess);
        program.editorProcess = 0;
    }
    if (!choice.program.isEmpty()) {
        program.editorProcess = StartEditor(choice.program, report);
        if (program.editorProcess != 0) {
            // The report window would go on showing the previous report.
            if (FrmReport* window = FrmReport::Find(owner))
                window->close();
            return;
        }
        // The editor was named but did not start. Its failure text replaces any text from settling
        // the path, and the program's own window shows the report instead.
        choice.failure = EditorFailureText(program.settings.editorPath);
    }
    if (!choice.failure.isEmpty())
        program.messages->Inform(choice.failure);
    FrmReport::ShowFile(program, owner, report);
}

void SaveReportAs(Program& program, QWidget* owner) {
    if (!ReportExists(program)) {
        program.messages->Inform(kNoReportYet);
        return;
    }
    const QString dir = program.lastReportDir.isEmpty() ? program.folder : program.lastReportDir;
    QFileDialog dialog(owner, QStringLiteral("Save Report As"), dir);
    dialog.setObjectName(QStringLiteral("dlgSaveReport"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Replacing a file asks first: the name proposed may be a saved favorites list.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.selectFile(program.settings.lastReportname);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().front();
    QString reason;
    switch (CopyReport(program, chosen, &reason)) {
    case CopyResult::Copied:
        RememberReportName(program.settings.lastReportname, program.lastReportDir, chosen);
        break;
    case CopyResult::Same:
        break;
    case CopyResult::NoReport:
        program.messages->Inform(kNoReportYet);
        break;
    case CopyResult::Failed:
        program.messages->Inform(CopyFailedText(chosen, reason));
        break;
    }
}

} // namespace zentavo
