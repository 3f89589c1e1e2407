// The daily planner: the hours of one day in City 1 beside the same hours in City 2, with
// "*" on the hours inside both cities' working hours.
#pragma once

#include "reports/calculator_input.h"
#include "reports/report_lines.h"

#include <QString>
#include <optional>

namespace zentavo {

class Program;
struct Settings;

// The texts and choices of the planner window.
struct PlannerFields {
    QString day, month, year;
    // A year written in full, as in an ISO date, is the year it says; the window's year box
    // reads two-digit years through the window.
    bool yearAsWritten = false;
    int city1Line = 0, city2Line = 0;
    QString city1Start, city1End, city2Start, city2End;
};

// The planner's checks in their order: the cities, the four working hours, then the date.
std::optional<InputProblem> CheckPlannerFields(const Settings& settings, const PlannerFields& f);

// A working-hour text as the scroll bars show it: rounded to a whole hour and held to
// 0 to 24; an empty or unreadable text gives 0.
int WorkingHourBarValue(QStringView text);

// The report's lines; the fields must have passed the checks. With notes, the first hour of
// each city whose IANA zone showed another time outside the tables' period gets its note.
QStringList PlannerReport(Program& program, const PlannerFields& f, QStringList* notes = nullptr);

} // namespace zentavo
