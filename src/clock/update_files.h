// What an update check leaves in the program folder (its answer, the table backups) and
// when the automatic check is next due.
#pragma once

#include <QString>

namespace zentavo {

class Program;
struct Settings;

// Files an update check leaves behind: the answer of the download site, and the backups of
// the zone and city tables kept in the WorldMap folder while new tables are tried.
inline const QString kServerFile = QStringLiteral("server.inf");
inline const QString kBackupFolder = QStringLiteral("WorldMap");
inline const QString kCityBackup = QStringLiteral("WorldMap/city.inf");
inline const QString kZoneBackup = QStringLiteral("WorldMap/timezone.inf");

// Deletes server.inf when an earlier run left it.
void RemoveServerLeftover(const Program& program);
// When the backups are there, an update did not end normally: copies them over the tables.
void RestoreTableBackups(const Program& program);
// Deletes the backups once the tables in use are known to be good.
void DeleteTableBackups(const Program& program);

// One start of the automatic update countdown: true when the check is due now (the count
// then starts again at 5). Nothing changes while automatic download is off.
bool CountDownServerCheck(Settings& settings);

} // namespace zentavo
