#include "platform/flag_archive.h"

#include <QFile>
#include <zip.h>

namespace zentavo {

std::optional<QByteArray> ReadArchiveMember(const QString& zipPath, const QString& member) {
    if (member.isEmpty())
        return std::nullopt;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return std::nullopt;
    std::optional<QByteArray> result;
    const QByteArray name = member.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    constexpr zip_uint64_t kMaxPicture = 16u << 20; // a flag is a few kilobytes
    if (zip_stat(archive, name.constData(), ZIP_FL_NOCASE, &stat) == 0 &&
        (stat.valid & ZIP_STAT_SIZE) && stat.size <= kMaxPicture) {
        if (zip_file_t* file = zip_fopen(archive, name.constData(), ZIP_FL_NOCASE)) {
            QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
            const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
            if (read == static_cast<zip_int64_t>(stat.size))
                result = std::move(bytes);
            zip_fclose(file);
        }
    }
    zip_discard(archive);
    return result;
}

} // namespace zentavo
