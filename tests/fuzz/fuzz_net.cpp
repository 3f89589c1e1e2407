// Feeds arbitrary bytes to what the network brings in: the bytes as server.inf (read, its
// version and address checked, the site folder resolved), as a Time Protocol reply and as a
// server address typed by the user.
#include "net/download_site.h"
#include "net/time_protocol.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

using namespace zentavo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = dir.filePath(QStringLiteral("server.inf"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(bytes);
    }
    if (const auto info = ReadServerInfo(path, nullptr)) {
        (void)UsableTableVersion(info->tableVersion);
        const QUrl url(info->newServer);
        if (UsableSiteAddress(url))
            (void)SiteFolder(info->newServer).resolved(QUrl(QStringLiteral("timezone.inf")));
    }
    if (const auto value = Rfc868Value(bytes.left(8)))
        (void)TimeFromRfc868(*value);
    if (const auto hostPort = ParseHostPort(QString::fromLatin1(bytes)))
        (void)hostPort->Text();
    return 0;
}
