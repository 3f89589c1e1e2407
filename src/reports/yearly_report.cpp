#include "reports/yearly_report.h"

#include "core/local_time.h"
#include "core/program.h"
#include "core/time_format.h"
#include "history/place_changes.h"
#include "reports/serial_date.h"

namespace zentavo {

namespace {

using namespace std::chrono;

struct Change {
    int line;
    bool entering;
    LocalTime local; // the wall clock before the change: standard at a start, daylight at an end
    double offset, amount; // the standard offset and the daylight saving shown with it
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
    auto add = [&](const Change& c) {
        entries.push_back({SortDateText(LocalTime{c.moment.time_since_epoch()}) + QLatin1Char(':') +
                               QLatin1Char(c.entering ? '1' : '2') + QString::number(c.line),
                           static_cast<int>(changes.size())});
        changes.push_back(c);
    };
    // With UseZoneHistory, the part of the year outside the covered period comes from each
    // place's IANA zone, as the times beside the entries do.
    const ZoneHistory& history = ZoneHistoryOf(program);
    const GmtTime yearStart = MakeGmt(*year, 1, 1), yearEnd = MakeGmt(*year + 1, 1, 1);
    const bool zoneOutside = settings.useZoneHistory &&
                             (history.Outside(yearStart) || history.Outside(yearEnd - seconds{1}));
    for (int i = 1; i <= table.CityCount(); ++i) {
        if (table[i].isCity)
            continue;
        bool rulesInsideOnly = false;
        if (zoneOutside) {
            const PlaceChanges zone =
                PlaceChangesIn(program, i, yearStart, yearEnd, OutsideSource::Setting);
            rulesInsideOnly = !zone.ruleOutside;
            for (const PlaceChange& c : zone.changes) {
                if (!c.fromZone || (c.DstBefore() != 0) == (c.DstAfter() != 0))
                    continue;
                const bool entering = c.DstAfter() != 0;
                add({i, entering, LocalTime{c.instant.time_since_epoch()} + seconds{c.before.total},
                     c.before.standard / 3600.0, (entering ? 0 : c.DstBefore()) / 3600.0,
                     c.instant});
            }
        }
        const ZoneRules& z = table.Rules(i);
        LocalTime start{}, end{};
        if (!z.dst || !z.YearDates(*year, start, end))
            continue;
        const double amount = table[i].dstAmount;
        const GmtTime in{(start - z.offsetMinutes).time_since_epoch()};
        const GmtTime out{(end - z.offsetMinutes - HoursToMinutes(amount)).time_since_epoch()};
        for (const bool entering : {true, false}) {
            const GmtTime moment = entering ? in : out;
            if (rulesInsideOnly && history.Outside(moment))
                continue;
            add({i, entering, entering ? start : end, z.offset, entering ? 0 : amount, moment});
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
        QString head = QLatin1Char('(') + QString::number(++count) + QStringLiteral(") ") +
                       PlaceDisplayName(program, c.line, c.offset);
        out.report.append(head + (c.entering ? QStringLiteral(" is entering DST")
                                             : QStringLiteral(" is leaving DST")));
        out.report.append(FormatTime(tokens, settings, c.local, c.offset, c.amount));
        if (ownHasLine) {
            LineTime t;
            t.line = own.line;
            t.gmt = c.moment;
            ComputePlaceTime(program, t);
            QString name = PlaceDisplayName(program, t);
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
