// The daily planner: the worked example byte for byte, days of 23 and 25 hours, half-hour
// zones, the marks, and its checks.
#include "support/reports_fixture.h"

#include "reports/daily_planner.h"
#include "reports/report_file.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

struct Planner : ReportsProgram {
    // The date must be year-month-day in unpadded numbers and each range start-end. Both are split
    // on '-', so every part must be present, and a range cannot hold a negative number.
    PlannerFields Fields(const QString& city1, const QString& city2, const QString& date,
                         const QString& hours1 = "8-16", const QString& hours2 = "9-17") {
        PlannerFields f;
        const QStringList d = date.split('-');
        f.year = d[0];
        // The month is stored as its long name from the settings, not as a number: month 3 takes
        // monthLong[2]. Year and day stay as the text given.
        f.month = program.settings.monthLong[static_cast<size_t>(d[1].toInt() - 1)];
        f.day = d[2];
        f.city1Line = Line(city1);
        f.city2Line = Line(city2);
        const QStringList h1 = hours1.split('-'), h2 = hours2.split('-');
        f.city1Start = h1[0];
        f.city1End = h1[1];
        f.city2Start = h2[0];
        f.city2End = h2[1];
        return f;
    }
    // The hour rows: every line after the two city lines.
    QStringList Rows(const PlannerFields& f) { return PlannerReport(program, f).mid(10); }
};

// Builds the report for two cities on an ordinary day and compares the written file with the
// golden file byte for byte. Padding, marks, encoding and line ends all count.
TEST(DailyPlanner, WorkedExampleByteForByte) {
    Planner t;
    ASSERT_TRUE(t.loaded);
    const PlannerFields f = t.Fields("Norway, Oslo", "USA - New York, New York", "2005-3-7");
    // An empty result means every field passed; a value would carry the problem found.
    EXPECT_FALSE(CheckPlannerFields(t.program.settings, f));
    ASSERT_TRUE(WriteReportFiles(t.program, PlannerReport(t.program, f)));
    EXPECT_EQ(t.FolderBytes(kReportFileName), t.Golden("planner.txt"));
}

// For each case the fields must pass the checks. The hour rows are then counted, searched for
// whole rows that must appear, and searched for a text that must not.
TEST(DailyPlanner, RowsOfSpecialDays) {
    struct Case {
        const char *city1, *city2, *date, *hours1, *hours2;
        // One row per real hour of City 1's day, so it is 23 when its clocks jump forward and 25
        // when an hour repeats.
        int rows;
        QStringList expected; // rows that must be there
        const char* absent;   // a text no row may hold (or none)
    };
    // A row holds City 1's interval right-aligned in five characters, then ' *' on a marked row or
    // two spaces, three spaces, and City 2's interval. A jump inside a GMT hour widens City 1's
    // interval: 1-3 in spring, and 2-2 then 2-3 in autumn. With City 2 at 0-24 the marks follow
    // City 1 alone: 8.5-16 marks the rows from 9-10 to 15-16, and 8-8 marks none.
    const Case cases[] = {
        // Oslo enters daylight saving: 23 rows, the hour 2 is skipped.
        {"Norway, Oslo",
         "Iceland, Reykjavik",
         "2005-3-27",
         "8-16",
         "9-17",
         23,
         {"  0-1     23-24", "  1-3     0-1", "23-24     21-22"},
         nullptr},
        // Oslo leaves it: 25 rows, the hour 2 repeats.
        {"Norway, Oslo",
         "Iceland, Reykjavik",
         "2005-10-30",
         "8-16",
         "9-17",
         25,
         {"  2-2     0-1", "  2-3     1-2", "23-24     22-23"},
         nullptr},
        // A half-hour zone, and an interval that ends at 0:30.
        {"Norway, Oslo",
         "India, New Delhi",
         "2005-3-7",
         "8-16",
         "9-17",
         24,
         {"  0-1     4:30-5:30", "  8-9 *   12:30-13:30", "19-20     23:30-0:30"},
         nullptr},
        // 8 to 8 marks nothing.
        {"Norway, Oslo", "Iceland, Reykjavik", "2005-3-7", "8-8", "0-24", 24, {}, "*"},
        // 8.5 to 16 marks from hour 9 of City 1.
        {"Norway, Oslo",
         "Iceland, Reykjavik",
         "2005-3-7",
         "8.5-16",
         "0-24",
         24,
         {"  8-9     7-8", " 9-10 *   8-9", "15-16 *   14-15", "16-17     15-16"},
         nullptr},
        // Chile starts saving at midnight: the day begins at 1:00.
        {"Chile, Santiago",
         "Norway, Oslo",
         "2005-10-9",
         "8-16",
         "9-17",
         23,
         {"  1-2     6-7", "23-24     4-5"},
         "0-1 "},
    };
    for (const Case& c : cases) {
        Planner t;
        const PlannerFields f = t.Fields(c.city1, c.city2, c.date, c.hours1, c.hours2);
        ASSERT_FALSE(CheckPlannerFields(t.program.settings, f)) << c.date;
        const QStringList rows = t.Rows(f);
        EXPECT_EQ(rows.size(), c.rows) << c.city1 << " " << c.date;
        // contains on a string list matches whole rows, so padding and the mark column must match
        // exactly.
        for (const QString& e : c.expected)
            EXPECT_TRUE(rows.contains(e)) << e.toStdString() << " in " << c.date;
        // The Chile text '0-1 ' ends in a space, which only City 1's column can be followed by,
        // since City 2's interval ends each row.
        if (c.absent) {
            for (const QString& r : rows)
                EXPECT_FALSE(r.contains(QLatin1String(c.absent))) << r.toStdString();
        }
    }
    // The Chile row 1-2 must also be the first row, so the day starts at 1:00 with nothing before
    // it. The default hours equal the case's.
    Planner t;
    EXPECT_EQ(t.Rows(t.Fields("Chile, Santiago", "Norway, Oslo", "2005-10-9")).front(),
              "  1-2     6-7");
}

