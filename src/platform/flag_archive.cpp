#include "platform/flag_archive.h"

#include <QFile>
#include <sys/stat.h>
#include <zip.h>

namespace zentavo {

namespace {

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

ZipHandle OpenZip(const QString& zipPath) {
    int error = 0;
    return ZipHandle(zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &error));
}

std::optional<QByteArray> ReadMember(zip_t* archive, const QString& member) {
    const QByteArray name = member.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    constexpr zip_uint64_t kMaxPicture = 16u << 20; // a flag is a few kilobytes
    if (zip_stat(archive, name.constData(), ZIP_FL_NOCASE, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE) || stat.size > kMaxPicture)
        return std::nullopt;
    zip_file_t* file = zip_fopen(archive, name.constData(), ZIP_FL_NOCASE);
    if (!file)
        return std::nullopt;
    std::optional<QByteArray> result;
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    if (read == static_cast<zip_int64_t>(stat.size))
        result = std::move(bytes);
    zip_fclose(file);
    return result;
}

// What tells one file at a path from another or from itself before a change.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    long long modified = 0, changed = 0;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> IdentityOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return Identity{st.st_dev, st.st_ino, st.st_size,
                    st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                    st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
}

} // namespace

std::optional<QByteArray> ReadArchiveMember(const QString& zipPath, const QString& member) {
    if (member.isEmpty())
        return std::nullopt;
    const ZipHandle archive = OpenZip(zipPath);
    if (!archive)
        return std::nullopt;
    return ReadMember(archive.get(), member);
}

struct OpenArchive::State {
    QString path;
    Identity identity;
    ZipHandle archive;
};

OpenArchive::OpenArchive() : state_(std::make_unique<State>()) {}
OpenArchive::~OpenArchive() = default;

std::optional<QByteArray> OpenArchive::Read(const QString& zipPath, const QString& member) {
    if (member.isEmpty())
        return std::nullopt;
    const std::optional<Identity> now = IdentityOf(zipPath);
    if (!now) {
        state_->archive.reset();
        return std::nullopt;
    }
    if (!state_->archive || state_->path != zipPath || !(state_->identity == *now)) {
        state_->archive = OpenZip(zipPath);
        state_->path = zipPath;
        // Taken before the opening: a change while it is opened is seen at the next read.
        state_->identity = *now;
        if (!state_->archive)
            return std::nullopt;
    }
    return ReadMember(state_->archive.get(), member);
}

} // namespace zentavo
