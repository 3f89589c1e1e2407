/*
 * Tests reading and writing the alarm file against the shipped tables. They check how one Alarm=
 * line parses into place, line, time, repeat and message, and how it is written back. They check
 * the reason given for each unusable line, and that a read and write keeps unusable lines, blanks
 * and comments byte for byte where they stood. Further tests cover a missing file, looking places
 * up again, the problems fingerprint, refusing anything that is not a regular file or is too
 * large, and which messages the file can store.
 */
#include "alarms/alarm_file.h"

#include "support/shipped_program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zentavo::test {
namespace {

using namespace std::chrono;

class AlarmFileTest : public ::testing::Test {
protected:
    // Every case looks places up in the shipped tables, so a test stops at once when they did not
    // load.
    void SetUp() override { ASSERT_TRUE(p.loaded); }
    const LineTable& Table() const { return p.program.lineTable; }
    ShippedProgram p;
};

TEST_F(AlarmFileTest, LinesReadAndWriteBack) {
    // The cases show that everything after the third comma is the message, commas included ("Call
    // the office, about the order", "12:00, lunch"). An empty message after the comma is allowed.
    // Repeat words are read in any case and written in lower case. Day names in any order, case
    // and spacing are written capitalised in week order, as "Mon Wed Fri".
    struct Case {
        const char* text;
        const char* place;
        int minutes;
        AlarmRepeat repeat;
        const char* message;
        // When written is null, the line must come back exactly as it was read.
        const char* written; // null: as read
    } cases[] = {
        {"Alarm=Japan, Tokyo,09:00,weekdays,Call the office, about the order", "Japan, Tokyo",
         9 * 60, AlarmRepeat::Weekdays, "Call the office, about the order", nullptr},
        {"Alarm=Denmark,02:30,daily,", "Denmark", 150, AlarmRepeat::Daily, "", nullptr},
        {"Alarm=Germany, Munich,09:00,WorkDays,Stand-up", "Germany, Munich", 9 * 60,
         AlarmRepeat::Workdays, "Stand-up", "Alarm=Germany, Munich,09:00,workdays,Stand-up"},
        {"Alarm=Denmark,23:59,fri mon  WED,x", "Denmark", 23 * 60 + 59, AlarmRepeat::Days, "x",
         "Alarm=Denmark,23:59,Mon Wed Fri,x"},
        {"Alarm=Japan,00:00,once:2027-03-28,12:00, lunch", "Japan", 0, AlarmRepeat::Once,
         "12:00, lunch", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString why;
        const std::optional<Alarm> a = ParseAlarmLine(QString::fromUtf8(c.text), Table(), &why);
        ASSERT_TRUE(a) << why.toStdString();
        EXPECT_EQ(a->place, QString::fromUtf8(c.place));
        // The line number stored in the alarm must be the one ShippedProgram finds for the place
        // name.
        EXPECT_EQ(a->line, p.Line(QString::fromUtf8(c.place)));
        EXPECT_EQ(a->time, minutes{c.minutes});
        EXPECT_EQ(a->repeat, c.repeat);
        EXPECT_EQ(a->message, QString::fromUtf8(c.message));
        // AlarmLineText gives the canonical form, which for most cases is the input itself.
        EXPECT_EQ(AlarmLineText(*a), QString::fromUtf8(c.written ? c.written : c.text));
    }
}

// An unparsed line returns no alarm and fills why. The cases require a two-digit HH:MM below 24:00
// and a message field even if empty. They also require a known repeat word or day name, a date
// that exists (not 30 February), and a place in the tables.
TEST_F(AlarmFileTest, LinesThatCannotBeUsedSayWhy) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"Favorite001=Mother", "not an Alarm= line"},
        {"Alarm=Japan,9:00,daily,x", "no time HH:MM between commas after the place"},
        {"Alarm=Japan,24:00,daily,x", "no time HH:MM between commas after the place"},
        {"Alarm=Japan,09:00,daily", "no message after the days"},
        {"Alarm=Japan,09:00,Mon Funday,x",
         "the days are not daily, weekdays, workdays, day names (Mon Wed Fri) or once:YYYY-MM-DD"},
        {"Alarm=Japan,09:00,once:2027-02-30,x",
         "the days are not daily, weekdays, workdays, day names (Mon Wed Fri) or once:YYYY-MM-DD"},
        {"Alarm=Atlantis,09:00,daily,x", "the tables have no such place"},
    };
    for (const auto& c : cases) {
        QString why;
        EXPECT_FALSE(ParseAlarmLine(QString::fromUtf8(c.text), Table(), &why)) << c.text;
        EXPECT_EQ(why, QString::fromUtf8(c.why)) << c.text;
    }
}

