#include "clock/stale_tables.h"

#include "core/program.h"
#include "refresh/zone_sources.h"

#include <QDate>
#include <QFile>
#include <QLocale>

namespace zentavo {

using namespace std::chrono;

std::optional<year_month_day> TablesCoveredUntil(const QString& folder) {
    QFile file(folder + QStringLiteral("/zone-sources.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The line is among the first few; a file of any size is not read further.
    for (int i = 0; i < 16 && !file.atEnd(); ++i) {
        const QString line = QString::fromLatin1(file.readLine(256));
        if (const auto covers = ParseCoversLine(QStringView(line).trimmed()))
            return covers->second;
    }
    return std::nullopt;
}

QString StaleTablesNotice(const Program& program) {
    const std::optional<year_month_day> end = TablesCoveredUntil(program.folder);
    // The same boundary as every other use of the period: it ends at 00:00 GMT of its last
    // day, from which on times are another period's.
    if (!end || program.clock->Now().utc < GmtTime{sys_days{*end}})
        return {};
    const QDate date(static_cast<int>(end->year()), static_cast<int>(unsigned(end->month())),
                     static_cast<int>(unsigned(end->day())));
    return QStringLiteral("The time-zone tables cover the period up to %1. Refresh them from "
                          "this computer or from the update site?")
        .arg(QLocale::c().toString(date, QStringLiteral("d MMMM yyyy")));
}

} // namespace zentavo
