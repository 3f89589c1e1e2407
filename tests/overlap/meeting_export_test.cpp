// A meeting as an iCalendar file on the shipped tables: the span from the first place's
// clock, the description's lines, and the file read by a real iCalendar parser with its
// times checked against the IANA zones on a day Denmark's clocks go forward.
#include "overlap/meeting_export.h"

#include "history/iana_zone.h"
#include "support/shipped_program.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

using namespace std::chrono;

// Floors the local time point that MakeLocal gives for the date to whole days, which is the date
// type that ComputeOverlapDay takes.
local_days Day(int y, int m, int d) {
    return floor<days>(MakeLocal(y, m, d));
}

// Every test in this file shares one ShippedProgram, built on first use by the function-local
// static. A setting or clock that a test changes stays changed for the tests that run after it.
ShippedProgram& Shared() {
    static ShippedProgram p;
    return p;
}

// Each case reads its text on Denmark's clock for its date. A case with a start expects a span
// with exactly those GMT ends. A case without one expects no span and exactly the error text. For
// example, 01:30 at GMT+1 is 00:30 GMT, and 03:30 at GMT+2 is 01:30 GMT.
TEST(MeetingSpan, FromTheFirstPlacesClock) {
    ShippedProgram& t = Shared();
    ASSERT_TRUE(t.loaded);
    const std::vector<OverlapPlace> denmark{{t.Line("Denmark"), {}}};
    struct Case {
        local_days date;
        const char* text;
        std::optional<GmtTime> start, end;
        const char* error;
    };
    // In the fall-back case, 02:30 taken at its first occurrence, still GMT+2, is 00:30 GMT. 24:00
    // is the next midnight at GMT+1, which is 23:00 GMT. The last two cases show that hours need
    // two digits and that 24:30 is refused.
    const Case cases[] = {
        // Spring forward at 02:00: 01:30 is GMT+1, 03:30 GMT+2; 02:30 never happens.
        {Day(2027, 3, 28), "01:30-03:30", MakeGmt(2027, 3, 28, 0, 30, 0),
         MakeGmt(2027, 3, 28, 1, 30, 0), ""},
        {Day(2027, 3, 28),
         "02:30-03:30",
         {},
         {},
         "That time does not exist on the first place's clock that day: 02:30-03:30"},
        // Fall back at 03:00: 02:30 happens twice and is taken at its first.
        {Day(2027, 10, 31), "02:30-24:00", MakeGmt(2027, 10, 31, 0, 30, 0),
         MakeGmt(2027, 10, 31, 23, 0, 0), ""},
        {Day(2027, 3, 1),
         "10:00-09:00",
         {},
         {},
         "The meeting must end after it starts: 10:00-09:00"},
        {Day(2027, 3, 1), "9:00-10:00", {}, {}, "Give the meeting as HH:MM-HH:MM: 9:00-10:00"},
        {Day(2027, 3, 1), "09:00-24:30", {}, {}, "Give the meeting as HH:MM-HH:MM: 09:00-24:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const OverlapDay day = ComputeOverlapDay(t.program, denmark, c.date, false);
        QString error;
        const std::optional<MeetingSpan> span =
            MeetingSpanFromLocal(day, QString::fromLatin1(c.text), &error);
        // The ASSERT stops at a wrong kind of result, so the dereferences below only happen when
        // the span and the expected start are both present.
        ASSERT_EQ(span.has_value(), c.start.has_value());
        if (span) {
            EXPECT_EQ(span->start, *c.start);
            EXPECT_EQ(span->end, *c.end);
        } else {
            EXPECT_EQ(error, QString::fromUtf8(c.error));
        }
    }
}

TEST(MeetingSpan, OutsideTheCoveredPeriodTheClocksAsTheyWereWhateverTheSetting) {
    ShippedProgram& t = Shared();
    ASSERT_TRUE(t.loaded);
    // 31 March 1996: Sydney had left daylight saving that night; the tables' rule (first
    // Sunday of April) has not. 09:00 there was 23:00 GMT the day before.
    const std::vector<OverlapPlace> places{{t.Line("Australia, New South Wales"), {}},
                                           {t.Line("Denmark"), {}}};
    // Both changes stay on the shared program for any later test. Zone history is off, yet the
    // span for 1996 still follows the clocks as they were. The fixed clock keeps the result
    // independent of the day the test runs.
    t.program.settings.useZoneHistory = false;
    t.clock.Set(MakeLocal(2027, 1, 5, 12), MakeGmt(2027, 1, 5, 12));
    // New South Wales is the first place, so the day and the meeting text are read on its clock.
    // 09:00 at GMT+10 is 23:00 GMT on 30 March.
    const OverlapDay day = ComputeOverlapDay(t.program, places, Day(1996, 3, 31), false);
    const std::optional<MeetingSpan> span = MeetingSpanFromLocal(day, u"09:00-10:00", nullptr);
    ASSERT_TRUE(span);
    EXPECT_EQ(span->start, MakeGmt(1996, 3, 30, 23));
    EXPECT_EQ(MeetingLines(t.program, places, *span).front(),
              "Australia, New South Wales: 09:00\u201310:00 Sunday");
    // The rules would say otherwise, and the day says so.
    EXPECT_TRUE(day.notes.contains(
        "On 31 March 1996 the clocks in Australia, New South Wales showed 02:00, not 03:00: the "
        "rules were different then."))
        << day.notes.join('\n').toStdString();
}

// Tokyo is GMT+9, so 14:30 and 15:30 GMT read 23:30 Monday and 00:30 Tuesday, and both weekdays
// are named. The place's label comes first, followed by an em dash.
TEST(MeetingLines, AcrossMidnightNamesBothDays) {
    ShippedProgram& t = Shared();
    const std::vector<OverlapPlace> places{{t.Line("Japan, Tokyo"), {}, QStringLiteral("Office")}};
    const MeetingSpan span{MakeGmt(2027, 3, 1, 14, 30, 0), MakeGmt(2027, 3, 1, 15, 30, 0)};
    EXPECT_EQ(
        MeetingLines(t.program, places, span),
        QStringList{QStringLiteral("Office \u2014 Japan, Tokyo: 23:30 Monday\u201300:30 Tuesday")});
}

// "HH:MM" and the weekday of an instant on an IANA zone's clock.
struct IanaClock {
    QString time, weekday;
};
// Reads an instant on an IANA zone's clock without going through the program's tables. It builds a
// UTC QDateTime from the GMT seconds, adds the zone's offset at that instant, then formats the
// time and the C-locale weekday. A failed validity check does not stop the function.
IanaClock IanaClockAt(const char* zone, GmtTime t) {
    const IanaZone z{QByteArray(zone)};
    EXPECT_TRUE(z.IsValid()) << zone;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(t.time_since_epoch().count(), Qt::UTC);
    const QDateTime local = at.addSecs(z.OffsetAt(at).offsetFromUtc);
    return {local.toString(QStringLiteral("HH:mm")),
            QLocale::c().dayName(local.date().dayOfWeek())};
}

// The span, 00:30 to 02:00 GMT on 28 March 2027, contains Denmark's spring-forward at 01:00 GMT.
// The test first checks the file's raw lines. It then compares what an outside parser read with
// expectations built from the IANA zones.
TEST(MeetingCalendar, ReadByAnICalendarParserAgreesWithTheIanaZones) {
    ShippedProgram& t = Shared();
    ASSERT_TRUE(t.loaded);
    // A label with every character TEXT escapes, and enough places to fold the description.
    const QString mum = QStringLiteral("Mum; Dad, \\ home");
    const std::vector<OverlapPlace> places{{t.Line("Denmark"), {}, mum},
                                           {t.Line("Japan, Tokyo"), {}, {}},
                                           {t.Line("India"), {}, {}},
                                           {t.Line("United States, New York"), {}, {}}};
    // zones[p] belongs to places[p] in the loop below, so both lists must keep the same order and
    // length.
    const char* zones[] = {"Europe/Copenhagen", "Asia/Tokyo", "Asia/Kolkata", "America/New_York"};
    const MeetingSpan span{MakeGmt(2027, 3, 28, 0, 30, 0), MakeGmt(2027, 3, 28, 2, 0, 0)};

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meeting.ics"));
    ASSERT_TRUE(WriteMeetingCalendar(t.program, places, span, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    int continued = 0;
    // Each piece split on LF must end in CR, so every line ends in CRLF, and must hold at most 75
    // octets before that CR. A line that starts with a space continues the line before it, which
    // is iCalendar folding. The empty piece after the final LF is skipped.
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        EXPECT_TRUE(line.endsWith('\r')) << line.constData();
        EXPECT_LE(line.size() - 1, 75) << line.constData();
        continued += line.startsWith(' ');
    }
    EXPECT_GT(continued, 0) << "the description is long enough to be folded";

    // ZENTAVO_PYTHON3 and ZENTAVO_READ_CALENDAR are build definitions naming the interpreter and
    // the reader script. The script prints one field per line as a name, a tab and a value. It
    // gets 60 seconds, and its stderr is shown when the exit code is not zero.
    QProcess parser;
    parser.start(QStringLiteral(ZENTAVO_PYTHON3), {QStringLiteral(ZENTAVO_READ_CALENDAR), path});
    ASSERT_TRUE(parser.waitForFinished(60000));
    ASSERT_EQ(parser.exitCode(), 0) << parser.readAllStandardError().constData();
    // The multi-hash keeps every value of a repeated field, so the equality checks below also
    // prove that each field appears once. DESCRIPTION lines are kept in their printed order.
    QMultiHash<QString, QString> fields;
    QStringList description;
    for (const QString& line :
         QString::fromUtf8(parser.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf('\t');
        ASSERT_GT(tab, 0) << line.toStdString();
        if (line.left(tab) == QLatin1String("DESCRIPTION"))
            description << line.mid(tab + 1);
        else
            fields.insert(line.left(tab), line.mid(tab + 1));
    }
    // The parser prints UTC with +0000, so DTSTART and DTEND must be the span's GMT instants
    // unchanged.
    EXPECT_EQ(fields.values(QStringLiteral("DTSTART")),
              QStringList{QStringLiteral("2027-03-28T00:30:00+0000")});
    EXPECT_EQ(fields.values(QStringLiteral("DTEND")),
              QStringList{QStringLiteral("2027-03-28T02:00:00+0000")});
    EXPECT_EQ(fields.values(QStringLiteral("SUMMARY")), QStringList{QStringLiteral("Meeting")});
    // UID must appear exactly once and end in the product's domain. DTSTAMP depends on when the
    // file was written, so it is only counted.
    ASSERT_EQ(fields.values(QStringLiteral("UID")).size(), 1);
    EXPECT_TRUE(fields.value(QStringLiteral("UID")).endsWith(QLatin1String("@zentavo.meeting")));
    EXPECT_EQ(fields.values(QStringLiteral("DTSTAMP")).size(), 1);

    // Every place's start and end as its IANA zone gives them, then Denmark's change.
    QStringList expected;
    // Builds one expected line per place: its name, its local start and end, and the weekday.
    // Tokyo reads 09:30 to 11:00, Kolkata 06:00 to 07:30 and New York 20:30 to 22:00 on Saturday.
    // No place crosses its midnight here, as the ASSERT requires.
    for (size_t p = 0; p < places.size(); ++p) {
        const IanaClock from = IanaClockAt(zones[p], span.start);
        const IanaClock to = IanaClockAt(zones[p], span.end);
        ASSERT_EQ(from.weekday, to.weekday);
        expected << OverlapPlaceName(t.program, places[p]) + QStringLiteral(": ") + from.time +
                        QStringLiteral("\u2013") + to.time + QLatin1Char(' ') + from.weekday;
    }
    // The search window runs from one second after the start up to the end of the meeting. Exactly
    // one change, Denmark's forward step, must fall inside it.
    const IanaZone copenhagen{QByteArrayLiteral("Europe/Copenhagen")};
    const QTimeZone::OffsetDataList changes = copenhagen.Transitions(
        QDateTime::fromSecsSinceEpoch(span.start.time_since_epoch().count() + 1, Qt::UTC),
        QDateTime::fromSecsSinceEpoch(span.end.time_since_epoch().count(), Qt::UTC));
    ASSERT_EQ(changes.size(), 1);
    const QDateTime at = changes.front().atUtc;
    // The offset after the change minus its daylight part gives the standard offset: 7200 − 3600 =
    // 3600. So the change at 01:00 GMT reads 02:00 before it and 03:00 after it.
    const int before = changes.front().offsetFromUtc - changes.front().daylightTimeOffset;
    EXPECT_EQ(changes.front().daylightTimeOffset, 3600);
    expected << mum + QStringLiteral(" \u2014 Denmark: clocks go forward 1 hour (") +
                    at.addSecs(before).toString(QStringLiteral("HH:mm")) +
                    QStringLiteral(" \u2192 ") +
                    at.addSecs(changes.front().offsetFromUtc).toString(QStringLiteral("HH:mm")) +
                    QLatin1Char(')');
    EXPECT_EQ(description, expected);
    // Denmark's own line spans two and a half hours on its clock for a 90-minute meeting. 00:30
    // GMT at +1 is 01:30, and 02:00 GMT at +2 is 04:00.
    EXPECT_EQ(description.front(),
              mum + QStringLiteral(" \u2014 Denmark: 01:30\u201304:00 Sunday"));
}

} // namespace
} // namespace zentavo::test
