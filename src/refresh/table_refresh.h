// Refreshing TIMEZONE.INF from this computer's time-zone database: every line's zones (as
// zone-sources.tsv names them) are read for a year from a start date, with eight years
// beyond for choosing between rules, and fitted to the table's rule forms. A line whose
// zones no longer follow one rule keeps its old rule.
#pragma once

#include "refresh/transition_source.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

namespace zentavo {

class Program;

struct TableRefresh {
    QString error;            // set when no refresh could be made; the rest is then empty
    bool olderSource = false; // the error: the database is older than the tables' version
    QString version;
    std::chrono::year_month_day from{}, to{};
    QStringList zoneLines;   // the new TIMEZONE.INF
    QStringList sourceLines; // the new zone-sources.tsv
    QStringList changed;     // names of the lines whose text changed
    QStringList kept;        // names of the lines kept with their old rules
};

// True when the source's database is newer than the one the folder's tables were made from
// (the "# tzdata" line of zone-sources.tsv); false when either version is unknown.
bool SourceNewerThanTables(const QString& folder, const TransitionSource& source);

// The end of a covered period: the same day a year later (28 February for 29 February).
std::chrono::year_month_day CoverEnd(std::chrono::year_month_day from);

// The daylight-saving amount the program uses for a line: its exception in the settings, or
// one hour.
int DstAmountSeconds(const Program& program, const QString& lineName);

// Refits the lines; refuses a database older than the version the source lines name
// (olderSource). amountOf gives the daylight-saving amount, in seconds, that the program
// uses for a line (none given: one hour for every line); a line whose zones now need another
// amount is kept.
TableRefresh RefreshZoneLines(const QStringList& zoneLines, const QStringList& sourceLines,
                              const TransitionSource& source, std::chrono::year_month_day from,
                              const std::function<int(const QString& lineName)>& amountOf = {});

// The same for the tables of a folder (TIMEZONE.INF and zone-sources.tsv there).
TableRefresh RefreshFolderTables(const QString& folder, const TransitionSource& source,
                                 std::chrono::year_month_day from,
                                 const std::function<int(const QString& lineName)>& amountOf = {});

// Writes the two files into the folder, each whole or not at all; false with *error set
// (the path and the file error) otherwise.
bool WriteRefreshedTables(const QString& folder, const TableRefresh& refresh, QString* error);

// The message that ends a refresh, lines separated by carriage returns.
QString RefreshClosingText(const TableRefresh& refresh);

// The program's refresh, from today on: the new tables are written into a scratch folder
// and loaded there first; only when they load without a message do they replace the live
// files, the tables are loaded again and TimezonetableVersion becomes the database's
// version. Every outcome is told through program.messages; false when the live tables were
// left as they were.
bool RefreshTablesFromSystem(Program& program, const TransitionSource& source);

} // namespace zentavo
