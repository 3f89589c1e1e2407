// The period the zone tables were made for, and the notice once today is past it: the rules
// of many places change from year to year, so old tables slowly go wrong.
#pragma once

#include "core/civil_time.h"

#include <QString>
#include <optional>

namespace zentavo {

class Program;

// The day the period the tables cover ends (at 00:00 GMT), from the "# covers FROM TO" line of
// zone-sources.tsv in the folder; none when the file or the line is missing or unreadable.
std::optional<std::chrono::year_month_day> TablesCoveredUntil(const QString& folder);

// The notice once the present is past the tables' period (from 00:00 GMT of its last day,
// where ZoneHistory counts times as outside it), or an empty text.
QString StaleTablesNotice(const Program& program);

} // namespace zentavo
