// Files moved over live ones all or none, and the scratch folders of new tables: a folder a
// running program holds stays, one a killed program left goes at the next start.
#include "core/table_install.h"
#include "support/test_program.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zentavo;
using namespace zentavo::test;

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(MoveFilesAllOrNone, AFailedMovePutsBackWhatTheEarlierOnesReplaced) {
    QTemporaryDir out, scratch;
    const QDir o(out.path()), s(scratch.path());
    Put(o.filePath("A"), "old a");
    Put(s.filePath("A"), "new a");
    Put(s.filePath("B"), "new b"); // B is new to the folder
    // The third file is missing, so its move fails after the first two were made.
    const std::vector<FileMove> moves{{s.filePath("A"), o.filePath("A")},
                                      {s.filePath("B"), o.filePath("sub/B")},
                                      {s.filePath("C"), o.filePath("C")}};
    QString error;
    EXPECT_FALSE(MoveFilesAllOrNone(moves, {o.filePath("sub")}, s.path(), &error));
    EXPECT_TRUE(error.startsWith(o.filePath("C") + ": ")) << error.toStdString();
    EXPECT_EQ(o.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"A"});
    EXPECT_EQ(Bytes(o.filePath("A")), "old a");

    // A target that is a folder is refused before anything moves.
    Put(s.filePath("A"), "new a");
    ASSERT_TRUE(o.mkdir("C"));
    Put(s.filePath("C"), "new c");
    EXPECT_FALSE(MoveFilesAllOrNone(moves, {o.filePath("sub")}, s.path(), &error));
    EXPECT_EQ(error, o.filePath("C") + ": not a file, so it cannot be replaced");
    EXPECT_EQ(Bytes(o.filePath("A")), "old a");
    EXPECT_FALSE(o.exists("sub"));

    ASSERT_TRUE(o.rmdir("C"));
    Put(s.filePath("B"), "new b"); // the failed move took the new file with it
    EXPECT_TRUE(MoveFilesAllOrNone(moves, {o.filePath("sub")}, s.path(), &error));
    EXPECT_EQ(Bytes(o.filePath("A")), "new a");
    EXPECT_EQ(Bytes(o.filePath("sub/B")), "new b");
    EXPECT_EQ(Bytes(o.filePath("C")), "new c");
}

TEST(TableScratch, LeftoversOfAKilledProgramGoAndFoldersInUseStay) {
    TestProgram t;
    const QDir folder(t.program.folder);
    const std::unique_ptr<TableScratch> inUse = MakeTableScratch(t.program.folder);
    ASSERT_TRUE(inUse);
    ASSERT_TRUE(inUse->path().startsWith(t.program.folder + "/update-"));
    // Killed before it locked its folder, and killed holding its lock: the lock names a
    // process that has ended.
    ASSERT_TRUE(folder.mkpath("update-unlocked/sub"));
    ASSERT_TRUE(folder.mkpath("update-killed"));
    QProcess ended;
    ended.start("true");
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    Put(folder.filePath("update-killed/.lock"),
        QByteArray::number(pid) + "\nzentavo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    ASSERT_TRUE(folder.mkpath("updates")); // not a scratch folder of this program's making

    RemoveLeftoverScratchFolders(t.program.folder);
    EXPECT_EQ(folder.entryList({"update*"}, QDir::Dirs),
              (QStringList{QFileInfo(inUse->path()).fileName(), "updates"}));
}

} // namespace
