/*
 * Chooses the folder the program works in, and fills a user's copy of it from the shipped files.
 * ProgramFolder and ReadingProgramFolder both use the executable's own folder when ShippedFolder
 * returned it and it can be written to. Otherwise ProgramFolder seeds the user data folder through
 * SeedProgramFolder and returns it. ReadingProgramFolder reads the user folder only if it already
 * holds TIMEZONE.INF. The TimezonetableVersion in each folder's TIMEZONE.INI decides whether the
 * shipped tables replace the user's.
 */
#include "core/program_folder.h"

#include "core/text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zentavo {

namespace {

// The value of the last TimezonetableVersion= line in the folder's TIMEZONE.INI, empty when the
// file cannot be read or has no such line; mid(21) skips the 21-character key.
QString TableVersion(const QString& folder) {
    const std::optional<QStringList> lines = ReadLines(folder + QStringLiteral("/TIMEZONE.INI"));
    QString version;
    if (lines)
        for (const QString& l : *lines)
            if (l.startsWith(QLatin1String("TimezonetableVersion=")))
                version = l.mid(21);
    return version;
}

// Only these exact names, relative to the shipped folder, may be overwritten by newer shipped
// tables; a file in a subfolder never matches.
bool IsTable(const QString& relative) {
    static const QStringList tables{QStringLiteral("TIMEZONE.INF"), QStringLiteral("CITY.INF"),
                                    QStringLiteral("FLAG.INF"), QStringLiteral("FLAG.ZIP")};
    return tables.contains(relative);
}

} // namespace

void SeedProgramFolder(const QString& shipped, const QString& user) {
    const QString userVersion = TableVersion(user);
    const QString shippedVersion = TableVersion(shipped);
    // Versions compare as text. An empty user version (a folder not yet seeded, or no version
    // line) never counts as older, so no existing file is replaced.
    const bool newer = !userVersion.isEmpty() && shippedVersion > userVersion;
    QDir().mkpath(user);
    QDirIterator it(shipped, QDir::Files, QDirIterator::Subdirectories);
    const QDir base(shipped);
    while (it.hasNext()) {
        const QString from = it.next();
        if (QFileInfo(from).isExecutable())
            continue; // the programs themselves
        const QString relative = base.relativeFilePath(from);
        const QString to = user + QLatin1Char('/') + relative;
        const bool exists = QFileInfo::exists(to);
        // An existing file is kept unless the shipped tables are newer and it is one of the four
        // tables.
        if (exists && !(newer && IsTable(relative)))
            continue;
        QDir().mkpath(QFileInfo(to).absolutePath());
        // QFile::copy does not overwrite an existing file, so the old one is removed first.
        if (exists)
            QFile::remove(to);
        QFile::copy(from, to);
    }
    // Without a newer version the user's version line is left as it was.
    if (!newer)
        return;
    const QString settings = user + QStringLiteral("/TIMEZONE.INI");
    // Nothing is written when TIMEZONE.INI cannot be read; only lines that already hold the key
    // change, none is added.
    if (std::optional<QStringList> lines = ReadLines(settings)) {
        for (QString& l : *lines)
            if (l.startsWith(QLatin1String("TimezonetableVersion=")))
                l = QStringLiteral("TimezonetableVersion=") + shippedVersion;
        WriteLines(settings, *lines);
    }
}

QString UserDataFolder() {
    // Named here rather than taken from the application's name, so the program and ztv
    // agree on it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Zentavo");
}

// Falls back to the executable's folder when neither place holds TIMEZONE.INF.
QString ShippedFolder() {
    const QString own = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(own + QStringLiteral("/TIMEZONE.INF")))
        return own;
    // Installed: the programs in PREFIX/bin, the shipped files in PREFIX/share/zentavo.
    const QString installed = QDir::cleanPath(own + QStringLiteral("/../share/zentavo"));
    if (QFileInfo::exists(installed + QStringLiteral("/TIMEZONE.INF")))
        return installed;
    return own;
}

QString ProgramFolder() {
    const QString shipped = ShippedFolder();
    if (shipped == QCoreApplication::applicationDirPath() && QFileInfo(shipped).isWritable())
        return shipped;
    const QString user = UserDataFolder();
    // Seeding runs at every call, but it copies only what is missing or outdated.
    SeedProgramFolder(shipped, user);
    return user;
}

QString ReadingProgramFolder() {
    const QString shipped = ShippedFolder();
    if (shipped == QCoreApplication::applicationDirPath() && QFileInfo(shipped).isWritable())
        return shipped;
    const QString user = UserDataFolder();
    // The user folder counts as seeded once it holds TIMEZONE.INF; until then the shipped files
    // are read directly.
    if (QFileInfo::exists(user + QStringLiteral("/TIMEZONE.INF")))
        return user;
    return shipped;
}

} // namespace zentavo
