// The period the zone tables were made for, and the notice once today is past it: the rules
// of many places change from year to year, so old tables slowly go wrong.
#pragma once

#include "core/civil_time.h"

#include <QString>
#include <optional>

namespace zentavo {

class Program;

// The last day of the period the tables cover, from the "# covers FROM TO" line of
// zone-sources.tsv in the folder; none when the file or the line is missing or unreadable.
std::optional<std::chrono::year_month_day> TablesCoveredUntil(const QString& folder);

// The notice for tables whose period ended before the computer's date, or an empty text.
QString StaleTablesNotice(const Program& program);

} // namespace zentavo
