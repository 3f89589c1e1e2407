#include "clock/stale_tables.h"

#include "core/program.h"
#include "core/time_format.h"
#include "history/zone_sources.h"

namespace zentavo {

using namespace std::chrono;

std::optional<year_month_day> TablesCoveredUntil(const QString& folder) {
    const std::optional<ZoneSources> sources =
        ReadZoneSources(folder + QLatin1Char('/') + kZoneSourcesFile);
    return sources ? sources->coverTo : std::nullopt;
}

QString StaleTablesNotice(const Program& program) {
    const std::optional<year_month_day> end = TablesCoveredUntil(program.folder);
    // The same boundary as every other use of the period: it ends at 00:00 GMT of its last
    // day, from which on times are another period's.
    if (!end || program.clock->Now().utc < GmtTime{sys_days{*end}})
        return {};
    return QStringLiteral("The time-zone tables cover the period up to %1. Refresh them from "
                          "this computer or from the update site?")
        .arg(LongDateText(*end));
}

} // namespace zentavo
