// Daylight-saving rules of the zone table: the four written forms, parsed once into a
// DstRule, and the instant at which a rule falls in a given year.
//
//   "LastSunMar 2.00"         last Sunday of March, 02:00
//   "FirstSunApr 2.00"        first Sunday of April
//   "FirstSunAfter08Mar 2.00" first Sunday on or after 8 March
//   "21Mar 0.00"              21 March (a day beyond the month rolls over)
//
// The start time is read on the standard clock, the end time on the daylight clock.
#pragma once

#include "core/civil_time.h"

#include <QString>
#include <QStringView>
#include <cstdint>

namespace zentavo {

struct DstRule {
    enum class Form : std::uint8_t { None, FixedDay, FirstWeekday, FirstWeekdayAfter, LastWeekday };
    Form form = Form::None;
    int day = 0;     // FixedDay and FirstWeekdayAfter: day of month as written
    int month = 0;   // 1..12; 0 for an unknown abbreviation (December of the year before)
    int weekday = 0; // 1 = Sunday .. 7 = Saturday; 0 when unknown (matches no date)
    std::chrono::minutes time{0};
    bool timeValid = false; // the time is present and numeric

    // True when the rule can give a date at all (a known form with a numeric time).
    bool Usable() const;
};

// Parses the rule text as it stands in the table (blanks around it removed).
DstRule ParseDstRule(QStringView text);

// Sets date to the instant at which the rule falls in the year; returns false and leaves
// date unchanged when the rule gives no date that year.
bool RuleDate(LocalTime& date, int year, const DstRule& rule);
bool RuleDate(LocalTime& date, int year, QStringView ruleText);

// The first date on or after the day of the month (day 0 counts as 1) that has the weekday
// (1 = Sunday), trying day numbers up to 38 and rolling into the next month. Returns false
// and leaves date unchanged when none matches. The time of day is 00:00.
bool FirstWeekdayOnOrAfter(LocalTime& date, int weekday, int month, int year, int day);

// The last date of the month that has the weekday (1 = Sunday); false when none matches.
bool LastWeekdayOfMonth(LocalTime& date, int weekday, int month, int year);

// Weekday (1 = Sunday .. 7) and month (1 .. 12) of the fixed English abbreviations; 0 when
// the text is none of them.
int WeekdayFromAbbreviation(QStringView text);
int MonthFromAbbreviation(QStringView text);

} // namespace zentavo
