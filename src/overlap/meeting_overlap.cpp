/*
 * Analyses one local day of the first place: its midnight-to-midnight GMT span is cut into
 * 15-minute quarters. For each place and quarter, the code reads the place's clock and marks
 * whether the whole quarter is inside its working hours, on a weekday and off holidays when asked.
 * These marks are ANDed into common. Runs of common quarters become OverlapIntervals carrying each
 * place's local start and end. FindNextOverlap repeats the day analysis forward, and the text
 * helpers format dates, times and the no-overlap message.
 */
#include "overlap/meeting_overlap.h"

#include "core/clock_text.h"
#include "core/local_time.h"
#include "core/numbers.h"
#include "core/program.h"
#include "history/zone_history.h"
#include "holidays/holiday_table.h"

#include <algorithm>
#include <cmath>

namespace zentavo {

namespace {

using namespace std::chrono;

constexpr int kDayMinutes = 24 * 60;

// Whether local minutes [a, b) of one day, 0 <= a < b <= 1440, lie inside the hours.
bool Inside(int startMinute, int endMinute, int a, int b) {
    // A normal range needs the whole quarter inside: with 9-17 (540 to 1020), [1005, 1020) counts
    // but [1015, 1030) does not.
    if (startMinute < endMinute)
        return a >= startMinute && b <= endMinute;
    // An overnight range such as 22-6 (1320 to 360) holds a quarter that starts after 22:00 or
    // ends by 6:00.
    if (startMinute > endMinute)
        return a >= startMinute || b <= endMinute;
    // Equal ends are no working time; 0-24 is 0 < 1440 and so the whole day.
    return false;
}

struct MinuteHours {
    int start, end;
    // Hours round to the nearest minute: 8.5 gives 510.
    explicit MinuteHours(WorkingHours h)
        : start(static_cast<int>(std::lround(h.start * 60))),
          end(static_cast<int>(std::lround(h.end * 60))) {}
};

// The place's local time and total offset at a GMT instant.
struct Reading {
    LocalTime local;
    double totalOffset;
};
Reading ReadAt(Program& program, int line, GmtTime gmt) {
    LineTime t;
    t.line = line;
    t.gmt = gmt;
    // What the clocks really show, whatever the setting: a meeting is held by them.
    ComputePlaceTime(program, t, OutsideSource::Zone);
    // The total offset is the standard offset plus the daylight saving in force, so two readings
    // compare equal only when the clock shows the same time relative to GMT.
    return {t.local, t.offset + t.dstAmount};
}

// holidaysOff: the place's public holidays around the day, when they do not count as work.
void FillCell(QuarterCell& c, const MinuteHours& h, bool weekdaysOnly,
              const std::vector<local_days>& holidaysOff) {
    const local_days day = floor<days>(c.local);
    // m is the minute of the local day at the quarter's start. Other places' quarters need not
    // start on a quarter mark, as with a +5:45 offset.
    const int m = static_cast<int>(duration_cast<minutes>(c.local - day).count());
    const int b = m + static_cast<int>(kQuarter.count());
    // A quarter crossing local midnight is split and both parts must be inside: 23:55 gives b =
    // 1450, checked as [1435, 1440) and [0, 10).
    bool working = b <= kDayMinutes ? Inside(h.start, h.end, m, b)
                                    : Inside(h.start, h.end, m, kDayMinutes) &&
                                          Inside(h.start, h.end, 0, b - kDayMinutes);
    // An overnight shift belongs to the day it starts on.
    const local_days shiftDay = h.start > h.end && m < h.end ? day - days{1} : day;
    if (working && weekdaysOnly) {
        // c_encoding counts Sunday as 0 and Saturday as 6, so 1 to 5 is Monday to Friday.
        const unsigned wd = weekday{sys_days{shiftDay.time_since_epoch()}}.c_encoding();
        working = wd >= 1 && wd <= 5;
    }
    if (working && !holidaysOff.empty())
        working = std::find(holidaysOff.begin(), holidaysOff.end(), shiftDay) == holidaysOff.end();
    c.working = working;
    // Working takes precedence; otherwise the quarter's start time decides between night (22:00 to
    // 7:00) and free.
    if (working)
        c.kind = HourKind::Working;
    else if (m >= kNightStartMinute || m < kNightEndMinute)
        c.kind = HourKind::Night;
    else
        c.kind = HourKind::Free;
}

} // namespace

std::optional<WorkingHours> ParseWorkingHours(QStringView text) {
    // The search starts at index 1 so a leading '-' is not taken as the separator; "-3-5" then
    // reads -3 and is rejected.
    const qsizetype dash = text.indexOf(QLatin1Char('-'), 1);
    if (dash < 0)
        return std::nullopt;
    const std::optional<double> s = ParseDecimal(text.left(dash));
    const std::optional<double> e = ParseDecimal(text.mid(dash + 1));
    if (!s || !e || *s < 0 || *s > 24 || *e < 0 || *e > 24)
        return std::nullopt;
    return WorkingHours{*s, *e};
}

QString WorkingHoursText(WorkingHours hours) {
    // Up to 10 significant digits with no trailing zeros: 9 gives "9" and 8.5 gives "8.5".
    return QString::number(hours.start, 'g', 10) + QLatin1Char('-') +
           QString::number(hours.end, 'g', 10);
}

OverlapDay ComputeOverlapDay(Program& program, const std::vector<OverlapPlace>& places,
                             local_days date, bool weekdaysOnly, bool skipHolidays) {
    OverlapDay day;
    day.date = date;
    // No places, or an invalid first place, gives a day with no quarters, cells or intervals.
    if (places.empty() || !program.lineTable.Valid(places.front().line))
        return day;
    // The day's midnight is converted to GMT and read back. If the read-back local time lies
    // before midnight, the clocks skipped midnight, and the difference is added so the day starts
    // at the jump.
    auto gmtOfMidnight = [&](local_days d) {
        LineTime t;
        t.line = places.front().line;
        t.fromLocal = true;
        t.local = LocalTime{d};
        ComputePlaceTime(program, t, OutsideSource::Zone);
        // Where the clocks jump over midnight, the day starts at the jump.
        const LocalTime back = ReadAt(program, t.line, t.gmt).local;
        return back < LocalTime{d} ? t.gmt + (LocalTime{d} - back) : t.gmt;
    };
    day.gmtStart = gmtOfMidnight(date);
    day.gmtEnd = gmtOfMidnight(date + days{1});
    // An ordinary day gives 96 quarters. A day whose end is not after its start gives none, and
    // the count is capped at 200.
    const long long count = day.gmtEnd > day.gmtStart ? (day.gmtEnd - day.gmtStart) / kQuarter : 0;
    const int quarters = static_cast<int>(std::min<long long>(count, 200));

    // common starts true and each place can only clear it.
    day.common.assign(static_cast<size_t>(quarters), true);
    day.cells.resize(places.size());
    day.offsetBefore.assign(places.size(), 0);
    for (size_t p = 0; p < places.size(); ++p) {
        std::vector<QuarterCell>& row = day.cells[p];
        row.resize(static_cast<size_t>(quarters));
        const int line = places[p].line;
        if (!program.lineTable.Valid(line)) {
            // One invalid place clears every quarter. Its row keeps default cells.
            day.common.assign(static_cast<size_t>(quarters), false);
            continue;
        }
        const MinuteHours hours(places[p].hours);
        if (quarters == 0)
            continue;
        // The place's own dates during the first place's day lie within a day of it; a shift
        // may have started the day before.
        std::vector<local_days> holidaysOff;
        // The place's own dates lie within a day of the first place's date, and an overnight shift
        // may have begun a day earlier, hence two days either side.
        if (skipHolidays)
            for (local_days d = date - days{2}; d <= date + days{2}; d += days{1})
                if (IsPlacePublicHoliday(program, line, d))
                    holidaysOff.push_back(d);
        // Clocks change at most once a day: when the offset is the same at the first and
        // the last quarter, it holds for the whole day.
        const Reading before = ReadAt(program, line, day.gmtStart - kQuarter);
        const Reading first = ReadAt(program, line, day.gmtStart);
        const Reading last = ReadAt(program, line, day.QuarterStart(quarters - 1));
        // On a steady day the local time just advances with GMT, so one reading serves every
        // quarter; otherwise each quarter is read.
        const bool steady = first.totalOffset == last.totalOffset;
        double previousOffset = day.offsetBefore[p] = before.totalOffset;
        for (int q = 0; q < quarters; ++q) {
            QuarterCell& c = row[static_cast<size_t>(q)];
            const GmtTime g = day.QuarterStart(q);
            if (steady) {
                c.local = first.local + q * kQuarter;
                c.totalOffset = first.totalOffset;
            } else {
                const Reading r = ReadAt(program, line, g);
                c.local = r.local;
                c.totalOffset = r.totalOffset;
            }
            c.changed = c.totalOffset != previousOffset;
            // A zone-history note is checked at the day's start and at each change.
            if (c.changed || q == 0)
                AddZoneHistoryNote(program, line, g, day.notes);
            previousOffset = c.totalOffset;
            FillCell(c, hours, weekdaysOnly, holidaysOff);
            if (!c.working)
                day.common[static_cast<size_t>(q)] = false;
        }
    }

    // Each maximal run of common quarters becomes one interval, from its first quarter's start to
    // the start of the quarter after it.
    for (int q = 0; q < quarters;) {
        if (!day.common[static_cast<size_t>(q)]) {
            ++q;
            continue;
        }
        int end = q;
        while (end < quarters && day.common[static_cast<size_t>(end)])
            ++end;
        OverlapInterval iv;
        iv.gmtStart = day.QuarterStart(q);
        iv.gmtEnd = day.QuarterStart(end);
        for (size_t p = 0; p < places.size(); ++p) {
            iv.localStart.push_back(day.cells[p][static_cast<size_t>(q)].local);
            // A run that reaches the day's end has no next cell, so each place's clock is read at
            // gmtEnd.
            iv.localEnd.push_back(end < quarters
                                      ? day.cells[p][static_cast<size_t>(end)].local
                                      : ReadAt(program, places[p].line, iv.gmtEnd).local);
        }
        day.intervals.push_back(std::move(iv));
        q = end;
    }
    return day;
}

std::vector<OverlapInterval> OverlapIntervals(Program& program,
                                              const std::vector<OverlapPlace>& places,
                                              local_days date, bool weekdaysOnly,
                                              bool skipHolidays) {
    return ComputeOverlapDay(program, places, date, weekdaysOnly, skipHolidays).intervals;
}

std::optional<NextOverlap> FindNextOverlap(Program& program,
                                           const std::vector<OverlapPlace>& places, local_days date,
                                           bool weekdaysOnly, bool skipHolidays) {
    // The search starts the day after date and looks at most kMaxOverlapDaysAhead days ahead.
    for (int k = 1; k <= kMaxOverlapDaysAhead; ++k) {
        const local_days d = date + days{k};
        std::vector<OverlapInterval> found =
            OverlapIntervals(program, places, d, weekdaysOnly, skipHolidays);
        if (!found.empty())
            return NextOverlap{d, std::move(found)};
    }
    return std::nullopt;
}

QString NoOverlapMessage(local_days date, const std::optional<NextOverlap>& next) {
    if (!next)
        return QStringLiteral("No common hours on %1 or in the %2 days after it.")
            .arg(OverlapDateText(date))
            .arg(kMaxOverlapDaysAhead);
    // The first place's own date and time, and the GMT instant in full: beside a GMT time
    // the first place's date may read a day off.
    const OverlapInterval& first = next->intervals.front();
    // The earliest interval's start in the first place's time, beside its GMT instant.
    const LocalTime local = first.localStart.front();
    const GmtTime gmt = first.gmtStart;
    return QStringLiteral("No common hours on %1; the next are on %2 from %3 (%4 %5 GMT).")
        .arg(OverlapDateText(date), OverlapDateText(floor<days>(local)), HourMinuteText(local),
             IsoDateText(DateOf(gmt)), HourMinuteText(LocalTime{gmt.time_since_epoch()}));
}

QString OverlapDateText(local_days date) {
    return IsoDateText(year_month_day{date});
}

QString OverlapTimeText(LocalTime t) {
    const local_days d = floor<days>(t);
    return OverlapDateText(d) + QLatin1Char('T') + HourMinuteText(t);
}

QString OverlapTimeText(GmtTime t) {
    // Same reinterpretation: the GMT instant is printed as if it were a wall-clock time.
    return OverlapTimeText(LocalTime{t.time_since_epoch()});
}

} // namespace zentavo
