/*
 * Deletes scratch folders of cut-short update checks, keeping any modified within the last day.
 */
#include "net/update_leftovers.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace zentavo {

void RemoveOldScratchFolders(const QString& folder) {
    const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addDays(-1);
    const QFileInfoList found = QDir(folder).entryInfoList(
        {QLatin1String(kScratchFolderPrefix) + QLatin1Char('*')}, QDir::Dirs | QDir::NoSymLinks);
    // Only directories with the scratch prefix count, not symlinks, and their ages are compared in
    // UTC.
    for (const QFileInfo& f : found)
        if (f.lastModified().toUTC() < dayAgo)
            QDir(f.filePath()).removeRecursively();
}

} // namespace zentavo
