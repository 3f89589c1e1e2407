#include "changes/clock_changes.h"

#include "core/local_time.h"
#include "core/program.h"
#include "core/text_file.h"

#include <algorithm>

namespace zentavo {

namespace {

using namespace std::chrono;

GmtTime AsGmt(LocalTime t) {
    return GmtTime{t.time_since_epoch()};
}

LineTime ClockAt(Program& program, int line, GmtTime gmt) {
    LineTime t;
    t.line = line;
    t.gmt = gmt;
    ComputeLineTime(program, t);
    return t;
}

QString HourMinute(LocalTime t) {
    const hh_mm_ss<seconds> hms{t - floor<days>(t)};
    return QStringLiteral("%1:%2")
        .arg(hms.hours().count(), 2, 10, QLatin1Char('0'))
        .arg(hms.minutes().count(), 2, 10, QLatin1Char('0'));
}

} // namespace

std::vector<ClockChange> ClockChanges(Program& program, std::span<const int> lines, GmtTime from,
                                      GmtTime to) {
    std::vector<ClockChange> out;
    if (!(from < to))
        return out;
    const LineTable& table = program.lineTable;
    std::vector<int> wanted(lines.begin(), lines.end());
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());

    // A rule's dates of a year fall within a day of that year's GMT span, whatever the offset.
    const int firstYear = static_cast<int>(DateOf(from - days{2}).year());
    const int lastYear = static_cast<int>(DateOf(to + days{2}).year());
    std::vector<GmtTime> candidates;
    for (const int line : wanted) {
        if (!table.Valid(line))
            continue;
        const ZoneRules& z = table.Rules(line);
        if (!z.dst)
            continue;
        const minutes amount = HoursToMinutes(table[line].dstAmount);
        // The clock can only change where its standard time crosses the start, the first
        // second of the repeated hour or the end, or where the rules' year changes.
        candidates.clear();
        for (int year = firstYear; year <= lastYear; ++year) {
            candidates.push_back(MakeGmt(year, 1, 1));
            LocalTime start{}, end{};
            if (!z.YearDates(year, start, end))
                continue;
            candidates.push_back(AsGmt(start - z.offsetMinutes));
            candidates.push_back(AsGmt(end - z.offsetMinutes - amount));
            candidates.push_back(AsGmt(end - z.offsetMinutes));
        }
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        for (const GmtTime c : candidates) {
            if (c < from || !(c < to))
                continue;
            const LineTime old = ClockAt(program, line, c - seconds{1});
            const LineTime now = ClockAt(program, line, c);
            if (old.dstAmount == now.dstAmount)
                continue;
            ClockChange change;
            change.line = line;
            change.instant = c;
            change.before = old.local + seconds{1};
            change.after = now.local;
            change.offsetAfter = now.offset + now.dstAmount;
            change.start = now.dstAmount != 0;
            out.push_back(change);
        }
    }
    std::sort(out.begin(), out.end(), [&table](const ClockChange& a, const ClockChange& b) {
        if (a.instant != b.instant)
            return a.instant < b.instant;
        return Cp1252Less(table[a.line].Name(), table[b.line].Name());
    });
    return out;
}

QString ShiftText(minutes shift) {
    const long long total = shift.count() < 0 ? -shift.count() : shift.count();
    const long long h = total / 60, m = total % 60;
    QStringList parts;
    if (h != 0)
        parts.append(QString::number(h) +
                     (h == 1 ? QStringLiteral(" hour") : QStringLiteral(" hours")));
    if (m != 0 || h == 0)
        parts.append(QString::number(m) +
                     (m == 1 ? QStringLiteral(" minute") : QStringLiteral(" minutes")));
    return parts.join(QLatin1Char(' '));
}

QString ChangeSummary(const QString& place, const ClockChange& change) {
    const minutes shift = change.Shift();
    return place + QStringLiteral(": clocks go ") +
           (shift.count() >= 0 ? QStringLiteral("forward ") : QStringLiteral("back ")) +
           ShiftText(shift) + QStringLiteral(" (") + HourMinute(change.before) +
           QStringLiteral(" \u2192 ") + HourMinute(change.after) + QLatin1Char(')');
}

} // namespace zentavo
