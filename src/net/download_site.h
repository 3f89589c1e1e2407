// The download site of the zone tables and its server.inf, which names the newest program
// and table versions, the size and SHA-256 of each file and, when the site moved, its new
// address. server.inf comes from outside, so every value is checked before it names a file
// or an address, and every text of it is cut to a sane length before it is shown.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>
#include <optional>

namespace zentavo {

class Program;

// The site's home page, as the build set it.
QString DownloadSite();
// The home page a check of this program starts from: the caller's choice (ztv update
// --site), else the ZENTAVO_DOWNLOAD_SITE environment variable, else the build's.
QString DownloadSite(const Program& program);

// The folder of an address, which files are fetched from: "https://h/x/index.html" gives
// "https://h/x/".
QUrl SiteFolder(const QString& address);

// Addresses a download may use: HTTPS, or HTTP to this computer (127.0.0.0/8, ::1,
// localhost) for a site on the same machine.
bool UsableSiteAddress(const QUrl& url);

// A table version that may become a file name: 1 to 32 of A-Z a-z 0-9 . _ -, the first a
// letter or digit, and no "..".
bool UsableTableVersion(const QString& version);

// Where the changes text of a table version is kept: in a folder of its own, so that no
// version, whatever the site calls it, can name a file of the program or of the user.
QString ChangesFile(const QString& folder, const QString& version);
// The changes text to show for a version: the one in the changes folder, or one an older
// release wrote beside the tables.
QString ChangesFileToRead(const QString& folder, const QString& version);

// A text of the site as it may be shown: at most maxChars characters, the rest cut off
// with "...".
QString ShownText(const QString& text, int maxChars = 40);

inline constexpr qint64 kMaxServerInfoBytes = 64 * 1024;
inline constexpr qint64 kMaxTableBytes = 5 * 1024 * 1024;
inline constexpr qint64 kMaxChangesBytes = 1024 * 1024;

// What server.inf may say of one file of the site; a check for each value present.
struct SiteFileFacts {
    qint64 size = -1;  // -1: not given
    QByteArray sha256; // lower-case hex; empty: not given
};

struct ServerInfo {
    QString newServer; // as written; empty when server.inf gives none
    QString programVersion;
    QString tableVersion;
    QHash<QString, SiteFileFacts> files; // by the file's name on the site, lower case
};

// Reads server.inf: "NewServer=", "ProgramVersion=", "TimezonetableVersion=" lines and, per
// file, "Size.NAME=BYTES" and "SHA256.NAME=HEX"; the last of a key wins; other lines are
// ignored. No value (and *error says why) when the file cannot be read, is larger than 64 KB,
// is empty, begins with a byte order mark, ends lines with a carriage return alone, names no
// table version, or gives a size or digest that is not one.
std::optional<ServerInfo> ReadServerInfo(const QString& path, QString* error);

// Empty when the file at path has the size and digest server.inf gives for name (or
// server.inf gives none); otherwise what differs, naming the file.
QString CheckSiteFile(const ServerInfo& info, const QString& name, const QString& path);

} // namespace zentavo
