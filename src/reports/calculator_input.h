// What the Time Calculator and the Daily Planner accept from their boxes: the checks with
// their messages and the field each sends the user back to, the month lookup and the
// date-time the boxes describe.
#pragma once

#include "core/civil_time.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace zentavo {

class Program;
struct Settings;

// The boxes of a window that a check can send the focus to.
enum class InputField {
    None,
    Hour,
    Minute,
    Day,
    Month,
    Year,
    FixedCity,
    SingleCity,
    City1Start,
    City1End,
    City2Start,
    City2End
};

struct InputProblem {
    QString message;
    InputField focus = InputField::None;
};

// The texts and choices of the Time Calculator.
struct CalculatorFields {
    QString hour, minute, day, month, year;
    int fixedLine = 0;
    int singleLine = 0;
    int output = 1; // 0 single city, 1 main window, 2 favorites, 3 all countries
};

// Position (1..12) of the month literal equal to the text; the first match counts, or the
// last one when last is true. 0 when none matches.
int MonthNumber(const Settings& settings, QStringView text, bool last = false);

// The checks of Generate Report in their order; the first that fails, or none.
std::optional<InputProblem> CheckCalculatorFields(const Settings& settings,
                                                  const CalculatorFields& fields);

// The entered date-time as Generate Report reads it (first month match); no value when
// the fields do not pass the checks.
std::optional<LocalTime> CalculatorDateTime(const Settings& settings,
                                            const CalculatorFields& fields);

// The text of the live result: the entered time through the display format with entry 1's
// offset and daylight-saving amount, or empty when the boxes do not make a time (the last
// month literal that matches counts here).
QString LiveResultText(const Program& program, const CalculatorFields& fields);

// The checks of the day, month and year boxes shared by the planner: numeric year, numeric
// day up to 31, a day that the month has, a month literal.
std::optional<InputProblem> CheckPlannerDate(const Settings& settings, QStringView day,
                                             QStringView month, QStringView year);

inline const QString kMonthNotKnown =
    QStringLiteral("Month must be one of the month names of the list");
inline const QString kDayBeyondMonth =
    QStringLiteral("Day of month must be a day that the month has");

} // namespace zentavo
