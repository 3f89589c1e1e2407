/*
 * Turns the EditorPath setting into a program to run and starts it on a report. SettleEditorPath
 * may clear the string it is given as well as returning a choice, so callers pass the stored
 * setting itself, and StartEditor is then called with the program it returned.
 */
#include "platform/report_editor.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace zentavo {

QString EditorFailureText(const QString& editor) {
    return QStringLiteral("The editor ") + editor +
           QStringLiteral(" could not be started.\rThe report is shown in the program's own "
                          "report window.");
}

EditorChoice SettleEditorPath(QString& editorPath) {
    if (editorPath.isEmpty() || editorPath == QLatin1String("Notepad"))
        return {};
    // A name containing '/' is taken as a path as it stands; a bare name is looked up on the
    // search path, and an empty result counts as nothing found.
    const QString program = editorPath.contains(QLatin1Char('/'))
                                ? editorPath
                                : QStandardPaths::findExecutable(editorPath);
    const QFileInfo info(program);
    if (program.isEmpty() || !info.exists()) {
        editorPath.clear();
        return {};
    }
    if (!info.isFile() || !info.isExecutable())
        return {QString(), EditorFailureText(editorPath)};
    return {info.absoluteFilePath(), QString()};
}

qint64 StartEditor(const QString& program, const QString& file) {
    qint64 pid = 0;
    QProcess process;
    process.setProgram(program);
    process.setArguments({file});
    process.setStandardInputFile(QProcess::nullDevice());
    // startDetached runs the editor outside this process, so it keeps running after the program
    // ends.
    if (!process.startDetached(&pid))
        return 0;
    return pid;
}

} // namespace zentavo
