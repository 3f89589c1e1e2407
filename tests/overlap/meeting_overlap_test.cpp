// Meeting overlap on the shipped tables: the common intervals of a table of days and places
// (quarter-hour zones, changes of clocks, overnight hours, weekdays only, nine places), the
// next overlap, the cells of the grid, and the working-hour texts.
#include "overlap/meeting_overlap.h"

#include "support/shipped_program.h"

#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

using namespace std::chrono;

local_days Day(int y, int m, int d) {
    return floor<days>(MakeLocal(y, m, d));
}

// Adds two helpers to the shipped tables: one turns ztv-style place words into OverlapPlace
// values, the other turns intervals into tab-joined text for comparison.
struct OverlapProgram : ShippedProgram {
    // "Place" or "Place=S-E", as ztv takes them.
    std::vector<OverlapPlace> Places(const QStringList& words) {
        std::vector<OverlapPlace> places;
        for (const QString& w : words) {
            // Only the text before '=' is looked up. A line of 0 fails the test, but the place is
            // still added. value() throws std::bad_optional_access when the hours text does not
            // parse, so every case's hours must be valid.
            const QStringList parts = w.split('=');
            OverlapPlace p{Line(parts[0]), {}};
            EXPECT_NE(p.line, 0) << parts[0].toStdString();
            if (parts.size() > 1)
                p.hours = ParseWorkingHours(parts[1]).value();
            places.push_back(p);
        }
        return places;
    }
    // The intervals written as ztv writes them, without the date of the first time: GMT
    // start and end, then each place's start and end.
    static QStringList Lines(const std::vector<OverlapInterval>& intervals) {
        QStringList lines;
        for (const OverlapInterval& iv : intervals) {
            // Each line holds 2 + 2 × places fields: the GMT start and end, then each place's
            // local start and end in the order of the places.
            QStringList f{OverlapTimeText(iv.gmtStart), OverlapTimeText(iv.gmtEnd)};
            for (size_t p = 0; p < iv.localStart.size(); ++p)
                f << OverlapTimeText(iv.localStart[p]) << OverlapTimeText(iv.localEnd[p]);
            lines << f.join('\t');
        }
        return lines;
    }
};

// All tests in this file share this instance, and nothing here changes its settings.
OverlapProgram& Shared() {
    static OverlapProgram p;
    return p;
}

