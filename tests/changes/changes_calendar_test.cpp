// The iCalendar export: the format's line rules, and a real iCalendar reader's view of it.
#include "changes/changes_calendar.h"

#include "changes_fixture.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

using namespace zentavo;
using namespace zentavo::test;
using namespace std::chrono;

namespace {

// Over 2027 Denmark and Sydney change twice each and India never, so there are four changes.
std::vector<ClockChange> Changes2027(ChangesProgram& t) {
    const int lines[] = {t.Line("Denmark"), t.Line("Australia, Sydney"), t.Line("India")};
    return ClockChanges(t.program, lines, MakeGmt(2027, 1, 1), MakeGmt(2028, 1, 1));
}

// SUMMARY: is 8 octets, so the line starts with 70. One arrow brings it to 73 and a second would
// bring it to 76, over the limit of 75. Every physical line but the last must end in CR, each must
// be at most 75 octets, and each after the first must begin with the one space that is removed to
// unfold. Each must also survive a UTF-8 round trip, which fails if an arrow is split.
TEST(ChangesCalendar, FoldsAt75OctetsNeverInsideACharacter) {
    // 70 ASCII octets, then arrows of three octets each: the cut must fall before an arrow.
    QByteArray line = "SUMMARY:" + QByteArray(62, 'x');
    for (int i = 0; i < 40; ++i)
        line += "\xE2\x86\x92";
    const QByteArray folded = FoldContentLine(line);
    ASSERT_TRUE(folded.endsWith("\r\n"));
    const QList<QByteArray> physical = folded.chopped(2).split('\n');
    ASSERT_GT(physical.size(), 2);
    QByteArray unfolded;
    for (qsizetype i = 0; i < physical.size(); ++i) {
        QByteArray p = physical[i];
        if (i + 1 < physical.size()) {
            ASSERT_TRUE(p.endsWith('\r'));
            p.chop(1);
        }
        EXPECT_LE(p.size(), 75) << i;
        if (i > 0) {
            ASSERT_TRUE(p.startsWith(' '));
            p.remove(0, 1);
        }
        EXPECT_TRUE(QString::fromUtf8(p).toUtf8() == p) << "split character in line " << i;
        unfolded += p;
    }
    EXPECT_EQ(unfolded, line);
    // A line within the limit only gains CR LF.
    EXPECT_EQ(FoldContentLine("VERSION:2.0"), "VERSION:2.0\r\n");
    // Comma, semicolon and backslash each get a backslash in front, and a newline becomes \n.
    EXPECT_EQ(EscapeCalendarText("a,b;c\\d\ne"), "a\\,b\\;c\\\\d\\ne");
}

TEST(ChangesCalendar, EventsWithStableUidsInUtc) {
    ChangesProgram t;
    const std::vector<ClockChange> changes = Changes2027(t);
    ASSERT_EQ(changes.size(), 4u);
    const QByteArray a = ChangesCalendar(t.program, changes, MakeGmt(2026, 12, 13, 9));
    const QByteArray b = ChangesCalendar(t.program, changes, MakeGmt(2026, 12, 14, 9));
    // Every line ends in CR LF, and no bare LF occurs.
    EXPECT_TRUE(a.endsWith("END:VCALENDAR\r\n"));
    // Equal counts of LF and CR LF mean every LF follows a CR.
    EXPECT_EQ(a.count("\n"), a.count("\r\n"));
    EXPECT_TRUE(a.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Zentavo//"));
    EXPECT_EQ(a.count("BEGIN:VEVENT\r\n"), 4);
    // A UID joins the change's instant in UTC with the place name, written in the encoded form
    // shown, so it depends only on the change itself.
    EXPECT_TRUE(a.contains("UID:20270328T010000Z-Denmark@zentavo.dst\r\n"));
    EXPECT_TRUE(a.contains("UID:20270403T163000Z-Australia_2C_20Sydney@zentavo.dst\r\n"));
    // Each event starts at the instant in UTC and lasts zero seconds.
    EXPECT_TRUE(a.contains("DTSTART:20270403T163000Z\r\nDURATION:PT0S\r\n"));
    EXPECT_TRUE(a.contains("SUMMARY:Australia\\, Sydney: clocks go back 30 minutes (03:00 "
                           "\xE2\x86\x92 02:30)\r\n"));
    // Made again later, only the stamps differ: the calendar program updates, not doubles.
    QByteArray sameStamp = b;
    // Once b's stamp is replaced by a's the two files match, so DTSTAMP is the only line that
    // depends on when the file is made.
    sameStamp.replace("DTSTAMP:20261214T090000Z", "DTSTAMP:20261213T090000Z");
    EXPECT_EQ(sameStamp, a);
}

// Reads the file with Python's icalendar package and prints one line per event.
const char* const kReader = R"(
import sys, icalendar
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
print(cal['PRODID'], cal['VERSION'])
for e in cal.walk('VEVENT'):
    start = e.decoded('DTSTART')
    print(e['UID'], start.isoformat(), int(e.decoded('DURATION').total_seconds()),
          e['SUMMARY'], sep='|')
)";

// The test is skipped rather than failed when python3 or its icalendar package is missing, and
// each process gets 20 seconds.
TEST(ChangesCalendar, ImportsIntoARealCalendarReader) {
    QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python))
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QProcess probe;
    probe.start(python, {"-c", "import icalendar"});
    if (!probe.waitForFinished(20000) || probe.exitCode() != 0)
        GTEST_SKIP() << "Python's icalendar package (python3-icalendar) is not installed";

    ChangesProgram t;
    const QString path = t.program.PathOf(QStringLiteral("changes.ics"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ChangesCalendar(t.program, Changes2027(t), MakeGmt(2026, 12, 13, 9)));
    file.close();

    QProcess reader;
    reader.start(python, {"-c", kReader, path});
    ASSERT_TRUE(reader.waitForFinished(20000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QStringList lines =
        QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The reader gives PRODID and VERSION, then one line per event in order of instant across
    // places. Each summary comes back with its comma unescaped and its arrow decoded.
    EXPECT_EQ(lines,
              (QStringList{
                  "-//Zentavo//Daylight-Saving Changes//EN 2.0",
                  "20270328T010000Z-Denmark@zentavo.dst|2027-03-28T01:00:00+00:00|0|"
                  "Denmark: clocks go forward 1 hour (02:00 \u2192 03:00)",
                  "20270403T163000Z-Australia_2C_20Sydney@zentavo.dst|2027-04-03T16:30:00+00:00|"
                  "0|Australia, Sydney: clocks go back 30 minutes (03:00 \u2192 02:30)",
                  "20271002T160000Z-Australia_2C_20Sydney@zentavo.dst|2027-10-02T16:00:00+00:00|"
                  "0|Australia, Sydney: clocks go forward 30 minutes (02:00 \u2192 02:30)",
                  "20271031T010000Z-Denmark@zentavo.dst|2027-10-31T01:00:00+00:00|0|"
                  "Denmark: clocks go back 1 hour (03:00 \u2192 02:00)",
              }));
}

// The clock is set to noon local, 11:00 GMT, on 20 March 2027, and the file covers the year from
// then. New York's change of 14 March 2027 falls before that and is left out, while its change of
// 12 March 2028 falls inside. A path in a folder that does not exist makes WriteEntriesCalendar
// return false.
TEST(ChangesCalendar, MainWindowPlacesForTheComingYear) {
    ChangesProgram t;
    ResolveEntries(t.program); // Copenhagen and India from the settings
    t.program.entry(4).line = t.Line("United States, Eastern Time");
    t.clock.Set(MakeLocal(2027, 3, 20, 12), MakeGmt(2027, 3, 20, 11));
    const QString path = t.program.PathOf(QStringLiteral("out.ics"));
    ASSERT_TRUE(WriteEntriesCalendar(t.program, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Copenhagen: 28 Mar and 31 Oct 2027; New York: 7 Nov 2027 and 12 Mar 2028, the
    // latter before 20 Mar 2028; nothing from the year before.
    EXPECT_EQ(text.count("BEGIN:VEVENT"), 4);
    EXPECT_TRUE(text.contains("DTSTART:20270328T010000Z"));
    EXPECT_TRUE(text.contains("DTSTART:20280312T070000Z"));
    EXPECT_FALSE(text.contains("DTSTART:20270314T070000Z"));
    EXPECT_FALSE(WriteEntriesCalendar(t.program, t.program.PathOf("no/such/folder/out.ics")));
}

} // namespace
