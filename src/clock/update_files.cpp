#include "clock/update_files.h"

#include "core/program.h"
#include "core/tables.h"

#include <QFile>
#include <QFileInfo>

namespace zentavo {

namespace {

// Replaces a file by a copy of another; QFile::copy never overwrites.
void CopyOver(const QString& from, const QString& to) {
    if (!QFileInfo::exists(from))
        return;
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
    if (settings.checkServerAt1 == 1) {
        settings.checkServerAt1 = 5;
        return true;
    }
    --settings.checkServerAt1;
    return false;
}

} // namespace zentavo