// Each case compares its intervals with the expected lines. Only cases with a message also check
// NoOverlapMessage for the next overlap FindNextOverlap finds.
TEST(MeetingOverlap, TableOfDays) {
    OverlapProgram& t = Shared();
    ASSERT_TRUE(t.loaded);
    struct Case {
        const char* what;
        local_days date;
        QStringList places;
        bool weekdays;
        QStringList lines;   // the intervals
        const char* message; // when there are none
    };
    // Paris (+1) and New York (−5) on default hours meet from 14:00 to 16:00 GMT, which is Paris
    // 15:00–17:00 and New York 09:00–11:00. Before 14 March, New York's 12:00 is 17:00 GMT, after
    // Paris's 17:30 (16:30 GMT). Once New York is at −4, its 12:00 is 16:00 GMT, Paris 17:00.
    // Nepal (+5:45) and India (+5:30) start at India's 09:00, 03:30 GMT, and end at Nepal's 17:00,
    // 11:15 GMT.
    const Case cases[] = {
        {"Paris and New York, default hours",
         Day(2027, 3, 1),
         {"France, Paris", "United States, New York"},
         false,
         {"2027-03-01T14:00\t2027-03-01T16:00\t2027-03-01T15:00\t2027-03-01T17:00\t"
          "2027-03-01T09:00\t2027-03-01T11:00"},
         nullptr},
        {"no common time before New York's clocks go forward; found two days later",
         Day(2027, 3, 12),
         {"France, Paris=9-17.5", "United States, New York=12-17"},
         false,
         {},
         "No common hours on 2027-03-12; the next are on 2027-03-14 from 17:00 (2027-03-14 16:00 "
         "GMT)."},
        {"never within 14 days",
         Day(2027, 3, 1),
         {"Japan, Tokyo", "United States, New York"},
         false,
         {},
         "No common hours on 2027-03-01 or in the 14 days after it."},
        {"Nepal +5:45 and India +5:30 meet in quarter hours",
         Day(2027, 3, 1),
         {"Nepal, Kathmandu", "India, New Delhi"},
         false,
         {"2027-03-01T03:30\t2027-03-01T11:15\t2027-03-01T09:15\t2027-03-01T17:00\t"
          "2027-03-01T09:00\t2027-03-01T16:45"},
         nullptr},
        {"a quarter-hour start",
         Day(2027, 3, 1),
         {"Nepal, Kathmandu", "India, New Delhi=9.25-17"},
         false,
         {"2027-03-01T03:45\t2027-03-01T11:15\t2027-03-01T09:30\t2027-03-01T17:00\t"
          "2027-03-01T09:15\t2027-03-01T16:45"},
         nullptr},
        {"New York's clocks go forward that night: an hour more than the week before",
         Day(2027, 3, 14),
         {"France, Paris", "United States, New York"},
         false,
         {"2027-03-14T13:00\t2027-03-14T16:00\t2027-03-14T14:00\t2027-03-14T17:00\t"
          "2027-03-14T09:00\t2027-03-14T12:00"},
         nullptr},
        {"Paris's own day of 23 hours",
         Day(2027, 3, 28),
         {"France, Paris=0-24", "United States, New York=0-5"},
         false,
         {"2027-03-28T04:00\t2027-03-28T09:00\t2027-03-28T06:00\t2027-03-28T11:00\t"
          "2027-03-28T00:00\t2027-03-28T05:00"},
         nullptr},
        {"Santiago's clocks jump from 0:00 to 1:00: its day starts at the jump",
         Day(2027, 9, 5),
         {"Chile, Santiago=0-24"},
         false,
         {"2027-09-05T04:00\t2027-09-06T03:00\t2027-09-05T01:00\t2027-09-06T00:00"},
         nullptr},
        {"overnight hours on both sides of the first place's midnight",
         Day(2027, 3, 1),
         {"Nepal, Kathmandu=22-6", "Japan, Tokyo=0-5"},
         false,
         {"2027-02-28T18:15\t2027-02-28T20:00\t2027-03-01T00:00\t2027-03-01T01:45\t"
          "2027-03-01T03:15\t2027-03-01T05:00",
          "2027-03-01T16:15\t2027-03-01T18:15\t2027-03-01T22:00\t2027-03-02T00:00\t"
          "2027-03-02T01:15\t2027-03-02T03:15"},
         nullptr},
        {"weekdays only: a Saturday has none, Monday is next",
         Day(2027, 3, 13),
         {"France, Paris", "United States, New York"},
         true,
         {},
         "No common hours on 2027-03-13; the next are on 2027-03-15 from 14:00 (2027-03-15 13:00 "
         "GMT)."},
        {"weekdays only: the same Saturday counts without the option",
         Day(2027, 3, 13),
         {"France, Paris", "United States, New York"},
         false,
         {"2027-03-13T14:00\t2027-03-13T16:00\t2027-03-13T15:00\t2027-03-13T17:00\t"
          "2027-03-13T09:00\t2027-03-13T11:00"},
         nullptr},
        {"weekdays only: Friday's night shift runs into Saturday, Saturday's does not count",
         Day(2027, 3, 6),
         {"Japan, Tokyo=22-6", "France, Paris=0-24"},
         true,
         {"2027-03-05T15:00\t2027-03-05T21:00\t2027-03-06T00:00\t2027-03-06T06:00\t"
          "2027-03-05T16:00\t2027-03-05T22:00"},
         nullptr},
        {"weekdays only: the next common hours start on the first place's Monday evening, "
         "Tuesday in GMT",
         Day(2027, 3, 5),
         {"United States, Los Angeles=7-19", "Japan, Tokyo"},
         true,
         {},
         "No common hours on 2027-03-05; the next are on 2027-03-08 from 16:00 (2027-03-09 00:00 "
         "GMT)."},
        {"nine places",
         Day(2027, 3, 1),
         {"France, Paris", "United Kingdom, London", "Germany, Berlin", "Norway, Oslo",
          "Finland, Helsinki", "Greece, Athens", "Portugal, Lisbon", "Spain, Madrid",
          "Italy, Rome"},
         false,
         {"2027-03-01T09:00\t2027-03-01T15:00\t2027-03-01T10:00\t2027-03-01T16:00\t"
          "2027-03-01T09:00\t2027-03-01T15:00\t2027-03-01T10:00\t2027-03-01T16:00\t"
          "2027-03-01T10:00\t2027-03-01T16:00\t2027-03-01T11:00\t2027-03-01T17:00\t"
          "2027-03-01T11:00\t2027-03-01T17:00\t2027-03-01T09:00\t2027-03-01T15:00\t"
          "2027-03-01T10:00\t2027-03-01T16:00\t2027-03-01T10:00\t2027-03-01T16:00"},
         nullptr},
    };
    // In the overnight case, Kathmandu's day begins at 18:15 GMT on 28 February. It has two
    // intervals: its 00:00–01:45 against Tokyo's 03:15–05:00, and its 22:00–24:00 against Tokyo's
    // 01:15–03:15 on the next day.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<OverlapPlace> places = t.Places(c.places);
        const std::vector<OverlapInterval> found =
            OverlapIntervals(t.program, places, c.date, c.weekdays);
        // When nothing is found, Lines gives an empty list, which matches the cases written with
        // {}.
        EXPECT_EQ(OverlapProgram::Lines(found), c.lines);
        if (c.message) {
            EXPECT_EQ(
                NoOverlapMessage(c.date, FindNextOverlap(t.program, places, c.date, c.weekdays)),
                QString::fromUtf8(c.message));
        }
    }
}

