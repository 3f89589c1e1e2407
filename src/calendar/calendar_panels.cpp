/*
 * Builds the two-month calendar as plain data. The first cell is found by weekday arithmetic, and
 * week numbers come from the fourth-day rule. Each panel gets 42 cells; the left panel may drop
 * its sixth row. Navigation steps keep dates within the years 1 to 9999, and CalendarText lays the
 * panels out as tab-separated lines.
 */
#include "calendar/calendar_panels.h"

#include "core/program.h"

namespace zentavo {

using namespace std::chrono;

WeekStart WeekStartOf(const Settings& settings) {
    return settings.firstDayOfWeek == QLatin1String("Sun") ? WeekStart::Sunday : WeekStart::Monday;
}

// Monday 27 December 2004: the fourth day is 30 December, day offset 364 of 2004, and 364/7+1
// gives 53. Monday 3 January 2005: the fourth day is 6 January, offset 5, giving week 1.
int WeekNumber(local_days weekBegins) {
    // Monday and Sunday weeks alike go with their fourth day.
    const local_days fourth = weekBegins + days{3};
    const year y = year_month_day{fourth}.year();
    const int dayOfYear = static_cast<int>((fourth - local_days{y / January / 1}).count());
    return dayOfYear / 7 + 1;
}

local_days FirstCellDay(year_month month, WeekStart start) {
    const local_days first{month / 1};
    const weekday firstOfWeek = start == WeekStart::Monday ? Monday : Sunday;
    // Weekday subtraction wraps modulo 7. 1 January 2005 is a Saturday; with Monday weeks,
    // Saturday minus Monday is 5 days, so the first cell is 27 December 2004.
    return first - (weekday{first} - firstOfWeek); // 0 to 6 days back
}

int FindWeekNumber(LocalTime inDate, WeekStart start, Weeks& weeks) {
    const year_month_day date = DateOf(inDate);
    const local_days begins = FirstCellDay(date.year() / date.month(), start);
    // Each row's number comes from its own first day, seven days after the one before. Seven are
    // filled, though a panel shows at most six.
    for (size_t k = 0; k < weeks.size(); ++k)
        weeks[k] = static_cast<std::int16_t>(WeekNumber(begins + days{7 * static_cast<int>(k)}));
    return weeks[0];
}

CalendarPanel MakeCalendarPanel(year_month month, const Settings& settings, WeekStart start,
                                year_month_day today, bool firstPanel) {
    CalendarPanel panel;
    panel.month = month;
    // monthLong is indexed from 0 for January.
    panel.title = settings.monthLong[static_cast<unsigned>(month.month()) - 1] +
                  QStringLiteral("  ") + QString::number(static_cast<int>(month.year()));
    for (size_t i = 0; i < 7; ++i)
        panel.headings[i] = settings.weekdayShort[start == WeekStart::Monday ? i : (i + 6) % 7];

    Weeks weeks{};
    // Only the month counts here, so day 1 stands for it. Only the first six of the seven numbers
    // are copied.
    FindWeekNumber(LocalTime{local_days{month / 1}}, start, weeks);
    for (size_t r = 0; r < panel.weeks.size(); ++r)
        panel.weeks[r] = weeks[r];

    const local_days begins = FirstCellDay(month, start);
    for (size_t c = 0; c < panel.cells.size(); ++c) {
        const year_month_day date{begins + days{static_cast<int>(c)}};
        CalendarCell& cell = panel.cells[c];
        cell.day = static_cast<unsigned>(date.day());
        cell.ownMonth = date.year() == month.year() && date.month() == month.month();
        // Only cells of the panel's own month can be today, so a date in parentheses is never
        // starred.
        cell.today = cell.ownMonth && date == today;
    }
    // A month that ends in the fifth row: the left panel stops there.
    if (firstPanel && year_month_day{begins + days{35}} > year_month_day{month / last}) {
        panel.rows = 5;
        panel.weeks[5] = 0;
        // Emptied cells get day 0. CalendarText stops at rows and never prints them.
        for (size_t c = 35; c < panel.cells.size(); ++c)
            panel.cells[c] = CalendarCell{};
    }
    return panel;
}

std::array<CalendarPanel, 2> CalendarPanels(year_month shown, const Settings& settings,
                                            WeekStart start, year_month_day today) {
    // year_month addition carries the year, so a December panel is followed by January of the next
    // year.
    return {MakeCalendarPanel(shown, settings, start, today, true),
            MakeCalendarPanel(shown + months{1}, settings, start, today, false)};
}

year_month_day StepShownDate(year_month_day shown, CalendarStep step, year_month_day present) {
    year_month target = shown.year() / shown.month();
    switch (step) {
    case CalendarStep::ReturnCurrent:
        return present;
    case CalendarStep::YearPrev:
        target -= years{1};
        break;
    case CalendarStep::MonthPrev:
        target -= months{1};
        break;
    case CalendarStep::MonthNext:
        target += months{1};
        break;
    case CalendarStep::YearNext:
        target += years{1};
        break;
    }
    // A step outside 1 to 9999 leaves the date unchanged rather than making an invalid one.
    if (target.year() < year{1} || target.year() > year{9999})
        return shown;
    const day lastDay = year_month_day_last{target / last}.day();
    // 31 January 2024 with MonthNext targets February 2024, whose last day is 29, so the result is
    // 29 February 2024.
    return target / std::min(shown.day(), lastDay);
}

QStringList CalendarText(const std::array<CalendarPanel, 2>& panels) {
    QStringList lines;
    for (const CalendarPanel& panel : panels) {
        if (!lines.isEmpty())
            lines.append(QString());
        lines.append(panel.title);
        QString heading;
        for (const QString& h : panel.headings)
            heading += QLatin1Char('\t') + h;
        lines.append(heading);
        for (int r = 0; r < panel.rows; ++r) {
            QString row = QString::number(panel.weeks[static_cast<size_t>(r)]);
            for (int c = 0; c < 7; ++c) {
                const CalendarCell& cell = panel.cells[static_cast<size_t>(r * 7 + c)];
                row += QLatin1Char('\t');
                if (cell.ownMonth)
                    row +=
                        QString::number(cell.day) + (cell.today ? QStringLiteral("*") : QString());
                else
                    row += QLatin1Char('(') + QString::number(cell.day) + QLatin1Char(')');
            }
            lines.append(row);
        }
    }
    return lines;
}

} // namespace zentavo
