// FLAG.ZIP's members read into memory: names without regard to case, and nothing from a
// member or archive that is damaged.
#include "platform/flag_archive.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zentavo {
namespace {

const QString kFixture = QStringLiteral(ZENTAVO_FIXTURES "/platform/FLAG.ZIP");

QByteArray Fixture() {
    QFile file(kFixture);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QString Write(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("FLAG.ZIP"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

TEST(FlagArchive, ReadsMembersByNameWithoutRegardToCase) {
    const std::optional<QByteArray> png = ReadArchiveMember(kFixture, QStringLiteral("dk.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->size(), 78);
    EXPECT_TRUE(png->startsWith("\x89PNG"));
    EXPECT_EQ(ReadArchiveMember(kFixture, QStringLiteral("DK.PNG")), png);
    EXPECT_FALSE(ReadArchiveMember(kFixture, QStringLiteral("dk")));
    EXPECT_FALSE(ReadArchiveMember(kFixture, QString()));
    EXPECT_FALSE(ReadArchiveMember(kFixture + QStringLiteral(".missing"), QStringLiteral("dk.png")));
}

TEST(FlagArchive, ADamagedMemberOrArchiveGivesNothing) {
    QTemporaryDir dir;
    const QByteArray good = Fixture();
    // The first member's compressed bytes start after its local header and name.
    ASSERT_TRUE(good.startsWith("PK\x03\x04"));
    const int nameLength = static_cast<uchar>(good[26]) | static_cast<uchar>(good[27]) << 8;
    const int extraLength = static_cast<uchar>(good[28]) | static_cast<uchar>(good[29]) << 8;
    const int data = 30 + nameLength + extraLength;
    ASSERT_EQ(good.mid(30, nameLength), "dk.png");

    QByteArray damaged = good;
    damaged[data + 30] = static_cast<char>(damaged[data + 30] ^ 0x5A);
    OpenArchive archive;
    const QString path = Write(dir, damaged);
    EXPECT_FALSE(archive.Read(path, QStringLiteral("dk.png")));
    EXPECT_TRUE(archive.Read(path, QStringLiteral("dk.gif"))); // the others are whole

    // Cut short: the directory at the end is gone or partial, and nothing is read.
    for (const qsizetype size : {qsizetype{0}, qsizetype{22}, good.size() / 2, good.size() - 12}) {
        const QString cut = Write(dir, good.left(size));
        EXPECT_FALSE(ReadArchiveMember(cut, QStringLiteral("dk.png"))) << size;
        EXPECT_FALSE(archive.Read(cut, QStringLiteral("dk.png"))) << size;
    }
}

} // namespace
} // namespace zentavo
