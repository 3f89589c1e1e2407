// TZREPORT.TXT and SORTING.TXT in the program folder: writing a report, and keeping a copy
// of it elsewhere (Save Report As).
#pragma once

#include <QString>
#include <QStringList>

namespace zentavo {

class Program;

inline const QString kReportFileName = QStringLiteral("TZREPORT.TXT");
inline const QString kSortFileName = QStringLiteral("SORTING.TXT");

// Writes SORTING.TXT (when sortedLines is given, as the sorter leaves it) and TZREPORT.TXT, each
// whole or not at all. A file that cannot be written gets a message naming it and false: the old
// report must not be shown as new.
bool WriteReportFiles(Program& program, const QStringList& report,
                      const QStringList* sortedLines = nullptr);

// Whether a report has been written (TZREPORT.TXT exists).
bool ReportExists(const Program& program);

// The copy of the last report to target. "NoReport" when there is none yet (the caller
// shows kNoReportYet), "Same" when target is the report itself (nothing to do).
enum class CopyResult { Copied, NoReport, Same, Failed };
// A failed copy sets *reason (if given) to why (WriteFailureReason).
CopyResult CopyReport(const Program& program, const QString& target, QString* reason = nullptr);

inline const QString kNoReportYet =
    QStringLiteral("Sorry, you haven't created any report yet, please use Time Calculator first");

// The message for a copy that failed, with its reason.
QString CopyFailedText(const QString& target, const QString& reason);

// Splits a chosen file name at its last "/" into the folder and the name; a file in the
// root keeps "/" as its folder.
void RememberReportName(QString& lastReportname, QString& lastReportDir, const QString& chosen);

} // namespace zentavo
