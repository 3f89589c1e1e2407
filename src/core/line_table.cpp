/*
 * Reads fields from fixed-column table lines and rebuilds a city's full line from its zone's
 * columns and its name. It also caches a zone's daylight-saving dates for the last year asked.
 */
#include "core/line_table.h"

namespace zentavo {

QStringView LineField(QStringView line, int start, int length) {
    if (start >= line.size())
        return {};
    return line.mid(start, length);
}

QStringView LineName(QStringView line) {
    if (line.size() <= columns::kName)
        return {};
    return line.mid(columns::kName);
}

QString Line::Text() const {
    if (!isCity)
        return ZoneLine().toString();
    QString text;
    text.reserve(columns::kPrefixLength + 1 + Name().size());
    ForEachTextPart([&text](QStringView part) { text += part; });
    return text;
}

bool ZoneRules::YearDates(int year, LocalTime& startDate, LocalTime& endDate) const {
    if (!dst)
        return false;
    // Both rules are evaluated once per new year, and a failure is cached too. The && skips the
    // end rule when the start rule fails.
    if (year != cachedYear) {
        cachedYear = year;
        cachedOk = RuleDate(cachedStart, year, start) && RuleDate(cachedEnd, year, end);
    }
    if (cachedOk) {
        startDate = cachedStart;
        endDate = cachedEnd;
    }
    return cachedOk;
}

} // namespace zentavo
