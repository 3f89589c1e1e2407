// Showing the report just written, and keeping a copy of it (Save Report As).
#pragma once

#include <QString>

class QWidget;

namespace zentavo {

class Program;

// Opens TZREPORT.TXT in the editor of the setting EditorPath, after asking the editor that
// showed the previous report to close; without a usable editor the program's own report
// window shows it.
void ShowReport(Program& program, QWidget* owner);

// Asks every top-level window of the process to close, as its close box would; nothing is
// killed, so an editor can still ask to save its changes.
void CloseProcessWindows(qint64 pid);

// Save Report As: copies the last report to a file the user chooses, confirming before
// replacing one.
void SaveReportAs(Program& program, QWidget* owner);

} // namespace zentavo
