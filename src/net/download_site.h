// The download site of the zone tables and its server.inf, which names the newest program
// and table versions and, when the site moved, its new address. server.inf comes from
// outside, so every value is checked before it names a file or an address.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace zentavo {

// The site's home page, as the build set it.
QString DownloadSite();

// The folder of an address, which files are fetched from: "https://h/x/index.html" gives
// "https://h/x/".
QUrl SiteFolder(const QString& address);

// Addresses a download may use: HTTPS, or HTTP to this computer (127.0.0.0/8, ::1,
// localhost) for a site on the same machine.
bool UsableSiteAddress(const QUrl& url);

// A table version that may become a file name: 1 to 32 of A-Z a-z 0-9 . _ - and no "..".
bool UsableTableVersion(const QString& version);

inline constexpr qint64 kMaxServerInfoBytes = 64 * 1024;
inline constexpr qint64 kMaxTableBytes = 5 * 1024 * 1024;
inline constexpr qint64 kMaxChangesBytes = 1024 * 1024;

struct ServerInfo {
    QString newServer; // as written; empty when server.inf gives none
    QString programVersion;
    QString tableVersion;
};

// Reads server.inf: "NewServer=", "ProgramVersion=", "TimezonetableVersion=" lines, the last
// of a key winning; other lines are ignored. No value (and *error says why) when the file
// cannot be read or is larger than 64 KB.
std::optional<ServerInfo> ReadServerInfo(const QString& path, QString* error);

} // namespace zentavo