TEST_F(AlarmFileTest, BadLinesAreKeptByteForByteThroughAReadAndAWrite) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ALARMS.INI"));
    // Windows-1252 bytes (the euro sign, é, a byte the code page leaves undefined), blanks
    // at the end, an empty line and a comment, among alarms.
    const QByteArray bad1 = "Alarm=Atlantis,09:00,daily,\x80 caf\xe9 \x81  ";
    const QByteArray bad2 = "; my own note\t";
    const QByteArray good = "Alarm=Japan,09:00,daily,Caf\xe9 \x80";
    // Lines end in CRLF, and an empty line sits between the unusable alarm and the comment.
    const QByteArray bytes = good + "\r\n" + bad1 + "\r\n\r\n" + bad2 + "\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    std::vector<AlarmProblem> problems;
    std::optional<AlarmBook> book = ReadAlarmFile(path, Table(), &problems);
    ASSERT_TRUE(book);
    // Four lines are kept: the alarm, the unusable line, the empty line and the comment. Only the
    // first carries an alarm.
    ASSERT_EQ(book->lines.size(), 4U);
    ASSERT_TRUE(book->lines[0].alarm);
    // The stored bytes are read in the file's code page and compared as Unicode text.
    EXPECT_EQ(book->lines[0].alarm->message, QString::fromUtf8("Café €"));
    EXPECT_FALSE(book->lines[1].alarm);
    // The comment is kept and not reported.
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_EQ(AlarmProblemsText(QStringLiteral("ALARMS.INI"), problems),
              QStringLiteral("ALARMS.INI line 2: the tables have no such place; the line is kept "
                             "as it is."));
    // An edit of the alarm; the lines kept stay where they were.
    book->lines[0].alarm->message = QString::fromUtf8("Café € again");
    // Writing back must encode the edited message in the same code page. It must keep the unusable
    // line with its trailing blanks, the empty line and the comment with its tab unchanged and in
    // place.
    ASSERT_TRUE(WriteAlarmFile(path, *book));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Alarm=Japan,09:00,daily,Caf\xe9 \x80 again") + "\r\n" +
                               bad1 + "\r\n\r\n" + bad2 + "\r\n");
}

// A file that does not exist reads as a book with no lines, not as a failure.
TEST_F(AlarmFileTest, AMissingFileIsAnEmptyBookAndPlacesAreLookedUpAgain) {
    QTemporaryDir dir;
    const std::optional<AlarmBook> none =
        ReadAlarmFile(dir.filePath(QStringLiteral("ALARMS.INI")), Table());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->lines.empty());
    AlarmBook book = AlarmBookFromLines({QStringLiteral("Alarm=Japan,09:00,daily,x")}, Table());
    // After the line number is cleared, ResolveAlarmPlaces must find it again from the place name.
    book.lines[0].alarm->line = 0;
    ResolveAlarmPlaces(book, Table());
    EXPECT_EQ(book.lines[0].alarm->line, p.Line(QStringLiteral("Japan")));
}

TEST_F(AlarmFileTest, CommentsAndAnotherKeyAmongTheProblems) {
    std::vector<AlarmProblem> problems;
    const QStringList lines = {"; a note", "  ;indented note", "Snooze=5", ";"};
    const AlarmBook book = AlarmBookFromLines(lines, Table(), &problems);
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_EQ(problems[0].lineNumber, 3);
    EXPECT_EQ(AlarmBookLines(book), lines);
    // The problems' fingerprint follows the unusable lines, not the rest of the file.
    const QString told = AlarmProblemsFingerprint(lines, problems);
    EXPECT_FALSE(told.isEmpty());
    // Appending a usable alarm leaves the fingerprint unchanged. Changing the unusable line's text
    // changes it, and an empty problem list gives an empty fingerprint.
    EXPECT_EQ(AlarmProblemsFingerprint(lines + QStringList{"Alarm=Japan,09:00,daily,x"}, problems),
              told);
    EXPECT_NE(AlarmProblemsFingerprint({"; a note", "  ;indented note", "Snooze=6"}, problems),
              told);
    EXPECT_EQ(AlarmProblemsFingerprint(lines, {}), QString());
}

// Each case must be refused with a reason before any read. A link to an endless device or a pipe
// could not be read to an end.
TEST_F(AlarmFileTest, WhatIsNotARegularFileIsRefusedNotRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ALARMS.INI"));
    struct Case {
        const char* name;
        std::function<bool()> make;
        const char* reason;
    } cases[] = {
        {"a link to an endless device",
         [&] { return QFile::link(QStringLiteral("/dev/zero"), path); },
         "it is not a regular file"},
        {"a pipe", [&] { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         "it is not a regular file"},
        {"a folder", [&] { return QDir(dir.path()).mkdir(QStringLiteral("ALARMS.INI")); },
         "it is not a regular file"},
        {"a link to nowhere",
         [&] { return QFile::link(dir.filePath(QStringLiteral("gone")), path); },
         "it is not a regular file"},
        {"a file larger than the bound",
         [&] {
             QFile f(path);
             // Resizing gives a file one byte over kMaxAlarmFileBytes without writing its
             // contents.
             return f.open(QIODevice::WriteOnly) && f.resize(kMaxAlarmFileBytes + 1);
         },
         "it is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the file or link and a folder left by an earlier case are removed, since
        // QFile::remove does not delete a folder.
        QFile::remove(path);
        QDir(dir.path()).rmdir(QStringLiteral("ALARMS.INI"));
        ASSERT_TRUE(c.make());
        QString reason;
        // No problem list is passed; only the refusal and its reason are checked.
        EXPECT_FALSE(ReadAlarmFile(path, Table(), nullptr, &reason));
        EXPECT_EQ(reason, c.reason);
    }
}

TEST_F(AlarmFileTest, MessagesTheFileCanHold) {
    // A message is storable only when the file's code page holds every character and the message
    // is one line. Cyrillic text and a newline both fail.
    EXPECT_TRUE(AlarmMessageStorable(QString::fromUtf8("Café €, 5 £")));
    EXPECT_FALSE(AlarmMessageStorable(QString::fromUtf8("Привет")));
    EXPECT_FALSE(AlarmMessageStorable(QStringLiteral("two\nlines")));
}

} // namespace
} // namespace zentavo::test
