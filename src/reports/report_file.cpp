/*
 * Writes the report files into the program folder and keeps copies of the report elsewhere.
 * WriteReportFiles goes through Write, which shows a message on failure, and writes the sort file
 * before the report. CopyReport reads the whole report and hands the bytes to WriteBytes.
 * RememberReportName splits a chosen path into the name and folder that the caller stores.
 */
#include "reports/report_file.h"

#include "core/program.h"
#include "core/text_file.h"

#include <QFile>
#include <QFileInfo>

namespace zentavo {

namespace {

// The name is resolved against the program folder. A failed write shows a message with the full
// path and returns false.
bool Write(Program& program, const QString& name, const QStringList& lines) {
    const QString path = program.PathOf(name);
    if (WriteLines(path, lines))
        return true;
    program.messages->Inform(QStringLiteral("The report file ") + path +
                             QStringLiteral(" could not be written.\rThe report was not made."));
    return false;
}

} // namespace

bool WriteReportFiles(Program& program, const QStringList& report, const QStringList* sortedLines) {
    // The sort file comes first, so a failure there returns before TZREPORT.TXT is touched.
    if (sortedLines && !Write(program, kSortFileName, *sortedLines))
        return false;
    return Write(program, kReportFileName, report);
}

bool ReportExists(const Program& program) {
    return QFileInfo(program.PathOf(kReportFileName)).isFile();
}

CopyResult CopyReport(const Program& program, const QString& target, QString* reason) {
    const QString report = program.PathOf(kReportFileName);
    const QFileInfo from(report);
    if (!from.isFile())
        return CopyResult::NoReport;
    const QFileInfo to(target);
    // Canonical paths are compared only for an existing target, because canonicalFilePath is empty
    // for a missing file. A link that resolves to the report also counts as Same.
    if (to.exists() && to.canonicalFilePath() == from.canonicalFilePath())
        return CopyResult::Same;
    // The copy is made whole or not at all: a failed copy leaves the old file as it was.
    QFile source(report);
    if (!source.open(QIODevice::ReadOnly))
        return CopyResult::Failed;
    // The whole report is held in memory, and the source is closed before the target is written.
    const QByteArray bytes = source.readAll();
    source.close();
    return WriteBytes(target, bytes, nullptr, reason) ? CopyResult::Copied : CopyResult::Failed;
}

QString CopyFailedText(const QString& target, const QString& reason) {
    return QStringLiteral("The report could not be saved as ") + target + QStringLiteral(": ") +
           reason + QLatin1Char('.');
}

void RememberReportName(QString& lastReportname, QString& lastReportDir, const QString& chosen) {
    // For example, "/home/u/r.txt" gives the name "r.txt" and the folder "/home/u", and "/r.txt"
    // gives the folder "/". A name without "/" changes only the name and leaves the folder as it
    // was.
    const qsizetype at = chosen.lastIndexOf(QLatin1Char('/'));
    if (at < 0) {
        lastReportname = chosen;
        return;
    }
    lastReportname = chosen.mid(at + 1);
    lastReportDir = at == 0 ? QStringLiteral("/") : chosen.left(at);
}

} // namespace zentavo
