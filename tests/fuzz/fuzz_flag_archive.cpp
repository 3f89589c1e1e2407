// Feeds arbitrary bytes to the flag archive reader as FLAG.ZIP: the directory is indexed on
// opening, then members are read by name, once through a kept archive and once on their own.
// tests/fixtures/platform/FLAG.ZIP makes a good seed.
#include "platform/flag_archive.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

using namespace zentavo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FLAG.ZIP"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    OpenArchive archive;
    for (const char* name : {"dk.png", "DK.GIF", "bad.png", ""}) {
        (void)archive.Read(path, QString::fromLatin1(name));
        (void)ReadArchiveMember(path, QString::fromLatin1(name));
    }
    return 0;
}
