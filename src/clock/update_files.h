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

// Whether the automatic check asks a download site: only when one is named, by the build
// (configured with ZENTAVO_DOWNLOAD_SITE), the environment variable of that name or the user.
// Without one the program contacts no server on its own; the check then refreshes the tables
// from this computer's zone database when that is newer.
bool AutomaticCheckUsesSite(const Program& program);
// The Options caption of the automatic check, saying which of the two it does.
QString AutomaticCheckCaption(const Program& program);

} // namespace zentavo