// The intervals of a planned day as the IANA zones tell them: one row per GMT hour from City
// 1's midnight, as long as the row starts on City 1's planned day.
QStringList ZoneIntervals(const char* zone1, const char* zone2, QDate date) {
    // Qt's own IANA zone data give an expected list that does not depend on the program's tables.
    const QTimeZone z1(zone1), z2(zone2);
    // Whole hours print as the bare hour, as 7; others print as H:mm, as 23:30, the planner's
    // form.
    auto text = [](const QDateTime& t) {
        return t.time().minute() ? t.toString("H:mm") : QString::number(t.time().hour());
    };
    QStringList rows;
    const QDateTime start(date, QTime(0, 0), z1);
    // Steps one real hour at a time from City 1's midnight and stops at the first hour starting on
    // another local date. When Lord Howe repeats half an hour, its day lasts 24.5 hours. The row
    // 24 real hours on starts at 23:30 local, still the same date, so it is kept and ends at 0:30.
    // When half an hour is skipped, the row 23 hours on starts at 23:30 too.
    for (int r = 0; start.addSecs(r * 3600).toTimeZone(z1).date() == date; ++r) {
        const QDateTime a = start.addSecs(r * 3600), b = start.addSecs((r + 1) * 3600);
        QString interval1 = text(a.toTimeZone(z1)) + "-" + text(b.toTimeZone(z1));
        QString interval2 = text(a.toTimeZone(z2)) + "-" + text(b.toTimeZone(z2));
        // An interval ending at local midnight reads 23-0 and becomes 23-24, while 23:30-0:30 ends
        // in -0:30 and is kept.
        for (QString* i : {&interval1, &interval2})
            if (i->endsWith("-0"))
                i->replace(i->size() - 1, 1, "24");
        // One space between the intervals, the form planner rows take after simplified().
        rows.append(interval1 + " " + interval2);
    }
    return rows;
}

TEST(DailyPlanner, HalfHourChangeOfCityOneEndsAtItsMidnight) {
    // Lord Howe Island moves its clocks by half an hour: no interval of its day ends at 0.
    for (const char* date : {"2027-4-4", "2027-10-3"}) {
        Planner t;
        const QStringList rows =
            t.Rows(t.Fields("Australia, Lord Howe Island", "Norway, Oslo", date));
        // simplified() folds the padding into single spaces, and removing ' *' drops the marks,
        // leaving text comparable with ZoneIntervals.
        QStringList intervals;
        for (const QString& row : rows)
            intervals.append(row.simplified().remove(" *"));
        EXPECT_EQ(intervals, ZoneIntervals("Australia/Lord_Howe", "Europe/Oslo",
                                           QDate::fromString(date, "yyyy-M-d")))
            << date;
        // Checked on the unsimplified row: an interval this wide carries no leading padding.
        EXPECT_TRUE(rows.last().startsWith("23:30-0:30")) << date;
    }
}

