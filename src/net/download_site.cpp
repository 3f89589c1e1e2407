/*
 * Works out the download site's address, checks addresses and table versions before they are used,
 * and reads and checks server.inf and the files it describes. DownloadSite chooses the site,
 * SiteFolder turns it into the folder that files are fetched from, and UsableSiteAddress decides
 * whether an address may be fetched at all. ReadServerInfo parses server.inf into a ServerInfo,
 * and CheckSiteFile later compares a downloaded file against that ServerInfo's size and digest for
 * the file. UsableTableVersion and ChangesFile keep a version string from naming a file outside
 * the changes folder.
 */
#include "net/download_site.h"

#include "core/program.h"
#include "core/text_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>

#ifndef ZENTAVO_DOWNLOAD_SITE
#define ZENTAVO_DOWNLOAD_SITE "https://zentavo.org/tables/index.html"
#endif

namespace zentavo {

QString DownloadSite() {
    return QStringLiteral(ZENTAVO_DOWNLOAD_SITE);
}

QString DownloadSite(const Program& program) {
    // Precedence is the program's own setting, then a non-blank environment variable, then the
    // build default; a blank variable falls through.
    if (!program.downloadSite.isEmpty())
        return program.downloadSite;
    if (const QString chosen = qEnvironmentVariable("ZENTAVO_DOWNLOAD_SITE").trimmed();
        !chosen.isEmpty())
        return chosen;
    return DownloadSite();
}

QUrl SiteFolder(const QString& address) {
    const QUrl url(address);
    // A bare host has an empty path, so the root path is set directly.
    if (url.path().isEmpty()) {
        QUrl withRoot = url;
        withRoot.setPath(QStringLiteral("/"));
        return withRoot;
    }
    // Resolving "." drops the last segment: ".../x/index.html" gives ".../x/", and ".../x/" stays
    // unchanged.
    return url.resolved(QUrl(QStringLiteral(".")));
}

bool UsableSiteAddress(const QUrl& url) {
    // An address without a host has nothing to fetch from, so it is refused before its scheme is
    // looked at.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    // Plain HTTP passes only for the name localhost or a literal loopback address; any other host
    // name parses to a null QHostAddress and fails.
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool UsableTableVersion(const QString& version) {
    // It begins with a letter or digit: "." or "-x" would name no proper file.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,31}$"));
    return pattern.match(version).hasMatch() && !version.contains(QLatin1String(".."));
}

QString ChangesFile(const QString& folder, const QString& version) {
    return QDir(folder).filePath(QStringLiteral("changes/") + version + QStringLiteral(".txt"));
}

QString ChangesFileToRead(const QString& folder, const QString& version) {
    const QString inFolder = ChangesFile(folder, version);
    if (QFileInfo::exists(inFolder))
        return inFolder;
    // The older location beside the tables is used only when the changes folder has no file for
    // the version.
    return QDir(folder).filePath(version + QStringLiteral(".txt"));
}

QString ShownText(const QString& text, int maxChars) {
    if (text.size() <= maxChars)
        return text;
    // "..." is added on top of maxChars: with the default of 40, a 45-character text becomes 40
    // characters plus "...".
    return text.left(maxChars) + QStringLiteral("...");
}

std::optional<ServerInfo> ReadServerInfo(const QString& path, QString* error) {
    // fail writes the reason only when the caller gave an error pointer, and always yields an
    // empty optional.
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (info.size() > kMaxServerInfoBytes)
        return fail(QStringLiteral("server.inf is larger than 64 KB and was not read."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("server.inf could not be read."));
    // Reading at most one byte past the limit bounds the read even if the file grew after its size
    // was checked.
    const QByteArray bytes = file.read(kMaxServerInfoBytes + 1);
    // A file the site did not mean as server.inf is a fault of the site, never "no newer
    // tables".
    if (bytes.trimmed().isEmpty())
        return fail(QStringLiteral("server.inf is empty."));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return fail(QStringLiteral("server.inf begins with a UTF-8 byte order mark, so its "
                                   "first line cannot be read."));
    // Every carriage return must be followed by a line feed; CR-LF and bare LF pass, and a lone CR
    // fails, including one as the last byte.
    for (qsizetype at = bytes.indexOf('\r'); at >= 0; at = bytes.indexOf('\r', at + 1))
        if (at + 1 >= bytes.size() || bytes[at + 1] != '\n')
            return fail(QStringLiteral("server.inf ends its lines with a carriage return "
                                       "alone, so its lines cannot be told apart."));
    const QString text = DecodeCp1252(bytes);
    const std::vector<QStringView> lines = SplitLines(text);
    static const QRegularExpression digest(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    ServerInfo s;
    for (const QStringView lineView : lines) {
        const QString line = lineView.toString();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals);
        const QString value = line.mid(equals + 1);
        // Lines without '=' are skipped. A line is split at its first '=', so a value may itself
        // contain '='.
        if (equals < 0)
            continue;
        if (key == QLatin1String("NewServer")) {
            s.newServer = value;
        } else if (key == QLatin1String("ProgramVersion")) {
            s.programVersion = value;
        } else if (key == QLatin1String("TimezonetableVersion")) {
            s.tableVersion = value;
        } else if (key.startsWith(QLatin1String("Size."))) {
            bool ok = false;
            const qint64 size = value.toLongLong(&ok);
            if (!ok || size < 0)
                return fail(QStringLiteral("server.inf gives a size that is not a number: ") +
                            ShownText(line));
            // The file name after "Size." or "SHA256." is lowered, so "Size.City.INF" and
            // "SHA256.city.inf" describe the same file; a later line for the same key overwrites
            // the earlier one.
            s.files[key.mid(5).toLower()].size = size;
        } else if (key.startsWith(QLatin1String("SHA256."))) {
            if (!digest.match(value).hasMatch())
                return fail(QStringLiteral("server.inf gives a SHA-256 that is not one: ") +
                            ShownText(line));
            // The digest is stored in lower case to match QByteArray::toHex, whose output is lower
            // case.
            s.files[key.mid(7).toLower()].sha256 = value.toLower().toLatin1();
        }
    }
    // Only the table version is required; a missing NewServer or ProgramVersion leaves that field
    // empty.
    if (s.tableVersion.isEmpty())
        return fail(QStringLiteral("server.inf has no line TimezonetableVersion=."));
    return s;
}

QString CheckSiteFile(const ServerInfo& info, const QString& name, const QString& path) {
    // A file that server.inf does not mention passes unchecked.
    const auto it = info.files.constFind(name.toLower());
    if (it == info.files.constEnd())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return name + QStringLiteral(" could not be read.");
    // The size is compared first, so a file of the wrong length is reported without hashing it; -1
    // means no size was given.
    if (it->size >= 0 && file.size() != it->size)
        return name +
               QStringLiteral(" has %1 bytes; server.inf gives %2.").arg(file.size()).arg(it->size);
    if (!it->sha256.isEmpty()) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // addData reads from the current position, which is the start because nothing has been
        // read yet.
        hash.addData(&file);
        if (hash.result().toHex() != it->sha256)
            return name + QStringLiteral(" does not have the SHA-256 that server.inf gives.");
    }
    return {};
}

} // namespace zentavo
