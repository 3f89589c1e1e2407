// The integrity judge of downloaded tables, before any of them is loaded: each file arrived
// as server.inf describes it, none was cut off or lost half of its lines, and nothing in them
// would silently give wrong times. The same judge serves the window's download and `ztv
// update`; a load in a scratch program follows it.
#pragma once

#include "net/download_site.h"

#include <QString>

namespace zentavo {

class Program;

// The table files of the site, and the names they get here.
inline const QString kZoneOnSite = QStringLiteral("timezone.inf");
inline const QString kCityOnSite = QStringLiteral("city.inf");

// Empty when server.inf gives the size and SHA-256 of every table file; otherwise the reason,
// naming the line it lacks.
QString CheckTableFacts(const ServerInfo& info);

// Empty when the downloaded TIMEZONE.INF and CITY.INF of folder pass; otherwise the reason,
// naming the file (and the line where there is one):
// - the size and SHA-256 server.inf gives;
// - a last line cut off, or fewer than half of the lines of the program's table;
// - a UTF-8 byte order mark (the tables are Windows-1252);
// - a daylight-saving rule that gives no date (an unknown form, day or month, a time outside
//   the day), or a start rule without an end rule or the other way round;
// - the same zone line twice, or the same city twice under one zone.
QString CheckDownloadedTables(const Program& program, const ServerInfo& info,
                              const QString& folder);

} // namespace zentavo
