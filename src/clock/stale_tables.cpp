#include "clock/stale_tables.h"

#include "core/program.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace zentavo {

using namespace std::chrono;

std::optional<year_month_day> TablesCoveredUntil(const QString& folder) {
    QFile file(folder + QStringLiteral("/zone-sources.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    static const QRegularExpression covers(
        QStringLiteral("^# covers \\d{4}-\\d{2}-\\d{2} (\\d{4})-(\\d{2})-(\\d{2})\\s*$"));
    // The line is among the first few; a file of any size is not read further.
    for (int i = 0; i < 16 && !file.atEnd(); ++i) {
        const QString line = QString::fromLatin1(file.readLine(256));
        const QRegularExpressionMatch m = covers.match(line);
        if (!m.hasMatch())
            continue;
        const year_month_day end{year{m.captured(1).toInt()},
                                 month{static_cast<unsigned>(m.captured(2).toInt())},
                                 day{static_cast<unsigned>(m.captured(3).toInt())}};
        return end.ok() ? std::optional(end) : std::nullopt;
    }
    return std::nullopt;
}

QString StaleTablesNotice(const Program& program) {
    const std::optional<year_month_day> end = TablesCoveredUntil(program.folder);
    if (!end || DateOf(program.clock->Now().local) <= *end)
        return {};
    const QDate date(static_cast<int>(end->year()), static_cast<int>(unsigned(end->month())),
                     static_cast<int>(unsigned(end->day())));
    return QStringLiteral("The time-zone tables cover the period up to %1. Refresh them from "
                          "this computer or from the update site?")
        .arg(QLocale::c().toString(date, QStringLiteral("d MMMM yyyy")));
}

} // namespace zentavo
