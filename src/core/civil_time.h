// Civil-time vocabulary of the engine: a place's wall-clock time and a GMT instant are
// different types, and hours become time through one helper that rounds to whole minutes.
#pragma once

#include <chrono>
#include <cmath>

namespace zentavo {

// The wall-clock time of some place; it carries no zone.
using LocalTime = std::chrono::local_seconds;
// An instant in GMT (UTC).
using GmtTime = std::chrono::sys_seconds;

// Hours (5.75 = 5 h 45 min) as whole minutes, rounded to the nearest minute. Values far
// outside any real offset or rule time are clamped so that no arithmetic overflows.
inline std::chrono::minutes HoursToMinutes(double hours) {
    if (!std::isfinite(hours))
        return std::chrono::minutes{0};
    constexpr double limit = 1.0e7; // about 1,100 years of hours
    if (hours > limit)
        hours = limit;
    if (hours < -limit)
        hours = -limit;
    return std::chrono::minutes{std::llround(hours * 60.0)};
}

// Shifts a time by a number of hours, in whole minutes.
template <class Time> constexpr Time AddHours(Time t, double hours) {
    return t + HoursToMinutes(hours);
}

// Year, month and day of a wall-clock time.
inline std::chrono::year_month_day DateOf(LocalTime t) {
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(t)};
}
inline std::chrono::year_month_day DateOf(GmtTime t) {
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(t)};
}

// The date DateSerial-style: month 0 is December of the year before, month 13 January of
// the next; a day beyond the month's length rolls over, day 0 is the month's last day before.
inline std::chrono::local_days DateSerial(int year, int month, int day) {
    using namespace std::chrono;
    const year_month ym = std::chrono::year{year} / January + months{month - 1};
    return local_days{ym / 1} + days{day - 1};
}

// Local time from calendar fields, for tests and the command line.
inline LocalTime MakeLocal(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    using namespace std::chrono;
    return LocalTime{DateSerial(y, mo, d)} + hours{h} + minutes{mi} + seconds{s};
}
inline GmtTime MakeGmt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return GmtTime{MakeLocal(y, mo, d, h, mi, s).time_since_epoch()};
}

} // namespace zentavo
