/*
 * Lists a place's clock changes over a GMT range and derives a year's daylight-saving dates and a
 * time's display name. PlaceChangesIn splits the range at the tables' covered period. RuleChanges
 * probes the rule inside the period, and ZoneHistory::StepsIn gives the zone's steps before and
 * after it. These are appended in that order, so the list stays ascending. PlaceDstDates reads its
 * dates from that list or falls back to RuleDates.
 */
#include "history/place_changes.h"

#include "core/local_time.h"
#include "core/program.h"
#include "history/rule_time.h"

#include <algorithm>
#include <cmath>

namespace zentavo {

namespace {

using namespace std::chrono;

int Seconds(double hours) {
    return static_cast<int>(duration_cast<seconds>(HoursToMinutes(hours)).count());
}

GmtTime AsGmt(LocalTime t) {
    return GmtTime{t.time_since_epoch()};
}

// The rule's changes of the line with instants in [from, to).
void RuleChanges(Program& program, int line, GmtTime from, GmtTime to,
                 std::vector<PlaceChange>& out) {
    if (!(from < to))
        return;
    const LineTable& table = program.lineTable;
    const ZoneRules& z = table.Rules(line);
    // A rule without daylight saving never moves the clock, so it has no changes.
    if (!z.dst)
        return;
    const minutes amount = HoursToMinutes(table[line].dstAmount);
    // A rule's dates of a year fall within a day of that year's GMT span, whatever the offset.
    const int firstYear = static_cast<int>(DateOf(from - days{2}).year());
    const int lastYear = static_cast<int>(DateOf(to + days{2}).year());
    // The clock can only change where its standard time crosses the start, the first second
    // of the repeated hour or the end, or where the rules' year changes.
    std::vector<GmtTime> candidates;
    // Each year adds its 1 January, where ComputeLineTime switches to that year's dates, and up to
    // three rule instants.
    for (int year = firstYear; year <= lastYear; ++year) {
        candidates.push_back(MakeGmt(year, 1, 1));
        LocalTime start{}, end{};
        if (!z.YearDates(year, start, end))
            continue;
        // Start and end are wall clocks on standard time, so subtracting the standard offset gives
        // GMT. Denmark (+1, end 03:00): the repeated hour starts at 03:00 - 1 h - 1 h = 01:00 GMT
        // and the end is at 02:00 GMT; repeatedHourIsDst decides which one moves the clock.
        candidates.push_back(AsGmt(start - z.offsetMinutes));
        candidates.push_back(AsGmt(end - z.offsetMinutes - amount));
        candidates.push_back(AsGmt(end - z.offsetMinutes));
    }
    // Removing duplicates stops one instant from being reported twice.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    auto clockAt = [&](GmtTime gmt) {
        LineTime t;
        t.line = line;
        t.gmt = gmt;
        ComputeLineTime(program, t);
        return ZoneHistory::Offsets{Seconds(t.offset + t.dstAmount), Seconds(t.offset)};
    };
    for (const GmtTime c : candidates) {
        if (c < from || !(c < to))
            continue;
        // Only a change in the saving counts, so a candidate where nothing happens adds nothing.
        const ZoneHistory::Offsets before = clockAt(c - seconds{1});
        const ZoneHistory::Offsets after = clockAt(c);
        if (before.total - before.standard != after.total - after.standard)
            out.push_back({c, before, after, false});
    }
}

void ZoneChanges(const std::vector<ZoneHistory::Step>& steps, std::vector<PlaceChange>& out) {
    for (const ZoneHistory::Step& s : steps)
        out.push_back({s.at, s.before, s.after, true});
}

double Hours(int seconds) {
    return seconds / 3600.0;
}

// A rule has one standard offset and one amount, so start and end share them.
std::optional<DstDates> RuleDates(const Program& program, int line, int year) {
    const ZoneRules& z = program.lineTable.Rules(line);
    DstDates d;
    if (!z.dst || !z.YearDates(year, d.start, d.end))
        return std::nullopt;
    d.offset = d.endOffset = z.offset;
    d.amount = d.endAmount = program.lineTable[line].dstAmount;
    return d;
}

} // namespace

