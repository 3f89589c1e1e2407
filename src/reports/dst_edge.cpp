#include "reports/dst_edge.h"

#include "core/clock_text.h"
#include "core/local_time.h"
#include "core/program.h"
#include "history/place_changes.h"
#include "history/zone_history.h"

namespace zentavo {

namespace {

using namespace std::chrono;

QString Date(LocalTime t) {
    const year_month_day d = DateOf(t);
    return QStringLiteral("%1.%2.%3")
        .arg(static_cast<unsigned>(d.day()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(d.month()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<int>(d.year()));
}

// A GMT instant as the note writes it; the date only when it is not the entered one.
QString GmtText(GmtTime gmt, LocalTime entered) {
    const LocalTime asLocal{gmt.time_since_epoch()};
    QString text = HourMinuteText(asLocal) + QStringLiteral(" GMT");
    if (floor<days>(asLocal) != floor<days>(entered))
        text += QStringLiteral(" on ") + Date(asLocal);
    return text;
}

GmtTime Reading(Program& program, int line, LocalTime local, bool repeatedHourIsDst) {
    LineTime t;
    t.line = line;
    t.fromLocal = true;
    t.local = local;
    t.repeatedHourIsDst = repeatedHourIsDst;
    ComputePlaceTime(program, t);
    return t.gmt;
}

// A change of the place's clock whose skipped or repeated wall-clock times hold the entered
// one: the clock just before and just after the change.
struct Edge {
    DstEdgeKind kind = DstEdgeKind::None;
    LocalTime before{}, after{};
};

// From the same source as the times beside the note: the rule inside the covered period,
// outside it the place's IANA zone with UseZoneHistory.
Edge EdgeAt(Program& program, int line, LocalTime local) {
    if (!program.lineTable.Valid(line))
        return {};
    // Every change whose wall-clock times could hold the entered one lies within a day of it.
    const GmtTime asGmt{local.time_since_epoch()};
    const PlaceChanges changes =
        PlaceChangesIn(program, line, asGmt - days{2}, asGmt + days{2}, OutsideSource::Setting);
    for (const PlaceChange& c : changes.changes) {
        const LocalTime at{c.instant.time_since_epoch()};
        const LocalTime before = at + seconds{c.before.total}, after = at + seconds{c.after.total};
        if (before <= local && local < after)
            return {DstEdgeKind::Skipped, before, after};
        if (after <= local && local < before)
            return {DstEdgeKind::Repeated, before, after};
    }
    return {};
}

} // namespace

DstEdgeKind FindDstEdge(Program& program, int line, LocalTime local) {
    return EdgeAt(program, line, local).kind;
}

QString DstEdgeNote(Program& program, int line, LocalTime local, bool repeatedHourIsDst) {
    const Edge edge = EdgeAt(program, line, local);
    if (edge.kind == DstEdgeKind::None)
        return {};
    const LineTable& table = program.lineTable;
    const QString place = table[line].Name().toString();
    const QString head = HourMinuteText(local) + QLatin1Char(' ');
    const QString where = QStringLiteral(" in ") + place + QStringLiteral(" on ") + Date(local);
    if (edge.kind == DstEdgeKind::Skipped) {
        return head + QStringLiteral("does not exist") + where +
               QStringLiteral(": clocks go from ") + HourMinuteText(edge.before) +
               QStringLiteral(" to ") + HourMinuteText(edge.after) +
               QStringLiteral(". Reports read it as ") +
               GmtText(Reading(program, line, local, repeatedHourIsDst), local) + QLatin1Char('.');
    }
    const GmtTime first = Reading(program, line, local, true);
    const GmtTime second = Reading(program, line, local, false);
    const bool daylightFirst = first <= second;
    const GmtTime earlier = daylightFirst ? first : second;
    const GmtTime later = daylightFirst ? second : first;
    const bool shownEarlier = repeatedHourIsDst == daylightFirst;
    return head + QStringLiteral("happens twice") + where + QStringLiteral(": shown as ") +
           (shownEarlier ? QStringLiteral("the first, ") : QStringLiteral("the second, ")) +
           GmtText(shownEarlier ? earlier : later, local) +
           (repeatedHourIsDst ? QStringLiteral(" (daylight time); untick Daylight Saving for ")
                              : QStringLiteral(" (standard time); tick Daylight Saving for ")) +
           GmtText(shownEarlier ? later : earlier, local) + QLatin1Char('.');
}

} // namespace zentavo
