// Week numbers, the two month panels and the navigation steps of the calendar.
#include "support/test_program.h"

#include "calendar/calendar_panels.h"

#include <QDate>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

using namespace std::chrono;

// For every month from 1990 to 2040, the seven numbers that FindWeekNumber fills with a Monday
// start must equal QDate's ISO 8601 week numbers of the 1st and of the days 7, 14, up to 42 days
// after it. Its return value must equal the first of them.
TEST(FindWeekNumber, MondayWeeksAreTheWeeksOfIso8601From1990To2040) {
    for (int y = 1990; y <= 2040; ++y) {
        for (int m = 1; m <= 12; ++m) {
            Weeks weeks{};
            const int first = FindWeekNumber(MakeLocal(y, m, 17, 13), WeekStart::Monday, weeks);
            EXPECT_EQ(first, weeks[0]);
            const QDate day1(y, m, 1);
            for (int k = 0; k < 7; ++k) {
                const QDate weekDay = day1.addDays(7 * k);
                ASSERT_EQ(weeks[size_t(k)], weekDay.weekNumber()) << y << '-' << m << " week " << k;
            }
        }
    }
}

// A row of a panel as ztv shows it: the week number and the seven cells.
QString Row(const CalendarPanel& panel, int row) {
    return CalendarText({panel, panel})[2 + row];
}

const Settings kSettings{};

// Today defaults to 1 January 1900, outside every month tested here, so no cell gets the today
// mark. The flag picks the left panel, which is the only one that may drop an empty sixth row.
CalendarPanel Panel(int y, unsigned m, WeekStart start, bool first = true,
                    year_month_day today = year{1900} / 1 / 1) {
    return MakeCalendarPanel(year{y} / month{m}, kSettings, start, today, first);
}

struct RowCase {
    const char* name;
    int year;
    unsigned month;
    WeekStart start;
    int row;
    QString text;
};

class CalendarRows : public testing::TestWithParam<RowCase> {};

TEST_P(CalendarRows, ShowTheirWeekAndDays) {
    const RowCase& c = GetParam();
    EXPECT_EQ(Row(Panel(c.year, c.month, c.start), c.row), c.text);
}

// Days outside the month are in parentheses. 1 January 2005 is a Saturday: with Monday first the
// row runs from 27 December and carries week 53, and with Sunday first it runs from 26 December
// and carries 52.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalendarRows,
    testing::Values(RowCase{"January2005Monday", 2005, 1, WeekStart::Monday, 0,
                            "53\t(27)\t(28)\t(29)\t(30)\t(31)\t1\t2"},
                    RowCase{"January2005MondaySecondRow", 2005, 1, WeekStart::Monday, 1,
                            "1\t3\t4\t5\t6\t7\t8\t9"},
                    RowCase{"January2005Sunday", 2005, 1, WeekStart::Sunday, 0,
                            "52\t(26)\t(27)\t(28)\t(29)\t(30)\t(31)\t1"},
                    RowCase{"January2005SundaySecondRow", 2005, 1, WeekStart::Sunday, 1,
                            "1\t2\t3\t4\t5\t6\t7\t8"},
                    RowCase{"December2007Monday", 2007, 12, WeekStart::Monday, 5,
                            "1\t31\t(1)\t(2)\t(3)\t(4)\t(5)\t(6)"},
                    RowCase{"December2014Sunday", 2014, 12, WeekStart::Sunday, 4,
                            "53\t28\t29\t30\t31\t(1)\t(2)\t(3)"},
                    RowCase{"January2015Sunday", 2015, 1, WeekStart::Sunday, 0,
                            "53\t(28)\t(29)\t(30)\t(31)\t1\t2\t3"},
                    RowCase{"February2010Monday", 2010, 2, WeekStart::Monday, 0,
                            "5\t1\t2\t3\t4\t5\t6\t7"},
                    RowCase{"February2010MondayFifthRow", 2010, 2, WeekStart::Monday, 4,
                            "9\t(1)\t(2)\t(3)\t(4)\t(5)\t(6)\t(7)"}),
    [](const testing::TestParamInfo<RowCase>& info) { return info.param.name; });

// February 2010 starts on a Monday and has 28 days, so rows 0 to 3 hold it and row 4 holds only
// March days. The left panel stops at five rows, with week 0 and day 0 in cells 35 to 41, the
// seven cells of row 5. The right panel keeps a sixth row of 8 to 14 March.
TEST(CalendarPanel, February2010EmptiesTheSixthRowOnlyOnTheLeft) {
    const CalendarPanel left = Panel(2010, 2, WeekStart::Monday, true);
    EXPECT_EQ(left.rows, 5);
    EXPECT_EQ(left.weeks[5], 0);
    for (size_t c = 35; c < 42; ++c)
        EXPECT_EQ(left.cells[c].day, 0u);

    const CalendarPanel right = Panel(2010, 2, WeekStart::Monday, false);
    EXPECT_EQ(right.rows, 6);
    EXPECT_EQ(Row(right, 4), "9\t(1)\t(2)\t(3)\t(4)\t(5)\t(6)\t(7)");
    EXPECT_EQ(Row(right, 5), "10\t(8)\t(9)\t(10)\t(11)\t(12)\t(13)\t(14)");
}

