#include "net/download_site.h"

#include "core/text_file.h"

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

QUrl SiteFolder(const QString& address) {
    const QUrl url(address);
    if (url.path().isEmpty()) {
        QUrl withRoot = url;
        withRoot.setPath(QStringLiteral("/"));
        return withRoot;
    }
    return url.resolved(QUrl(QStringLiteral(".")));
}

bool UsableSiteAddress(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool UsableTableVersion(const QString& version) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._-]{1,32}$"));
    return pattern.match(version).hasMatch() && !version.contains(QLatin1String(".."));
}

std::optional<ServerInfo> ReadServerInfo(const QString& path, QString* error) {
    const QFileInfo info(path);
    if (info.size() > kMaxServerInfoBytes) {
        if (error)
            *error = QStringLiteral("server.inf is larger than 64 KB and was not read.");
        return std::nullopt;
    }
    const auto lines = ReadLines(path);
    if (!lines) {
        if (error)
            *error = QStringLiteral("server.inf could not be read.");
        return std::nullopt;
    }
    ServerInfo s;
    for (const QString& line : *lines) {
        if (line.startsWith(QLatin1String("NewServer=")))
            s.newServer = line.mid(10);
        else if (line.startsWith(QLatin1String("ProgramVersion=")))
            s.programVersion = line.mid(15);
        else if (line.startsWith(QLatin1String("TimezonetableVersion=")))
            s.tableVersion = line.mid(21);
    }
    return s;
}

} // namespace zentavo
