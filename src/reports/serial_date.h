// How the calculator and the planner read the numbers typed into their date and time
// boxes: whole numbers rounded half to even, years through the two-digit window, and the
// date built by the serial-date rules (day 0, day 31 of February roll over).
#pragma once

#include "core/civil_time.h"

#include <QStringView>
#include <optional>

namespace zentavo {

// The text as a decimal number through the program's decimal reader; a number too long for
// a double is infinity with its sign rather than 0. No value when the text is no number.
std::optional<double> NumberFromText(QStringView text);

// The text as a 16-bit whole number: the program's decimal reader, then rounded to the
// nearest integer with halves to the even neighbour ("2.5" is 2, "3.5" is 4). No value
// when the text is not a number; a number beyond the 16-bit range gives the nearest end
// of the range, so that it fails every upper or lower limit it is held against.
std::optional<int> TextToInteger(QStringView text);

// A two-digit year through the window: 0 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999.
// Other years are returned unchanged.
int TwoDigitYearWindow(int year);

// The year typed into a year box: a number from 0 to 99 (through the window) or from 100 to
// 9999. No value for anything else, which the boxes refuse like a non-numeric year.
std::optional<int> YearFromText(QStringView text);

// The wall-clock time of year, month (1..12), day and the hour and minute added as whole
// numbers, by the serial-date rules: day 0 is the last day of the month before, a day beyond
// the month runs into the next month, a negative hour moves back into the day before.
LocalTime EnteredDateTime(int year, int month, int day, int hour, int minute);

// Number of days of a month (1..12) of a year.
int DaysInMonth(int year, int month);

} // namespace zentavo
