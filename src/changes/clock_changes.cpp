#include "changes/clock_changes.h"

#include "core/clock_text.h"
#include "core/program.h"
#include "core/text_file.h"
#include "history/place_changes.h"

#include <algorithm>

namespace zentavo {

using namespace std::chrono;

std::vector<ClockChange> ClockChanges(Program& program, std::span<const int> lines, GmtTime from,
                                      GmtTime to, std::vector<int>* ruleOutside) {
    std::vector<ClockChange> out;
    if (!(from < to))
        return out;
    const LineTable& table = program.lineTable;
    std::vector<int> wanted(lines.begin(), lines.end());
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    for (const int line : wanted) {
        if (!table.Valid(line))
            continue;
        // A list of changes is about what the clocks will really do: outside the covered
        // period the place's own zone answers whatever the setting.
        const PlaceChanges changes = PlaceChangesIn(program, line, from, to, OutsideSource::Zone);
        if (changes.ruleOutside && ruleOutside)
            ruleOutside->push_back(line);
        for (const PlaceChange& c : changes.changes) {
            const LocalTime at{c.instant.time_since_epoch()};
            ClockChange change;
            change.line = line;
            change.instant = c.instant;
            change.before = at + seconds{c.before.total};
            change.after = at + seconds{c.after.total};
            change.offsetAfter = c.after.total / 3600.0;
            change.start =
                c.DstBefore() != c.DstAfter() ? c.DstAfter() != 0 : c.after.total > c.before.total;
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

QString RuleOutsideNote(const Program& program, std::span<const int> lines) {
    QStringList names;
    for (const int line : lines)
        names.append(program.lineTable[line].Name().toString());
    if (names.isEmpty())
        return {};
    return QStringLiteral("This computer's zone database has no zone for %1: changes outside "
                          "the period the tables cover follow the tables' rules.")
        .arg(names.join(QStringLiteral(", ")));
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
           ShiftText(shift) + QStringLiteral(" (") + HourMinuteText(change.before) +
           QStringLiteral(" \u2192 ") + HourMinuteText(change.after) + QLatin1Char(')');
}

} // namespace zentavo
