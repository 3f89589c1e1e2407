// The yearly daylight-saving report: every change into or out of daylight saving of a
// year, worldwide, in the order of their GMT moments, with entry 1's time at each.
#pragma once

#include "reports/report_lines.h"

#include <QString>
#include <optional>

namespace zentavo {

class Program;

// The report for the year the text names (read like the calculator's year box). The
// title shows the text with outer blanks removed. No value when the text is not a year.
std::optional<ReportLines> YearlyReport(Program& program, const QString& yearText);

} // namespace zentavo