// A cell's index q counts quarters from the first place's midnight, so q = 4 × Paris hours. Index
// 34 is Paris 8:30, 88 is 22:00 and 32 is 8:00, which is 07:00 GMT.
TEST(MeetingOverlap, CellsShowLocalTimesKindsAndChanges) {
    OverlapProgram& t = Shared();
    ASSERT_TRUE(t.loaded);
    // Paris's day of 14 March 2027: New York's clocks go from 2:00 to 3:00 at 7:00 GMT.
    const OverlapDay day = ComputeOverlapDay(
        t.program, t.Places({"France, Paris=8.5-17", "United States, New York=22-6"}),
        Day(2027, 3, 14), false);
    // The day starts at Paris midnight at +1, 23:00 GMT the day before. 24 hours give 96 quarters.
    ASSERT_EQ(day.QuarterCount(), 96);
    EXPECT_EQ(OverlapTimeText(day.gmtStart), "2027-03-13T23:00");
    const auto cell = [&](size_t p, int q) { return day.cells[p][static_cast<size_t>(q)]; };
    // Paris 8:15 is free, 8:30 working, 22:00 night; its clocks do not change.
    EXPECT_EQ(cell(0, 33).kind, HourKind::Free);
    EXPECT_EQ(cell(0, 34).kind, HourKind::Working);
    EXPECT_EQ(cell(0, 88).kind, HourKind::Night);
    for (int q = 0; q < 96; ++q)
        EXPECT_FALSE(cell(0, q).changed) << q;
    // New York: 1:45 then 3:00 at the quarter of 7:00 GMT (Paris 8:00), marked as changed.
    EXPECT_EQ(OverlapTimeText(cell(1, 31).local), "2027-03-14T01:45");
    EXPECT_EQ(OverlapTimeText(cell(1, 32).local), "2027-03-14T03:00");
    EXPECT_FALSE(cell(1, 31).changed);
    EXPECT_TRUE(cell(1, 32).changed);
    EXPECT_EQ(cell(1, 31).totalOffset, -5);
    EXPECT_EQ(cell(1, 32).totalOffset, -4);
    // Its night shift ends at 6:00 local: 10:00 GMT, Paris 11:00.
    EXPECT_TRUE(cell(1, 43).working);
    EXPECT_FALSE(cell(1, 44).working);
    EXPECT_EQ(cell(1, 44).kind, HourKind::Night); // 6:00 is before 7:00
    EXPECT_EQ(cell(1, 48).kind, HourKind::Free);  // 7:00
    // Paris starts work at 8:30 (07:30 GMT, New York 03:30), and New York stops at 06:00 (10:00
    // GMT, Paris 11:00).
    EXPECT_EQ(OverlapProgram::Lines(day.intervals),
              QStringList{"2027-03-14T07:30\t2027-03-14T10:00\t2027-03-14T08:30\t"
                          "2027-03-14T11:00\t2027-03-14T03:30\t2027-03-14T06:00"});

    // Paris's own change days: 92 and 100 quarters.
    EXPECT_EQ(ComputeOverlapDay(t.program, t.Places({"France, Paris"}), Day(2027, 3, 28), false)
                  .QuarterCount(),
              92);
    EXPECT_EQ(ComputeOverlapDay(t.program, t.Places({"France, Paris"}), Day(2027, 10, 31), false)
                  .QuarterCount(),
              100);
    EXPECT_EQ(ComputeOverlapDay(t.program, {}, Day(2027, 3, 1), false).QuarterCount(), 0);
}

// Blanks around the parts and quarter-hour decimals are accepted. A start after the end
// (overnight), 0-24 and equal ends all parse. An end past 24, a negative start, one number alone,
// letters and empty text do not. WorkingHoursText writes each number without trailing zeros.
TEST(MeetingOverlap, WorkingHourTexts) {
    struct Case {
        const char* text;
        std::optional<WorkingHours> hours;
    };
    const Case cases[] = {
        {"9-17", WorkingHours{9, 17}}, {" 8.5 - 16.25 ", WorkingHours{8.5, 16.25}},
        {"22-6", WorkingHours{22, 6}}, {"0-24", WorkingHours{0, 24}},
        {"9-9", WorkingHours{9, 9}},   {"9-25", std::nullopt},
        {"-1-5", std::nullopt},        {"9", std::nullopt},
        {"a-b", std::nullopt},         {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseWorkingHours(QString::fromLatin1(c.text)), c.hours) << c.text;
    EXPECT_EQ(WorkingHoursText({8.5, 16.25}), "8.5-16.25");
    EXPECT_EQ(WorkingHoursText({22, 6}), "22-6");
}

// Equal ends give no working time and so no intervals. 0-24 covers Paris's whole day, 23:00 to
// 23:00 GMT.
TEST(MeetingOverlap, NoAndFullWorkingTime) {
    OverlapProgram& t = Shared();
    ASSERT_TRUE(t.loaded);
    EXPECT_TRUE(OverlapIntervals(t.program, t.Places({"France, Paris=9-9"}), Day(2027, 3, 1), false)
                    .empty());
    EXPECT_EQ(OverlapProgram::Lines(OverlapIntervals(t.program, t.Places({"France, Paris=0-24"}),
                                                     Day(2027, 3, 1), false)),
              QStringList{"2027-02-28T23:00\t2027-03-01T23:00\t2027-03-01T00:00\t"
                          "2027-03-02T00:00"});
}

} // namespace
} // namespace zentavo::test
