// ztv overlap on the shipped tables: the intervals as tab-separated lines, the messages and
// exit codes of a day without common time, and its refusals.
#include "support/ztv_runner.h"

#include <gtest/gtest.h>

using namespace zentavo::test;

namespace {

ZtvResult Overlap(const QStringList& args) {
    return RunZtv(QStringList{"--folder", ZENTAVO_DATA, "overlap"} + args);
}

TEST(ZtvOverlap, PrintsTheCommonIntervals) {
    ZtvResult r = Overlap({"--date", "2027-03-01", "France, Paris", "United States, New York"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "2027-03-01T14:00\t2027-03-01T16:00\t2027-03-01T15:00\t2027-03-01T17:00\t"
                     "2027-03-01T09:00\t2027-03-01T11:00\n");
    EXPECT_EQ(r.err, "");
    // --hours for every place, PLACE=S-E for one of them.
    r = Overlap({"--date", "2027-03-01", "--hours", "8-18", "France, Paris",
                 "United States, New York=10.5-12"});
    EXPECT_EQ(r.out, "2027-03-01T15:30\t2027-03-01T17:00\t2027-03-01T16:30\t2027-03-01T18:00\t"
                     "2027-03-01T10:30\t2027-03-01T12:00\n");
}

TEST(ZtvOverlap, NoCommonHours) {
    ZtvResult r =
        Overlap({"--date", "2027-03-13", "--weekdays", "France, Paris", "United States, New York"});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "No common hours on 2027-03-13; the next are on 2027-03-15 from 14:00 "
                     "(2027-03-15 13:00 GMT).\n");
    r = Overlap({"--date", "2027-03-01", "Japan, Tokyo", "United States, New York"});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err, "No common hours on 2027-03-01 or in the 14 days after it.\n");
}

TEST(ZtvOverlap, SkipHolidaysPassesOverAPublicHoliday) {
    // Japan and Germany share 07:00-08:00 GMT on a working day. Monday 3 May 2027 is
    // Constitution Day in Japan, 4 and 5 May are holidays too, and Thursday the 6th is
    // Ascension Day in Germany: the next common hour is on Friday the 7th. Without the option
    // the holiday is a working day like any other.
    const QStringList places = {"Japan", "Germany"};
    ZtvResult r = Overlap(QStringList{"--date", "2027-05-03"} + places);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "2027-05-03T07:00\t2027-05-03T08:00\t2027-05-03T16:00\t2027-05-03T17:00\t"
                     "2027-05-03T09:00\t2027-05-03T10:00\n");
    r = Overlap(QStringList{"--date", "2027-05-03", "--skip-holidays"} + places);
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "No common hours on 2027-05-03; the next are on 2027-05-07 from 16:00 "
                     "(2027-05-07 07:00 GMT).\n");
    // A holiday of the second place alone counts as well: Whit Monday, 17 May, in Germany.
    r = Overlap({"--date", "2027-05-17", "--skip-holidays", "Japan", "Germany"});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err, "No common hours on 2027-05-17; the next are on 2027-05-18 from 16:00 "
                     "(2027-05-18 07:00 GMT).\n");
}

// The day Denmark's clocks go forward at 02:00: from 01:30 to 03:30 on its clock is one hour.
TEST(ZtvOverlap, MeetingAsLinesAndAsCalendar) {
    const QStringList args{"--date",      "2027-03-28", "--meeting",
                           "01:30-03:30", "Denmark",    "Japan, Tokyo"};
    ZtvResult r = Overlap(args);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Denmark: 01:30\u201303:30 Sunday\nJapan, Tokyo: 09:30\u201310:30 Sunday\n"
                     "Denmark: clocks go forward 1 hour (02:00 \u2192 03:00)\n");
    r = Overlap(args + QStringList{"--ics"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(r.out.contains("\r\nDTSTART:20270328T003000Z\r\nDTEND:20270328T013000Z\r\n"
                               "SUMMARY:Meeting\r\nDESCRIPTION:Denmark: 01:30\u201303:30 Sunday"));
    EXPECT_TRUE(r.out.endsWith("END:VEVENT\r\nEND:VCALENDAR\r\n"));
    EXPECT_EQ(r.err, "");
}

TEST(ZtvOverlap, Refusals) {
    const struct {
        QStringList args;
        const char* err;
    } cases[] = {
        {{"--date", "2027-02-30", "France, Paris"},
         "Not a date of the form YYYY-MM-DD: 2027-02-30\n"},
        {{"France, Paris"}, "Not a date of the form YYYY-MM-DD: \n"},
        {{"--date", "2027-03-01"}, "Name at least one place.\n"},
        {{"--date", "2027-03-01", "--hours", "9-25", "France, Paris"},
         "Give working hours as S-E, each from 0 to 24: 9-25\n"},
        {{"--date", "2027-03-01", "Atlantis", "France, Paris=9-x"},
         "Unknown place: Atlantis\nGive working hours as S-E, each from 0 to 24: "
         "France, Paris=9-x\n"},
        {{"--date", "2027-03-01", "Atlantis=9-17"}, "Unknown place: Atlantis\n"},
        {{"--date", "2027-03-28", "--ics", "Denmark"}, "--ics needs --meeting START-END.\n"},
        {{"--date", "2027-03-28", "--meeting", "02:30-03:30", "--ics", "Denmark"},
         "That time does not exist on the first place's clock that day: 02:30-03:30\n"},
        {{"--date", "2027-03-28", "--meeting", "9-10", "Denmark"},
         "Give the meeting as HH:MM-HH:MM: 9-10\n"},
    };
    for (const auto& c : cases) {
        const ZtvResult r = Overlap(c.args);
        EXPECT_EQ(r.code, 2) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}

} // namespace
