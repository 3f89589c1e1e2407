/*
 * Turns the changes that PlaceChangesIn reports for each place into ClockChange records and builds
 * English texts from them. ClockChanges drops repeated and invalid lines. It asks for each place's
 * changes, with the place's zone answering outside the covered period, and turns each pair of
 * offsets into wall-clock readings at the GMT instant. It then sorts the whole list.
 * RuleOutsideNote, ShiftText and ChangeSummary only read these results to build notes and
 * summaries.
 */
#include "changes/clock_changes.h"

#include "core/clock_text.h"
#include "core/program.h"
#include "core/text_file.h"
#include "core/time_format.h"
#include "history/place_changes.h"

#include <algorithm>

namespace zentavo {

using namespace std::chrono;

std::vector<ClockChange> ClockChanges(Program& program, std::span<const int> lines, GmtTime from,
                                      GmtTime to, std::vector<int>* ruleOutside) {
    std::vector<ClockChange> out;
    // An empty or reversed period gives no changes and leaves ruleOutside untouched.
    if (!(from < to))
        return out;
    const LineTable& table = program.lineTable;
    std::vector<int> wanted(lines.begin(), lines.end());
    std::sort(wanted.begin(), wanted.end());
    // Sorting before unique removes every repeat, so {3, 1, 3} becomes {1, 3} and no place's
    // changes appear twice.
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    for (const int line : wanted) {
        // An index the table does not hold is skipped instead of failing the whole list.
        if (!table.Valid(line))
            continue;
        // A list of changes is about what the clocks will really do: outside the covered
        // period the place's own zone answers whatever the setting.
        const PlaceChanges changes = PlaceChangesIn(program, line, from, to, OutsideSource::Zone);
        // ruleOutside is optional: with a null pointer the report is just not kept.
        if (changes.ruleOutside && ruleOutside)
            ruleOutside->push_back(line);
        for (const PlaceChange& c : changes.changes) {
            // The instant's count read as a local reading, plus each side's total offset in
            // seconds, gives the old and new wall clocks: GMT 01:00 with 3600 and 7200 gives 02:00
            // before and 03:00 after, and offsetAfter 2.0.
            const LocalTime at{c.instant.time_since_epoch()};
            ClockChange change;
            change.line = line;
            change.instant = c.instant;
            change.before = at + seconds{c.before.total};
            change.after = at + seconds{c.after.total};
            change.offsetAfter = c.after.total / 3600.0;
            // By direction: clocks going forward start daylight saving, going back end it,
            // whichever way round a zone writes its saving.
            change.start = c.after.total > c.before.total;
            out.push_back(change);
        }
    }
    // Changes at the same instant go by place name under Cp1252Less, whatever order the lines were
    // passed in.
    std::sort(out.begin(), out.end(), [&table](const ClockChange& a, const ClockChange& b) {
        if (a.instant != b.instant)
            return a.instant < b.instant;
        return Cp1252Less(table[a.line].Name(), table[b.line].Name());
    });
    return out;
}

// Lines are indexed without a Valid check, so they are expected to be valid indices, such as those
// ClockChanges put into ruleOutside; an empty span gives an empty text.
QString RuleOutsideNote(const Program& program, std::span<const int> lines) {
    QStringList names;
    for (const int line : lines)
        names.append(program.lineTable[line].Name().toString());
    if (names.isEmpty())
        return {};
    return NoZoneNote(names.join(QStringLiteral(", ")), QStringLiteral("changes"));
}

QString ShiftText(minutes shift) {
    // The sign is dropped because ChangeSummary says the direction itself: -90 gives h 1 and m 30,
    // "1 hour 30 minutes".
    const long long total = shift.count() < 0 ? -shift.count() : shift.count();
    const long long h = total / 60, m = total % 60;
    QStringList parts;
    if (h != 0)
        parts.append(QString::number(h) +
                     (h == 1 ? QStringLiteral(" hour") : QStringLiteral(" hours")));
    // Minutes are also written when there are no hours, so a zero shift reads "0 minutes" rather
    // than an empty text.
    if (m != 0 || h == 0)
        parts.append(QString::number(m) +
                     (m == 1 ? QStringLiteral(" minute") : QStringLiteral(" minutes")));
    return parts.join(QLatin1Char(' '));
}

QString ChangeSummary(const QString& place, const ClockChange& change) {
    const minutes shift = change.Shift();
    QString text = place + QStringLiteral(": clocks go ") +
                   (shift.count() >= 0 ? QStringLiteral("forward ") : QStringLiteral("back ")) +
                   ShiftText(shift) + QStringLiteral(" (") + HourMinuteText(change.before) +
                   QStringLiteral(" \u2192 ") + HourMinuteText(change.after) + QLatin1Char(')');
    // A jump across the date line (Samoa, 30 December 2011) leaves out whole dates: name them.
    const local_days first = ceil<days>(change.before);
    // first is the first midnight at or after the old reading and last is the day before the new
    // reading's date. For 02:00 to 03:00, first lies after last and nothing is added. For D 23:00
    // to D+2 00:00, both are D+1, which is skipped.
    const local_days last = floor<days>(change.after) - days{1};
    if (first == last)
        text += QStringLiteral(": ") + LongDateText(year_month_day{first}) +
                QStringLiteral(" is skipped");
    else if (first < last)
        text += QStringLiteral(": ") + LongDateText(year_month_day{first}) +
                QStringLiteral(" to ") + LongDateText(year_month_day{last}) +
                QStringLiteral(" are skipped");
    return text;
}

} // namespace zentavo
