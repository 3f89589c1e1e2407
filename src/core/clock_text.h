// Times of day and dates written in digits, as files, reports and lists give them: "09:05",
// "2027-03-28". The user's own format is core/time_format's.
#pragma once

#include "core/civil_time.h"

#include <QString>
#include <QStringView>
#include <chrono>
#include <optional>

namespace zentavo {

// "09:05" for minutes since midnight.
QString HourMinuteText(std::chrono::minutes sinceMidnight);
// "09:05": the hours and minutes a wall-clock time shows (seconds dropped).
QString HourMinuteText(LocalTime t);
// "09:05:07": the same with the seconds.
QString HourMinuteSecondText(LocalTime t);
// "2027-03-28"
QString IsoDateText(std::chrono::year_month_day date);

// Reads exactly "HH:MM", 00:00 to 23:59, as minutes since midnight; with dayEnd also "24:00"
// (the end of a span that runs to midnight). None for anything else.
std::optional<std::chrono::minutes> ParseHourMinute(QStringView text, bool dayEnd = false);

} // namespace zentavo
