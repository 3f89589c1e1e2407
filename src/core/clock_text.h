// Times of day and dates written in digits, as files, reports and lists give them: "09:05",
// "2027-03-28". The user's own format is core/time_format's.
#pragma once

#include "core/civil_time.h"

#include <QString>
#include <chrono>

namespace zentavo {

// "09:05" for minutes since midnight.
QString HourMinuteText(std::chrono::minutes sinceMidnight);
// "09:05": the hours and minutes a wall-clock time shows (seconds dropped).
QString HourMinuteText(LocalTime t);
// "09:05:07": the same with the seconds.
QString HourMinuteSecondText(LocalTime t);
// "2027-03-28"
QString IsoDateText(std::chrono::year_month_day date);

} // namespace zentavo
