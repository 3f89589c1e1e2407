/*
 * Handles the files an update check leaves in the program folder and the timing of the automatic
 * check. A leftover download answer is deleted, and the table backups are either copied back over
 * the city and zone tables or deleted. A counter in Settings counts program starts down to the
 * next check. Whether that check asks a download site depends only on DownloadSite naming one, and
 * the Options caption follows the same test.
 */
#include "clock/update_files.h"

#include "core/program.h"
#include "core/tables.h"
#include "net/download_site.h"

#include <QFile>
#include <QFileInfo>

namespace zentavo {

namespace {

// Replaces a file by a copy of another; QFile::copy never overwrites.
void CopyOver(const QString& from, const QString& to) {
    if (!QFileInfo::exists(from))
        return;
    // The copy goes to a side name first, so a failed copy leaves the target table untouched.
    const QString scratch = to + QStringLiteral(".restoring");
    QFile::remove(scratch);
    if (!QFile::copy(from, scratch))
        return;
    QFile::remove(to);
    QFile::rename(scratch, to);
}

} // namespace

void RemoveServerLeftover(const Program& program) {
    const QString path = program.PathOf(kServerFile);
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

void RestoreTableBackups(const Program& program) {
    // The city backup's presence alone decides whether both tables are restored.
    if (!QFileInfo::exists(program.PathOf(kCityBackup)))
        return;
    CopyOver(program.PathOf(kCityBackup), program.PathOf(kCityFile));
    CopyOver(program.PathOf(kZoneBackup), program.PathOf(kZoneFile));
}

void DeleteTableBackups(const Program& program) {
    if (!QFileInfo::exists(program.PathOf(kCityBackup)))
        return;
    QFile::remove(program.PathOf(kCityBackup));
    QFile::remove(program.PathOf(kZoneBackup));
}

bool CountDownServerCheck(Settings& settings) {
    if (!settings.useAutomaticDownload)
        return false;
    // Counts 5, 4, 3 and 2 return false and 1 returns true, so the check runs on every fifth
    // start.
    if (settings.checkServerAt1 == 1) {
        settings.checkServerAt1 = 5;
        return true;
    }
    --settings.checkServerAt1;
    return false;
}

bool AutomaticCheckUsesSite(const Program& program) {
    // An empty site name selects the local refresh and its caption.
    return !DownloadSite(program).isEmpty();
}

QString AutomaticCheckCaption(const Program& program) {
    if (AutomaticCheckUsesSite(program))
        return QStringLiteral("Use Automatic Download (uncheck if you don't want automatic "
                              "checking of program version and timezone tables version via "
                              "internet) - Recommended");
    return QStringLiteral("Use Automatic Update (uncheck if you don't want the timezone tables "
                          "refreshed from this computer's time-zone database when it is newer; "
                          "the program does not use the internet on its own) - Recommended");
}

} // namespace zentavo
