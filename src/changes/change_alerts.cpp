/*
 * Finds the next clock change of a place within the DstAlertDays window, words it, and tracks what
 * has been told each day. UpcomingChange takes the place's present local time and turns the
 * window's end back into GMT on the present offset. It then takes the first result of
 * ClockChanges. EntryAlerts applies this to entries 1 and 3 to 9, and AlertDiary drops alerts
 * already told that day.
 */
#include "changes/change_alerts.h"

#include "core/clock_text.h"
#include "core/local_time.h"
#include "core/program.h"
#include "history/zone_history.h"

#include <algorithm>

namespace zentavo {

using namespace std::chrono;

std::optional<ClockChange> UpcomingChange(Program& program, int line, GmtTime now, int days) {
    if (days <= 0 || !program.lineTable.Valid(line))
        return std::nullopt;
    LineTime t;
    t.line = line;
    t.gmt = now;
    ComputePlaceTime(program, t, OutsideSource::Zone);
    // To the end of the place's day `days` days on, measured on its present clock.
    const LocalTime lastMidnight = floor<std::chrono::days>(t.local) + std::chrono::days{days + 1};
    const GmtTime to = now + (lastMidnight - t.local);
    const int lines[] = {line};
    std::vector<ClockChange> changes = ClockChanges(program, lines, now, to);
    if (changes.empty())
        return std::nullopt;
    return changes.front();
}

QString AlertText(const Settings& settings, const ClockChange& change, LocalTime placeNow) {
    const minutes shift = change.Shift();
    // change.before is the local time on the clock before the change, so the date, weekday and
    // "at" time are read on the old clock.
    const local_days day = floor<days>(change.before);
    const year_month_day ymd{day};
    const weekday wd{day};
    // c_encoding counts Sunday as 0. Adding 6 modulo 7 makes Monday 0 and Sunday 6, which is how
    // weekdayLong is indexed.
    const unsigned monday0 = (wd.c_encoding() + 6) % 7; // 0 = Monday
    const long long inDays = (day - floor<days>(placeNow)).count();
    // Zero or fewer days both read "today".
    const QString when = inDays <= 0   ? QStringLiteral("today")
                         : inDays == 1 ? QStringLiteral("tomorrow")
                                       : QStringLiteral("in %1 days").arg(inDays);
    return QStringLiteral("Clocks go ") +
           (shift.count() >= 0 ? QStringLiteral("forward ") : QStringLiteral("back ")) +
           ShiftText(shift) + QStringLiteral(" on ") + settings.weekdayLong[monday0] +
           QLatin1Char(' ') + QString::number(static_cast<unsigned>(ymd.day())) + QLatin1Char(' ') +
           settings.monthLong[static_cast<unsigned>(ymd.month()) - 1] + QStringLiteral(" at ") +
           HourMinuteText(change.before) + QStringLiteral(" (") + when + QLatin1Char(')');
}

std::vector<EntryAlert> EntryAlerts(Program& program, GmtTime now) {
    std::vector<EntryAlert> out;
    const int days = program.settings.dstAlertDays;
    if (days <= 0)
        return out;
    for (int e = 1; e <= 9; ++e) {
        // Entry 2 is left out of the alerts.
        if (e == 2)
            continue;
        const int line = program.entry(e).line;
        const std::optional<ClockChange> change = UpcomingChange(program, line, now, days);
        if (!change)
            continue;
        // The place's present local time is computed again here, only for the alert's day count.
        LineTime t;
        t.line = line;
        t.gmt = now;
        ComputePlaceTime(program, t, OutsideSource::Zone);
        out.push_back({e, program.lineTable[line].Name().toString(), *change,
                       AlertText(program.settings, *change, t.local)});
    }
    return out;
}

std::vector<EntryAlert> AlertDiary::ToTell(const std::vector<EntryAlert>& alerts,
                                           year_month_day day) {
    // A new day clears the record, so each change is told again once on each later day.
    if (day != day_) {
        day_ = day;
        told_.clear();
    }
    std::vector<EntryAlert> out;
    for (const EntryAlert& a : alerts) {
        // The key is the place name and the instant, not the entry, so two entries showing one
        // place give one alert.
        const std::pair<QString, GmtTime> key{a.place, a.change.instant};
        if (std::find(told_.begin(), told_.end(), key) != told_.end())
            continue;
        told_.push_back(key);
        out.push_back(a);
    }
    return out;
}

} // namespace zentavo
