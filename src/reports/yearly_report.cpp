#include "reports/yearly_report.h"

#include "core/local_time.h"
#include "core/program.h"
#include "core/time_format.h"
#include "reports/serial_date.h"

namespace zentavo {

namespace {

using namespace std::chrono;

struct Change {
    int line;
    bool entering;
    LocalTime start, end; // the place's local start (standard clock) and end (daylight clock)
    GmtTime moment;
};

} // namespace

std::optional<ReportLines> YearlyReport(Program& program, const QString& yearText) {
    const std::optional<int> year = YearFromText(yearText);
    if (!year)
        return std::nullopt;
    const LineTable& table = program.lineTable;
    const Settings& settings = program.settings;
    const FormatTokens& tokens = program.formatTokens;
    const Entry& own = program.entry(1);

    ReportLines out;
    out.report.append(QStringLiteral("Yearly DST changes Report for Year ") + yearText.trimmed());
    out.report.append(
        QStringLiteral("Report was generated : ") +
        FormatTime(tokens, settings, program.clock->Now().local, own.offset, own.dst));
    out.report.append(QString());
    out.report.append(QString());

    // Every zone whose rules give a start and an end in the year, each with its entering
    // change before its leaving one. A start rule whose end rule the engine could not use
    // means no daylight saving, so such a place has no change to list.
    std::vector<Change> changes;
    std::vector<SortEntry> entries;
    for (int i = 1; i <= table.CityCount(); ++i) {
        if (table[i].isCity)
            continue;
        const ZoneRules& z = table.Rules(i);
        LocalTime start{}, end{};
        if (!z.dst || !z.YearDates(*year, start, end))
            continue;
        const double amount = table[i].dstAmount;
        const GmtTime in{(start - z.offsetMinutes).time_since_epoch()};
        const GmtTime out{(end - z.offsetMinutes - HoursToMinutes(amount)).time_since_epoch()};
        for (const bool entering : {true, false}) {
            const GmtTime moment = entering ? in : out;
            entries.push_back({SortDateText(LocalTime{moment.time_since_epoch()}) +
                                   QLatin1Char(':') + QLatin1Char(entering ? '1' : '2') +
                                   QString::number(i),
                               static_cast<int>(changes.size())});
            changes.push_back({i, entering, start, end, moment});
        }
    }
    SortByKey(entries);
    for (const SortEntry& e : entries)
        out.sortLines.append(e.line);

    const bool ownHasLine = table.Valid(own.line);
    int count = 0;
    out.report.reserve(out.report.size() + static_cast<qsizetype>(entries.size()) * 5);
    for (const SortEntry& e : entries) {
        const Change& c = changes[static_cast<size_t>(e.id)];
        const Line& line = table[c.line];
        const ZoneRules& z = table.Rules(c.line);
        QString head =
            QLatin1Char('(') + QString::number(++count) + QStringLiteral(") ") + line.DisplayName().toString();
        if (c.entering) {
            out.report.append(head + QStringLiteral(" is entering DST"));
            out.report.append(FormatTime(tokens, settings, c.start, z.offset, 0));
        } else {
            out.report.append(head + QStringLiteral(" is leaving DST"));
            out.report.append(FormatTime(tokens, settings, c.end, z.offset, line.dstAmount));
        }
        if (ownHasLine) {
            LineTime t;
            t.line = own.line;
            t.gmt = c.moment;
            ComputeLineTime(program, t);
            QString name = t.displayName.toString();
            if (t.dstAmount != 0)
                name += QStringLiteral(" - Daylight Saving is active");
            out.report.append(name);
            out.report.append(FormatTime(tokens, settings, t.local, t.offset, t.dstAmount));
        } else {
            // Without a place of its own the program keeps GMT.
            out.report.append(QStringLiteral("GMT (UTC)"));
            out.report.append(
                FormatTime(tokens, settings, LocalTime{c.moment.time_since_epoch()}, 0, 0));
        }
        out.report.append(QString());
    }
    return out;
}

} // namespace zentavo
