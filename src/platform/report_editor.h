// The editor that shows a report: the setting EditorPath settled into a program to start
// (or none, for the program's own report window), and starting it on the report without a
// shell.
#pragma once

#include <QString>

namespace zentavo {

// What EditorPath leads to.
struct EditorChoice {
    QString program; // the program to start; empty: the report window shows the report
    QString failure; // why a named editor cannot be used (a message), or empty
};

// Settles the setting: empty or "Notepad" means the report window; a path (or a bare
// name found on the search path) to a program that exists is started. A path at which
// nothing exists any more is cleared, so that it is written so at exit; one that is a
// folder or not executable is kept but gives a failure message.
EditorChoice SettleEditorPath(QString& editorPath);

// Starts the program detached with the file as its one argument; the process identifier
// on success, 0 when it could not be started.
qint64 StartEditor(const QString& program, const QString& file);

// The message when the editor cannot be started.
QString EditorFailureText(const QString& editor);

} // namespace zentavo
