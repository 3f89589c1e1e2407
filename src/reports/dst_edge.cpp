#include "reports/dst_edge.h"

#include "core/local_time.h"
#include "core/program.h"

namespace zentavo {

namespace {

using namespace std::chrono;

QString WallClock(LocalTime t) {
    const hh_mm_ss<seconds> hms{t - floor<days>(t)};
    return QStringLiteral("%1:%2")
        .arg(hms.hours().count(), 2, 10, QLatin1Char('0'))
        .arg(hms.minutes().count(), 2, 10, QLatin1Char('0'));
}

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
    QString text = WallClock(asLocal) + QStringLiteral(" GMT");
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
    ComputeLineTime(program, t);
    return t.gmt;
}

} // namespace

DstEdgeKind FindDstEdge(const Program& program, int line, LocalTime local) {
    const LineTable& table = program.lineTable;
    if (!table.Valid(line))
        return DstEdgeKind::None;
    const ZoneRules& z = table.Rules(line);
    const double amount = table[line].dstAmount;
    LocalTime start{}, end{};
    if (!z.dst || amount == 0 || !z.YearDates(static_cast<int>(DateOf(local).year()), start, end))
        return DstEdgeKind::None;
    // A negative amount turns the clocks back at the start and forward at the end.
    const minutes gap = HoursToMinutes(amount < 0 ? -amount : amount);
    const LocalTime forward = amount > 0 ? start : end;
    const LocalTime back = amount > 0 ? end : start;
    if (forward <= local && local < forward + gap)
        return DstEdgeKind::Skipped;
    if (back - gap <= local && local < back)
        return DstEdgeKind::Repeated;
    return DstEdgeKind::None;
}

QString DstEdgeNote(Program& program, int line, LocalTime local, bool repeatedHourIsDst) {
    const DstEdgeKind kind = FindDstEdge(program, line, local);
    if (kind == DstEdgeKind::None)
        return {};
    const LineTable& table = program.lineTable;
    const QString place = table[line].Name().toString();
    const QString head = WallClock(local) + QLatin1Char(' ');
    const QString where = QStringLiteral(" in ") + place + QStringLiteral(" on ") + Date(local);
    if (kind == DstEdgeKind::Skipped) {
        LocalTime start{}, end{};
        table.Rules(line).YearDates(static_cast<int>(DateOf(local).year()), start, end);
        const double amount = table[line].dstAmount;
        const LocalTime from = amount > 0 ? start : end;
        const LocalTime to = from + HoursToMinutes(amount > 0 ? amount : -amount);
        return head + QStringLiteral("does not exist") + where +
               QStringLiteral(": clocks go from ") + WallClock(from) + QStringLiteral(" to ") +
               WallClock(to) + QStringLiteral(". Reports read it as ") +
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
