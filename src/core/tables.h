// Loading, checking, searching and re-sorting the zone, city and flag tables.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace zentavo {

// The table files of the program folder.
inline constexpr QLatin1String kZoneFile("TIMEZONE.INF");
inline constexpr QLatin1String kCityFile("CITY.INF");
inline constexpr QLatin1String kFlagFile("FLAG.INF");

class Program;
class LineTable;
class FlagTable;

// Loads TIMEZONE.INF and CITY.INF into the line table, gives every line its flag row and
// every entry its line. Reports a table error through the program's messages and returns
// false: the caller ends the program. A sorting error re-sorts the files and loads again.
bool LoadTables(Program& program);

// Gives every entry the line of its place name and that line's offset; an entry whose
// place the tables lack has no line. Part of LoadTables.
void ResolveEntries(Program& program);

// Loads FLAG.INF into the flag table; false on a fatal error (already reported).
bool LoadFlagTable(Program& program);

// Sorts TIMEZONE.INF, CITY.INF and FLAG.INF of the program folder in place.
void ResortTables(Program& program);

// Sorts the lines of a text file in place, stably, by the text from keyColumn (1-based) to
// the end (separator " ") or to the first separator. Mode 2 keeps each "@ " header with
// the lines below it, sorting headers and each group's lines. The file is replaced whole.
// False when the file cannot be read or written.
bool SortTextFile(const QString& path, int mode, int keyColumn, const QString& separator);

// Index of a line of the city side whose name equals the text exactly, or 0.
int FindLineByName(const LineTable& table, QStringView name);

// Number (1-based) of the TIMEZONE.INF line whose name (column 64 on, as stored) equals the
// text exactly, or 0; a binary search over the file's lines, which loading has found sorted.
int FindZoneLine(const std::vector<QStringView>& zoneLines, QStringView name);

// Flag row of the code and country with no region, or 0.
int FindFlagRow(const FlagTable& table, QStringView code, QStringView country);

} // namespace zentavo
