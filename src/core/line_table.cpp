#include "core/line_table.h"

namespace zentavo {

QStringView LineField(const QString& line, int start, int length) {
    if (start >= line.size())
        return {};
    return QStringView(line).mid(start, length);
}

QStringView LineName(const QString& line) {
    if (line.size() <= columns::kName)
        return {};
    return QStringView(line).mid(columns::kName);
}

bool ZoneRules::YearDates(int year, LocalTime& startDate, LocalTime& endDate) const {
    if (!dst)
        return false;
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