TEST(CalendarPanel, TitlesAndHeadingsComeFromTheLiterals) {
    Settings s;
    // monthLong is indexed from 0, so index 2 is March; weekdayShort runs Monday to Sunday.
    s.monthLong[2] = QStringLiteral("M\u00E4rz");
    s.weekdayShort = {"Ma", "Ti", "On", "To", "Fr", "L\u00F8", "S\u00F8"};
    const CalendarPanel monday =
        MakeCalendarPanel(year{2005} / March, s, WeekStart::Monday, year{2005} / 3 / 1, true);
    EXPECT_EQ(monday.title, QStringLiteral("M\u00E4rz  2005"));
    EXPECT_EQ(CalendarText({monday, monday})[1],
              QStringLiteral("\tMa\tTi\tOn\tTo\tFr\tL\u00F8\tS\u00F8"));
    // Sunday first: the heading and every day move one column to the right.
    const CalendarPanel sunday =
        MakeCalendarPanel(year{2005} / March, s, WeekStart::Sunday, year{2005} / 3 / 1, true);
    EXPECT_EQ(CalendarText({sunday, sunday})[1],
              QStringLiteral("\tS\u00F8\tMa\tTi\tOn\tTo\tFr\tL\u00F8"));
    // Today, 1 March 2005, is a Tuesday and is marked with an asterisk. Its row begins with 28
    // February for a Monday start and 27 February for a Sunday start.
    EXPECT_EQ(Row(monday, 0), "9\t(28)\t1*\t2\t3\t4\t5\t6");
    EXPECT_EQ(Row(sunday, 0), "9\t(27)\t(28)\t1*\t2\t3\t4\t5");
}

TEST(CalendarPanel, TodayIsMarkedOnlyInItsOwnMonth) {
    // 31 January 2005 shows in January's last row and in February's first row.
    const auto panels =
        CalendarPanels(year{2005} / January, kSettings, WeekStart::Monday, year{2005} / 1 / 31);
    EXPECT_TRUE(panels[0].cells[35].today);
    EXPECT_EQ(panels[1].cells[0].day, 31u);
    EXPECT_FALSE(panels[1].cells[0].today);
    EXPECT_FALSE(panels[1].cells[0].ownMonth);
    const QStringList text = CalendarText(panels);
    EXPECT_EQ(text[7], "5\t31*\t(1)\t(2)\t(3)\t(4)\t(5)\t(6)");
    EXPECT_EQ(text[8], "");
    EXPECT_EQ(text[9], "February  2005");
    EXPECT_EQ(text[11], "5\t(31)\t1\t2\t3\t4\t5\t6");
    EXPECT_EQ(text.size(), 2 + 6 + 1 + 2 + 6);
}

// Two MonthNext steps from 31 January give 28 February and then 28 March, because the day carried
// on is the one shown. The range ends at December 9999 and year 1, where the steps leave the date
// as it is.
TEST(StepShownDate, MonthAndYearStepsKeepTheDayWhereTheMonthHasIt) {
    const year_month_day present = year{2026} / 12 / 13;
    year_month_day shown = year{2005} / 1 / 31;
    shown = StepShownDate(shown, CalendarStep::MonthNext, present);
    EXPECT_EQ(shown, year{2005} / 2 / 28);
    shown = StepShownDate(shown, CalendarStep::MonthNext, present);
    EXPECT_EQ(shown, year{2005} / 3 / 28);
    EXPECT_EQ(StepShownDate(year{2024} / 2 / 29, CalendarStep::YearNext, present),
              year{2025} / 2 / 28);
    EXPECT_EQ(StepShownDate(year{2024} / 3 / 31, CalendarStep::MonthPrev, present),
              year{2024} / 2 / 29);
    EXPECT_EQ(StepShownDate(year{2024} / 1 / 15, CalendarStep::YearPrev, present),
              year{2023} / 1 / 15);
    EXPECT_EQ(StepShownDate(year{2024} / 1 / 15, CalendarStep::MonthPrev, present),
              year{2023} / 12 / 15);
    EXPECT_EQ(StepShownDate(year{2024} / 1 / 15, CalendarStep::ReturnCurrent, present), present);
    EXPECT_EQ(StepShownDate(year{9999} / 12 / 1, CalendarStep::MonthNext, present),
              year{9999} / 12 / 1);
    EXPECT_EQ(StepShownDate(year{1} / 5 / 1, CalendarStep::YearPrev, present), year{1} / 5 / 1);
}

} // namespace
} // namespace zentavo::test
