/*
 * Converts between chrono times and fixed digit texts: zero-padded hours and minutes, ISO dates,
 * and QDate. Both parsers check the length, separators and digits before converting, so toInt only
 * ever sees digits and any other input gives none.
 */
#include "core/clock_text.h"

namespace zentavo {

using namespace std::chrono;

QString HourMinuteText(minutes sinceMidnight) {
    // A value of a day or more keeps counting hours: 1500 minutes gives "25:00".
    const hh_mm_ss<minutes> hm{sinceMidnight};
    return QStringLiteral("%1:%2")
        .arg(hm.hours().count(), 2, 10, QLatin1Char('0'))
        .arg(hm.minutes().count(), 2, 10, QLatin1Char('0'));
}

QString HourMinuteText(LocalTime t) {
    // Subtracting the floored midnight gives a non-negative time of day, even for times before
    // 1970.
    return HourMinuteText(floor<minutes>(t - floor<days>(t)));
}

QString HourMinuteSecondText(LocalTime t) {
    return HourMinuteText(t) +
           QStringLiteral(":%1").arg((t - floor<minutes>(t)).count(), 2, 10, QLatin1Char('0'));
}

QString IsoDateText(year_month_day date) {
    return QStringLiteral("%1-%2-%3")
        .arg(static_cast<int>(date.year()), 4, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(date.month()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(date.day()), 2, 10, QLatin1Char('0'));
}

std::optional<year_month_day> ParseIsoDate(QStringView text) {
    // The length and dashes must match exactly, so "2027-3-28" is rejected.
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return std::nullopt;
    for (qsizetype k = 0; k < 10; ++k)
        if (k != 4 && k != 7 && (text[k] < QLatin1Char('0') || text[k] > QLatin1Char('9')))
            return std::nullopt;
    const year_month_day date{year{text.left(4).toInt()},
                              month{static_cast<unsigned>(text.mid(5, 2).toInt())},
                              day{static_cast<unsigned>(text.mid(8, 2).toInt())}};
    // ok() rejects a day that does not exist, such as 2027-02-30, and the year 0000 is rejected
    // separately.
    if (!date.ok() || date.year() < year{1})
        return std::nullopt;
    return date;
}

QDate ToQDate(year_month_day date) {
    return QDate(static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
                 static_cast<int>(unsigned(date.day())));
}

year_month_day FromQDate(QDate date) {
    return year{date.year()} / month{static_cast<unsigned>(date.month())} /
           day{static_cast<unsigned>(date.day())};
}

std::optional<minutes> ParseHourMinute(QStringView text, bool dayEnd) {
    if (text.size() != 5 || text[2] != QLatin1Char(':'))
        return std::nullopt;
    for (const qsizetype k : {0, 1, 3, 4})
        if (text[k] < QLatin1Char('0') || text[k] > QLatin1Char('9'))
            return std::nullopt;
    const int h = text.left(2).toInt(), m = text.mid(3).toInt();
    // "24:00" is accepted only with dayEnd; "24:30" and "25:00" are always rejected.
    if (m > 59 || h > 24 || (h == 24 && (m != 0 || !dayEnd)))
        return std::nullopt;
    return hours{h} + minutes{m};
}

} // namespace zentavo
