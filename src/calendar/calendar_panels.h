// The two-month calendar as data: week numbers, the 42 day cells of each panel, the month
// titles and weekday headings, and the steps of the navigation buttons. The window and
// `ztv calendar` only show what these functions give.
//
// A week takes the year and the number of its fourth day, so Monday weeks are numbered as
// ISO 8601 does, and Sunday weeks by the same first-four-days rule. With Monday weeks,
// January 2005 starts on Monday 27 December 2004 in week 53; the next row is week 1.
#pragma once

#include "core/civil_time.h"

#include <QString>
#include <QStringList>
#include <array>
#include <chrono>
#include <cstdint>

namespace zentavo {

struct Settings;

enum class WeekStart { Monday, Sunday };

// The first day of the week the settings choose (FirstDayOfWeek "Sun" or else Monday).
WeekStart WeekStartOf(const Settings& settings);

// The number, 1 to 53, of the week that begins on the given day (a Monday or a Sunday).
int WeekNumber(std::chrono::local_days weekBegins);

// The first day of the week that holds day 1 of the month.
std::chrono::local_days FirstCellDay(std::chrono::year_month month, WeekStart start);

using Weeks = std::array<std::int16_t, 7>;

// Fills weeks with the numbers of the seven weeks from the one that holds day 1 of the month
// of inDate (only its year and month count) and returns the first.
int FindWeekNumber(LocalTime inDate, WeekStart start, Weeks& weeks);

struct CalendarCell {
    unsigned day = 0;      // day of the month; 0 for an emptied cell
    bool ownMonth = false; // a day of the panel's month (drawn bold, blue or red)
    bool today = false;    // the panel's month holds today, and this is it (drawn red)
};

struct CalendarPanel {
    std::chrono::year_month month;
    QString title;                   // MonthLong, two blanks, the year
    std::array<QString, 7> headings; // WeekdayShort, from the first day of the week
    std::array<int, 6> weeks{};      // week numbers of the rows; 0 for an emptied row
    std::array<CalendarCell, 42> cells{};
    int rows = 6; // 5 when the left panel empties its sixth row
};

// One panel. The left panel (firstPanel) empties its sixth row when that row begins in the
// next month; the right panel always shows six rows.
CalendarPanel MakeCalendarPanel(std::chrono::year_month month, const Settings& settings,
                                WeekStart start, std::chrono::year_month_day today,
                                bool firstPanel);

// The two panels: the month shown and the month after it.
std::array<CalendarPanel, 2> CalendarPanels(std::chrono::year_month shown, const Settings& settings,
                                            WeekStart start, std::chrono::year_month_day today);

// The five navigation buttons, left to right.
enum class CalendarStep { YearPrev, MonthPrev, ReturnCurrent, MonthNext, YearNext };

// The date shown after a step. Month and year steps keep the day where the target month
// has it, else take its last day; ReturnCurrent gives the present date. A step beyond the
// years 1 to 9999 leaves the date as it is.
std::chrono::year_month_day StepShownDate(std::chrono::year_month_day shown, CalendarStep step,
                                          std::chrono::year_month_day present);

// The panels as text lines, fields TAB separated: for each panel its title, a heading line
// (an empty field, then the seven headings) and one line per row shown (the week number and
// seven cells; a day of another month in parentheses, today followed by "*"), with one empty
// line between the panels.
QStringList CalendarText(const std::array<CalendarPanel, 2>& panels);

} // namespace zentavo
