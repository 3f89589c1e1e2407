#include "platform/flag_archive.h"

#include <QFile>
#include <QHash>
#include <cstdio>
#include <sys/stat.h>
#include <unzip.h>

namespace zentavo {

namespace {

constexpr ZPOS64_T kMaxPicture = 16u << 20; // a flag is a few kilobytes

// An open archive with its directory read once: member names, compared without regard to
// case, to their places in the archive.
struct Archive {
    explicit Archive(unzFile opened) : file(opened) {}
    ~Archive() { unzClose(file); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    unzFile file;
    QHash<QString, unz64_file_pos> members;
};

// The archive stays open while the program runs: a program it starts meanwhile (the report
// editor) must not inherit it, so it is opened close-on-exec.
voidpf OpenForReading(voidpf, const void* fileName, int mode) {
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        return nullptr;
    return std::fopen(static_cast<const char*>(fileName), "rbe");
}

std::unique_ptr<Archive> OpenZip(const QString& zipPath) {
    zlib_filefunc64_def files{};
    fill_fopen64_filefunc(&files);
    files.zopen64_file = &OpenForReading;
    unzFile opened = unzOpen2_64(QFile::encodeName(zipPath).constData(), &files);
    if (!opened)
        return nullptr;
    auto archive = std::make_unique<Archive>(opened);
    char name[1024];
    for (int at = unzGoToFirstFile(opened); at == UNZ_OK; at = unzGoToNextFile(opened)) {
        unz_file_info64 info{};
        unz64_file_pos position{};
        if (unzGetCurrentFileInfo64(opened, &info, name, sizeof(name), nullptr, 0, nullptr, 0) !=
                UNZ_OK ||
            info.size_filename >= sizeof(name) || unzGetFilePos64(opened, &position) != UNZ_OK)
            continue;
        // The first of two members whose names differ only in case, as a lookup finds it.
        archive->members.insert(QString::fromUtf8(name).toLower(), position);
    }
    return archive;
}

std::optional<QByteArray> ReadMember(Archive& archive, const QString& member) {
    const auto found = archive.members.constFind(member.toLower());
    unz_file_info64 info{};
    if (found == archive.members.cend() || unzGoToFilePos64(archive.file, &*found) != UNZ_OK ||
        unzGetCurrentFileInfo64(archive.file, &info, nullptr, 0, nullptr, 0, nullptr, 0) !=
            UNZ_OK ||
        info.uncompressed_size > kMaxPicture || unzOpenCurrentFile(archive.file) != UNZ_OK)
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(info.uncompressed_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const int read = unzReadCurrentFile(archive.file, bytes.data() + got,
                                            static_cast<unsigned>(bytes.size() - got));
        if (read <= 0)
            break;
        got += read;
    }
    // Nothing beyond the size the directory gives; the check sum is tested on closing.
    char extra;
    const bool whole = got == bytes.size() && unzReadCurrentFile(archive.file, &extra, 1) == 0;
    if (unzCloseCurrentFile(archive.file) != UNZ_OK || !whole)
        return std::nullopt;
    return bytes;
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
    const std::unique_ptr<Archive> archive = OpenZip(zipPath);
    if (!archive)
        return std::nullopt;
    return ReadMember(*archive, member);
}

struct OpenArchive::State {
    QString path;
    Identity identity;
    std::unique_ptr<Archive> archive;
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
    return ReadMember(*state_->archive, member);
}

} // namespace zentavo
