/*
 * Checks the Time Calculator and Daily Planner date boxes and turns them into a date-time.
 * ReadNumbers and CheckCalculatorFields parse the same four numbers in the same order (hour,
 * minute, year, day) with the same bounds, so the live result and the report refuse the same bad
 * numbers. The report's check then adds the month and the city choices. MonthNumber serves every
 * caller: the report and the planner take the first matching month literal, and the live result
 * takes the last.
 */
#include "reports/calculator_input.h"

#include "core/program.h"
#include "core/time_format.h"
#include "reports/serial_date.h"

namespace zentavo {

namespace {

struct Numbers {
    int hour, minute, day, year;
};

// Hour, minute, year and day in the order the live result tests them; no value when one of
// them is unusable.
std::optional<Numbers> ReadNumbers(const CalculatorFields& f) {
    // Same bounds as CheckCalculatorFields but with no messages. Any failure gives no value, and
    // the caller then shows nothing.
    const std::optional<int> hour = TextToInteger(f.hour);
    if (!hour || *hour >= 24)
        return std::nullopt;
    const std::optional<int> minute = TextToInteger(f.minute);
    if (!minute || *minute >= 60)
        return std::nullopt;
    const std::optional<int> year = YearFromText(f.year);
    if (!year)
        return std::nullopt;
    const std::optional<int> day = TextToInteger(f.day);
    if (!day || *day >= 32)
        return std::nullopt;
    return Numbers{*hour, *minute, *day, *year};
}

} // namespace

// Scans all twelve literals in order. Without last, the first hit ends the scan; with last, later
// hits overwrite it. If the literals of months 5 and 6 were equal, first would give 5 and last
// would give 6.
int MonthNumber(const Settings& settings, QStringView text, bool last) {
    int found = 0;
    for (int m = 1; m <= 12; ++m) {
        if (settings.monthLong[static_cast<size_t>(m - 1)] != text)
            continue;
        found = m;
        if (!last)
            break;
    }
    return found;
}

std::optional<InputProblem> CheckCalculatorFields(const Settings& settings,
                                                  const CalculatorFields& f) {
    auto problem = [](const char* text, InputField field) {
        return InputProblem{QString::fromLatin1(text), field};
    };
    const std::optional<int> hour = TextToInteger(f.hour);
    if (!hour)
        return problem("Hour be must numerical", InputField::Hour);
    if (*hour >= 24)
        return problem("Hour must be less than 24", InputField::Hour);
    const std::optional<int> minute = TextToInteger(f.minute);
    if (!minute)
        return problem("Minute must be numerical", InputField::Minute);
    if (*minute >= 60)
        return problem("Minute must be less than 60", InputField::Minute);
    // Only whether the year can be read is tested; its value is not kept because no later check
    // here needs it.
    if (!YearFromText(f.year))
        return problem("Year must be numerical", InputField::Year);
    const std::optional<int> day = TextToInteger(f.day);
    if (!day)
        return problem("Day of month must be numerical", InputField::Day);
    if (*day >= 32)
        return problem("Day of month must be less than or equal 31", InputField::Day);
    // Here the day is bounded only by 31, not by the month's length, so day 31 passes for a 30-day
    // month.
    if (MonthNumber(settings, f.month) == 0)
        return InputProblem{kMonthNotKnown, InputField::Month};
    if (f.fixedLine == 0)
        return problem("Please select City by clicking in the box below", InputField::FixedCity);
    // The single city is demanded only for output 0; the other outputs need only the fixed city.
    if (f.output == 0 && f.singleLine == 0)
        return problem("You selected to show time for a Single City, but you didn't select the "
                       "Single City. Please click on the box below 'Single City' to select the "
                       "city.",
                       InputField::SingleCity);
    return std::nullopt;
}

// Gives no value when a number or the month cannot be read; the city choices are not consulted.
std::optional<LocalTime> CalculatorDateTime(const Settings& settings, const CalculatorFields& f) {
    const std::optional<Numbers> n = ReadNumbers(f);
    const int month = MonthNumber(settings, f.month);
    if (!n || month == 0)
        return std::nullopt;
    return EnteredDateTime(n->year, month, n->day, n->hour, n->minute);
}

QString LiveResultText(const Program& program, const CalculatorFields& f) {
    const std::optional<Numbers> n = ReadNumbers(f);
    if (!n)
        return {};
    // Last match here, unlike the report's first match, so when literals repeat the live result
    // and the report may use different months.
    const int month = MonthNumber(program.settings, f.month, true);
    if (month == 0)
        return {};
    const Entry& own = program.entry(1);
    // The amount itself, not 1: a place such as Lord Howe saves half an hour.
    return FormatTime(program.formatTokens, program.settings,
                      EnteredDateTime(n->year, month, n->day, n->hour, n->minute), own.offset,
                      own.dst);
}

std::optional<InputProblem> CheckPlannerDate(const Settings& settings, QStringView dayText,
                                             QStringView monthText, QStringView yearText) {
    const std::optional<int> year = YearFromText(yearText);
    if (!year)
        return InputProblem{QStringLiteral("Year must be numerical"), InputField::Year};
    const std::optional<int> day = TextToInteger(dayText);
    if (!day)
        return InputProblem{QStringLiteral("Day of month must be numerical"), InputField::Day};
    if (*day >= 32)
        return InputProblem{QStringLiteral("Day of month must be less than or equal 31"),
                            InputField::Day};
    const int month = MonthNumber(settings, monthText);
    if (month == 0)
        return InputProblem{kMonthNotKnown, InputField::Month};
    // Day 0 and days past the month's own length fail, and the length needs the year: day 29 of
    // February passes in 2024 and fails in 2023.
    if (*day < 1 || *day > DaysInMonth(*year, month))
        return InputProblem{kDayBeyondMonth, InputField::Day};
    return std::nullopt;
}

} // namespace zentavo