// Each case breaks one check of an accepted set of fields, except the first. It breaks two and
// shows that the city check answers before the hour checks.
TEST(DailyPlanner, ChecksInTheirOrder) {
    Planner t;
    const PlannerFields good = t.Fields("Norway, Oslo", "India, New Delhi", "2005-3-7");
    struct Case {
        std::function<void(PlannerFields&)> change;
        const char* message;
        InputField focus;
    };
    const Case cases[] = {
        {[](PlannerFields& f) {
             // A city line of 0 stands for no city chosen, and the problem then focuses no field.
             f.city2Line = 0;
             f.city1Start = "x";
         },
         "You must choose the cities first", InputField::None},
        {[](PlannerFields& f) { f.city1Start = "1e9"; }, "The Start of City1 is not numeric",
         InputField::City1Start},
        {[](PlannerFields& f) { f.city1Start = "-1"; }, "The Start of City1 is not 0-24",
         InputField::City1Start},
        {[](PlannerFields& f) { f.city1End = ""; }, "The End of City1 is not numeric",
         InputField::City1End},
        {[](PlannerFields& f) { f.city1End = "24.5"; }, "The End of City1 is not 0-24",
         InputField::City1End},
        {[](PlannerFields& f) { f.city1End = QString(10000, QLatin1Char('9')); },
         "The End of City1 is not 0-24", InputField::City1End},
        {[](PlannerFields& f) { f.city2Start = "a"; }, "The Start of City2 is not numeric",
         InputField::City2Start},
        {[](PlannerFields& f) { f.city2Start = "25"; }, "The Start of City2 is not 0-24",
         InputField::City2Start},
        {[](PlannerFields& f) { f.city2End = "\x07"; }, "The End of City2 is not numeric",
         InputField::City2End},
        {[](PlannerFields& f) { f.city2End = "99"; }, "The End of City2 is not 0-24",
         InputField::City2End},
        {[](PlannerFields& f) {
             // 17 and 9 each pass the numeric and 0-24 checks, so only the order check fails,
             // focusing the start field.
             f.city1Start = "17";
             f.city1End = "9";
         },
         "Start of City1 must be before End", InputField::City1Start},
        {[](PlannerFields& f) {
             f.city2Start = "17";
             f.city2End = "9";
         },
         "Start of City2 must be before End", InputField::City2Start},
        {[](PlannerFields& f) { f.year = "-0x"; }, "Year must be numerical", InputField::Year},
        {[](PlannerFields& f) { f.day = "x"; }, "Day of month must be numerical", InputField::Day},
        {[](PlannerFields& f) { f.day = "32"; }, "Day of month must be less than or equal 31",
         InputField::Day},
        {[](PlannerFields& f) { f.month = "Mar"; }, nullptr, InputField::Month},
        {[](PlannerFields& f) { f.day = "0"; }, "", InputField::Day},
        {[](PlannerFields& f) {
             // Each value is valid alone, but the good fields' year has no 29 February, so the day
             // is beyond its month.
             f.day = "29";
             f.month = "February";
         },
         "", InputField::Day},
    };
    for (const Case& c : cases) {
        PlannerFields f = good;
        c.change(f);
        const std::optional<InputProblem> p = CheckPlannerFields(t.program.settings, f);
        ASSERT_TRUE(p.has_value());
        // A null message stands for kMonthNotKnown and an empty one for kDayBeyondMonth. So 'Mar'
        // fails as a month that must be the long name, and day 0 gets the beyond-month message.
        const QString expected = !c.message   ? kMonthNotKnown
                                 : *c.message ? QString::fromLatin1(c.message)
                                              : kDayBeyondMonth;
        EXPECT_EQ(p->message, expected);
        EXPECT_EQ(p->focus, c.focus) << p->message.toStdString();
    }
    PlannerFields f = good;
    // Equal start and end pass, because the order check refuses only a start after its end.
    f.city1Start = f.city1End = "9"; // a day without working hours is accepted
    EXPECT_FALSE(CheckPlannerFields(t.program.settings, f));
}

// Bar values are whole hours in 0-24. Empty text and non-numbers give 0, 99 gives 24 and -3 gives
// 0. Halves round to even, so 9.5 gives 10 and 8.5 gives 8.
TEST(DailyPlanner, BarValuesAreHeldToTheDay) {
    const std::pair<const char*, int> cases[] = {{"", 0},    {"7", 7},  {"9.5", 10}, {"8.5", 8},
                                                 {"99", 24}, {"-3", 0}, {"x", 0}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(WorkingHourBarValue(QString::fromLatin1(text)), value) << text;
}

} // namespace
} // namespace zentavo::test
