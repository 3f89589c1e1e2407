// The languages the computer knows and their weekday and month names, taken from ICU: each
// language is known by its Windows locale number (1030 is Danish in Denmark), as the program
// has always named them.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace zentavo {

struct InstalledLanguage {
    int number = 0; // the locale number, 1000 to 10000
    QString entry;  // "Danish (Denmark)  (1030)"
};

// The text of a language in the list: its English name, two blanks and the last four digits
// of its number in parentheses.
QString LanguageEntry(const QString& name, int number);

// Every number from 1000 to 10000 for which ICU has a locale that maps back to the same
// number and has data of its own, sorted by entry text.
std::vector<InstalledLanguage> InstalledLanguages();

// The Gregorian stand-alone names of a language, without blanks around them; Monday first.
// A name ICU lacks is empty.
struct CalendarNames {
    std::array<QString, 7> weekdayLong, weekdayShort;
    std::array<QString, 12> monthLong, monthShort;
};

// No value for a number that InstalledLanguages does not list.
std::optional<CalendarNames> LanguageCalendarNames(int number);

} // namespace zentavo
