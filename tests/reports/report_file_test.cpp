// Writing the report files, and keeping a copy of the last report.
#include "support/test_program.h"

#include "reports/report_file.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// Writes a report with a sort list, then tries a report whose sort file cannot be written.
TEST(ReportFile, WritesBothFilesOrSaysWhichCouldNotBeWritten) {
    TestProgram t;
    const QStringList sorted{"0001:0001", "0002:0002"};
    ASSERT_TRUE(WriteReportFiles(t.program, {"caf\u00E9 \u00AE", ""}, &sorted));
    EXPECT_EQ(t.Read(kReportFileName), (QStringList{"caf\u00E9 \u00AE", ""}));
    QFile f(t.program.PathOf(kReportFileName));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // é and ® are stored as one byte each, and every line, the empty last one too, ends in CR LF.
    EXPECT_EQ(f.readAll(), QByteArray("caf\xE9 \xAE\r\n\r\n"));
    EXPECT_EQ(t.Read(kSortFileName), sorted);

    // A folder where the report should be: a message naming it, the old report kept.
    QFile::remove(t.program.PathOf(kSortFileName));
    // A folder with the sort file's name makes that write fail. The result is false, one message
    // names the path, and the report file still holds the earlier report.
    QDir(t.program.folder).mkdir(kSortFileName);
    EXPECT_FALSE(WriteReportFiles(t.program, {"new"}, &sorted));
    ASSERT_EQ(t.messages.informed.size(), 1);
    EXPECT_TRUE(t.messages.informed[0].contains(t.program.PathOf(kSortFileName)));
    EXPECT_EQ(t.Read(kReportFileName), (QStringList{"caf\u00E9 \u00AE", ""}));
}

TEST(ReportFile, CopyOfTheLastReport) {
    TestProgram t;
    const QString target = t.program.folder + "/saved/march.txt";
    // The results in turn are NoReport before any report exists, and Same when the target is the
    // report file itself. They continue with Failed when the target folder is missing, and Copied
    // over an existing file, whose old text is replaced.
    EXPECT_EQ(CopyReport(t.program, target), CopyResult::NoReport);
    ASSERT_TRUE(WriteReportFiles(t.program, {"report"}));
    EXPECT_EQ(CopyReport(t.program, t.program.PathOf(kReportFileName)), CopyResult::Same);
    EXPECT_EQ(CopyReport(t.program, target), CopyResult::Failed); // no such folder
    QDir(t.program.folder).mkdir("saved");
    t.Write("saved/march.txt", {"old"});
    EXPECT_EQ(CopyReport(t.program, target), CopyResult::Copied);
    EXPECT_EQ(ReadLines(target), QStringList{"report"});
}

TEST(ReportFile, RememberedNameAndFolder) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/home/ann/Reports/march.txt", "march.txt", "/home/ann/Reports"},
        {"/x.txt", "x.txt", "/"},
    };
    for (const auto& [chosen, name, dir] : cases) {
        QString lastName = "TZREPORT.TXT", lastDir;
        // The chosen path is split at its last slash, so a file at the root keeps '/' as its
        // folder, not an empty one.
        RememberReportName(lastName, lastDir, QString::fromLatin1(chosen));
        EXPECT_EQ(lastName, name);
        EXPECT_EQ(lastDir, dir);
    }
}

} // namespace
} // namespace zentavo::test