PlaceChanges PlaceChangesIn(Program& program, int line, GmtTime from, GmtTime to,
                            OutsideSource source) {
    PlaceChanges result;
    if (!program.lineTable.Valid(line) || !(from < to))
        return result;
    const ZoneHistory& history = ZoneHistoryOf(program);
    const std::optional<CoveredPeriod>& period = history.Period();
    const bool wantZone = source == OutsideSource::Zone || program.settings.useZoneHistory;
    // The rule alone answers when the zone is not wanted, there is no covered period, or the range
    // lies wholly inside it.
    if (!wantZone || !period || (period->from <= from && to <= period->to)) {
        RuleChanges(program, line, from, to, result.changes);
        return result;
    }
    const LineTable& table = program.lineTable;
    // When the range lies wholly before or after the period, inFrom is not before inTo and
    // RuleChanges adds nothing.
    const GmtTime inFrom = std::max(from, period->from), inTo = std::min(to, period->to);
    // StepsIn gives nullopt only when the place has no zone; then the rule covers the whole range
    // and ruleOutside is set. It gives an empty list when the range starts inside the period.
    const auto before = history.StepsIn(table, line, from, std::min(to, period->from));
    if (!before) {
        result.ruleOutside = true;
        RuleChanges(program, line, from, to, result.changes);
        return result;
    }
    ZoneChanges(*before, result.changes);
    RuleChanges(program, line, inFrom, inTo, result.changes);
    if (const auto after = history.StepsIn(table, line, std::max(from, period->to), to))
        ZoneChanges(*after, result.changes);
    return result;
}

std::optional<DstDates> PlaceDstDates(Program& program, int line, int year) {
    if (!program.lineTable.Valid(line))
        return std::nullopt;
    const ZoneHistory& history = ZoneHistoryOf(program);
    const std::optional<CoveredPeriod>& period = history.Period();
    const minutes offset = program.lineTable.Rules(line).offsetMinutes;
    // The local year as GMT, on the place's standard clock.
    const GmtTime from = MakeGmt(year, 1, 1) - offset, to = MakeGmt(year + 1, 1, 1) - offset;
    // Example: 2005 at +1 h gives 2004-12-31 23:00 .. 2005-12-31 23:00 GMT; when that lies inside
    // the covered period, the rule's dates stand.
    if (!program.settings.useZoneHistory || !period || (period->from <= from && to <= period->to))
        return RuleDates(program, line, year);
    const PlaceChanges changes = PlaceChangesIn(program, line, from, to, OutsideSource::Setting);
    if (changes.ruleOutside)
        return RuleDates(program, line, year);
    // The first change into daylight saving and the first out of it are searched separately, so
    // either may come first in the year.
    const PlaceChange* entering = nullptr;
    const PlaceChange* leaving = nullptr;
    for (const PlaceChange& c : changes.changes) {
        if (!entering && c.DstBefore() == 0 && c.DstAfter() != 0)
            entering = &c;
        if (!leaving && c.DstBefore() != 0 && c.DstAfter() == 0)
            leaving = &c;
    }
    if (!entering || !leaving)
        return std::nullopt;
    DstDates d;
    // America/New_York on 3 April 2005, 07:00 GMT with before.total -18000, gives a start of
    // 02:00.
    d.start = LocalTime{entering->instant.time_since_epoch()} + seconds{entering->before.total};
    d.end = LocalTime{leaving->instant.time_since_epoch()} + seconds{leaving->before.total};
    d.offset = Hours(entering->before.standard);
    d.amount = Hours(entering->DstAfter());
    d.endOffset = Hours(leaving->before.standard);
    d.endAmount = Hours(leaving->DstBefore());
    d.fromZone = entering->fromZone || leaving->fromZone;
    return d;
}

QString OffsetText(double hours) {
    // Works in whole minutes of the absolute value, so a value that rounds to 0 shows "+0", never
    // "-0".
    const long long m = std::llround(std::abs(hours) * 60.0);
    QString text = hours < 0 && m != 0 ? QStringLiteral("-") : QStringLiteral("+");
    text += QString::number(m / 60);
    if (m % 60 != 0) {
        // Example: 5.75 h gives m = 345, whole part 5 and 45 / 60 = 0.75, formatted "0.75" with
        // its 0 cut; 5.5 gives ".50", chopped below.
        QString fraction = QString::number((m % 60) / 60.0, 'f', 2).mid(1); // ".5", ".75"
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        text += fraction;
    }
    return text;
}

QString PlaceDisplayName(const Program& program, int line, double offset) {
    const LineTable& table = program.lineTable;
    const ZoneRules& z = table.Rules(line);
    // The comparison is in whole minutes, so an offset that rounds to the table's own keeps the
    // display name.
    if (HoursToMinutes(offset) == z.offsetMinutes)
        return table[line].DisplayName().toString();
    QString name = table[line].Name().toString() + QStringLiteral(" (GMT") + OffsetText(offset) +
                   QLatin1Char(')');
    if (z.marked)
        name += QStringLiteral(" \u00AE");
    return name;
}

QString PlaceDisplayName(const Program& program, const LineTime& t) {
    return PlaceDisplayName(program, t.line, t.offset);
}

} // namespace zentavo
