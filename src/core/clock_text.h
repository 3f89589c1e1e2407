// Times of day and dates written in digits, as files, reports and lists give them: "09:05",
// "2027-03-28", and the toolkit's date of a day. The user's own format is core/time_format's
// (and "1 January 2027", LongDateText, with it).
#pragma once

#include "core/civil_time.h"

#include <QDate>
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
// Reads exactly "YYYY-MM-DD" (ASCII digits, a day that exists, the year 0001 or later); none
// for anything else.
std::optional<std::chrono::year_month_day> ParseIsoDate(QStringView text);

// The same day as the toolkit's date, and back.
QDate ToQDate(std::chrono::year_month_day date);
std::chrono::year_month_day FromQDate(QDate date);

// Reads exactly "HH:MM", 00:00 to 23:59, as minutes since midnight; with dayEnd also "24:00"
// (the end of a span that runs to midnight). None for anything else.
std::optional<std::chrono::minutes> ParseHourMinute(QStringView text, bool dayEnd = false);

} // namespace zentavo
