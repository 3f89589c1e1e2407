/*
 * Wraps QFileDialog as a save dialog whose folder is shared through Program::lastReportDir: the
 * constructor opens there, or in the home folder when it is empty, and Choose writes the chosen
 * file's folder back.
 */
#include "ui/msgbox/save_file_dialog.h"

#include "core/program.h"

#include <QDir>
#include <QFileInfo>

namespace zentavo {

SaveFileDialog::SaveFileDialog(Program& program, QWidget* owner, const QString& objectName,
                               const QString& title, const QString& fileName, const QString& filter,
                               const QString& suffix)
    : QFileDialog(owner, title,
                  program.lastReportDir.isEmpty() ? QDir::homePath() : program.lastReportDir,
                  filter),
      program_(program) {
    setObjectName(objectName);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setOption(QFileDialog::DontConfirmOverwrite, false);
    setDefaultSuffix(suffix);
    selectFile(fileName);
}

QString SaveFileDialog::Choose() {
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return {};
    const QString chosen = selectedFiles().front();
    // Stored only on acceptance, so Cancel leaves the next dialog's folder unchanged.
    program_.lastReportDir = QFileInfo(chosen).absolutePath();
    return chosen;
}

} // namespace zentavo
