/*
 * Gathers zone-history notes for the calculator and the yearly report, and joins them into the
 * text their windows show. CalculatorHistoryNotes reads the fixed city's entered local time as a
 * GMT instant, then reads every place of the request's output at that same instant.
 * YearlyHistoryNotes probes each zone line at the instants where its offsets can change, keeping
 * at most one note per line. ZoneHistoryNoteFor words each note, and NotesText cuts a list to a
 * shown count.
 */
#include "reports/report_notes.h"

#include "core/program.h"
#include "history/rule_time.h"
#include "history/zone_history.h"
#include "reports/calculator_report.h"

#include <algorithm>

namespace zentavo {

QStringList CalculatorHistoryNotes(Program& program, const CalculatorRequest& request) {
    QStringList notes;
    const LineTable& table = program.lineTable;
    if (!table.Valid(request.fixedLine))
        return notes;
    // Empty notes and notes already collected are skipped, so a place reached twice gives one
    // note.
    auto add = [&](const LineTime& t) {
        const QString note = ZoneHistoryNoteFor(program, t);
        if (!note.isEmpty() && !notes.contains(note))
            notes.append(note);
    };
    LineTime fixed;
    fixed.line = request.fixedLine;
    fixed.fromLocal = true;
    fixed.local = request.entered;
    fixed.repeatedHourIsDst = request.dstActive;
    // repeatedHourIsDst, taken from dstActive, picks the reading of an hour that happens twice.
    // The GMT it yields is the instant for every other place.
    ComputePlaceTime(program, fixed);
    add(fixed);
    // Only another period can differ: inside it the places are not looked at.
    if (!ZoneHistoryOf(program).Outside(fixed.gmt))
        return notes;
    std::vector<int> lines;
    switch (request.output) {
    case CalculatorOutput::SingleCity:
        lines.push_back(request.singleLine);
        break;
    case CalculatorOutput::MainWindow:
        // Entries 1 and 3 to 9 that have a name; entry 2 is left out.
        for (int n = 1; n <= 9; ++n)
            if (n != 2 && !program.entry(n).name.isEmpty())
                lines.push_back(program.entry(n).line);
        break;
    case CalculatorOutput::Favorites:
        for (const FavoriteItem& f : program.settings.favoriteList)
            lines.push_back(f.line);
        break;
    case CalculatorOutput::AllCountries:
        for (int i = 1; i <= table.CityCount(); ++i)
            if (!table[i].isCity)
                lines.push_back(i);
        break;
    }
    for (const int line : lines) {
        if (!table.Valid(line))
            continue;
        // Only gmt is set, not fromLocal, so each place is read at the fixed city's instant.
        LineTime t;
        t.line = line;
        t.gmt = fixed.gmt;
        ComputePlaceTime(program, t);
        add(t);
    }
    return notes;
}

QStringList YearlyHistoryNotes(Program& program, int year) {
    using namespace std::chrono;
    QStringList notes;
    const LineTable& table = program.lineTable;
    const ZoneHistory& history = ZoneHistoryOf(program);
    const GmtTime start{sys_days{std::chrono::year{year} / January / 1}};
    const GmtTime end{sys_days{std::chrono::year{year + 1} / January / 1}};
    // A year is skipped when neither its first nor its last second lies outside the covered
    // period.
    if (!history.Outside(start) && !history.Outside(end - seconds{1}))
        return notes;
    for (int line = 1; line <= table.CityCount(); ++line) {
        if (table[line].isCity)
            continue;
        // Both clocks keep their offsets between their changes: the year's start and every
        // change of either tell all.
        std::vector<GmtTime> instants = history.ChangesIn(table, line, year);
        instants.push_back(start);
        const ZoneRules& z = table.Rules(line);
        LocalTime dstStart{}, dstEnd{};
        // The rule's start is a standard wall-clock time and its end a daylight one. For example,
        // with offset +1 and amount 1, a start at 02:00 is 01:00 GMT, and an end at 03:00 is 03:00
        // − 1 − 1 = 01:00 GMT.
        if (z.dst && z.YearDates(year, dstStart, dstEnd)) {
            const double amount = table[line].dstAmount;
            instants.push_back(GmtTime{(dstStart - z.offsetMinutes).time_since_epoch()});
            instants.push_back(
                GmtTime{(dstEnd - z.offsetMinutes - HoursToMinutes(amount)).time_since_epoch()});
        }
        // The instants are sorted so that the first note found belongs to the earliest instant;
        // the break then stops the line's search.
        std::sort(instants.begin(), instants.end());
        for (const GmtTime at : instants) {
            // Instants that ChangesIn returns outside the GMT year are ignored.
            if (at < start || at >= end)
                continue;
            LineTime t;
            t.line = line;
            t.gmt = at;
            ComputeLineTime(program, t);
            if (const QString note = ZoneHistoryNoteFor(program, t); !note.isEmpty()) {
                notes.append(note);
                break;
            }
        }
    }
    return notes;
}

QString YearlyNotesText(const QStringList& notes, int year, int shown) {
    if (notes.isEmpty())
        return {};
    const QString head =
        notes.size() == 1
            ? QStringLiteral("1 place had other rules in %1:").arg(year)
            : QStringLiteral("%1 places had other rules in %2:").arg(notes.size()).arg(year);
    return head + QLatin1Char('\n') + NotesText(notes, shown);
}

QString NotesText(const QStringList& notes, int shown) {
    // With 5 notes and shown 3, three notes follow, then "… and 2 more places." When shown is at
    // least the size, the list is whole.
    QStringList lines = notes.mid(0, shown);
    if (notes.size() > shown)
        lines.append(QStringLiteral("\u2026 and %1 more places.").arg(notes.size() - shown));
    return lines.join(QLatin1Char('\n'));
}

} // namespace zentavo
