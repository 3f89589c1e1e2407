/*
 * Reads typed box texts as numbers, years and dates. NumberFromText builds on ParseDecimal,
 * TextToInteger clamps and rounds its value, YearFromText adds the range check and the two-digit
 * window, and EnteredDateTime builds on DateSerial.
 */
#include "reports/serial_date.h"

#include "core/numbers.h"

#include <cmath>
#include <limits>

namespace zentavo {

std::optional<double> NumberFromText(QStringView text) {
    const std::optional<double> value = ParseDecimal(text);
    if (!value || *value != 0)
        return value;
    // The decimal reader gives 0 for a number too long for a double: a whole part with a
    // digit other than 0 shows that it was huge.
    const QStringView t = text.trimmed();
    for (const QChar c : t) {
        if (c == QLatin1Char('.'))
            break;
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return t.startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

std::optional<int> TextToInteger(QStringView text) {
    const std::optional<double> value = NumberFromText(text);
    if (!value)
        return std::nullopt;
    constexpr double low = std::numeric_limits<std::int16_t>::min();
    constexpr double high = std::numeric_limits<std::int16_t>::max();
    // The value is clamped before rounding, so infinity and "40000" give 32767, and "-40000" gives
    // -32768.
    if (*value <= low)
        return static_cast<int>(low);
    if (*value >= high)
        return static_cast<int>(high);
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(*value));
}

int TwoDigitYearWindow(int year) {
    if (year >= 0 && year <= 29)
        return 2000 + year;
    if (year >= 30 && year <= 99)
        return 1900 + year;
    return year;
}

std::optional<int> YearFromText(QStringView text) {
    const std::optional<int> year = TextToInteger(text);
    // For example, "99" gives 1999, "2027" stays 2027, and "-5" or "12345" give no value.
    if (!year || *year < 0 || *year > 9999)
        return std::nullopt;
    return TwoDigitYearWindow(*year);
}

LocalTime EnteredDateTime(int year, int month, int day, int hour, int minute) {
    using namespace std::chrono;
    // Hours and minutes are added as durations, so hour 25 runs into the next day at 01:00.
    return LocalTime{DateSerial(year, month, day)} + hours{hour} + minutes{minute};
}

int DaysInMonth(int year, int month) {
    using namespace std::chrono;
    // The last day comes from the calendar, so February gives 29 in 2024 and 28 in 2027.
    const year_month_day_last last{
        std::chrono::year{year}, month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

} // namespace zentavo
