/*
 * Works out a place's time from its line's rule alone. ComputeLineTime converts between GMT and
 * wall clock with the standard offset, then adds the year's saving when IsDstActive or the
 * repeated-hour choice puts it in force.
 */
#include "history/rule_time.h"

#include "core/numbers.h"
#include "core/program.h"

namespace zentavo {

using namespace std::chrono;

bool IsDstActive(LocalTime local, LocalTime start, LocalTime end) {
    // In the south the saving runs from start to the year's end and from the year's start up to
    // end.
    const bool southern = floor<days>(end) < floor<days>(start);
    const seconds s1 = local - start;
    const seconds s2 = end - local;
    // The start instant belongs to daylight saving, the end instant to standard time.
    return southern ? (s1.count() >= 0 || s2.count() > 0) : (s1.count() >= 0 && s2.count() > 0);
}

void ComputeLineTime(Program& program, LineTime& t) {
    const LineTable& table = program.lineTable;
    const Line& line = table[t.line];
    const ZoneRules& z = table.zones[static_cast<size_t>(line.zone)];
    t.startRule = z.startRule;
    t.endRule = z.endRule;
    t.offset = z.offset;
    t.displayName = line.DisplayName();

    const int year = static_cast<int>(t.fromLocal ? DateOf(t.local).year() : DateOf(t.gmt).year());
    if (t.fromLocal)
        t.gmt = GmtTime{(t.local - z.offsetMinutes).time_since_epoch()};
    else
        t.local = LocalTime{t.gmt.time_since_epoch()} + z.offsetMinutes;

    double amount = 0;
    if (z.dst && z.YearDates(year, t.dstStart, t.dstEnd)) {
        amount = line.dstAmount;
        // The repeated hour is the last amount before dstEnd. From GMT it is checked on the
        // standard wall clock, where repeatedHourIsDst alone decides.
        const bool repeatedHour =
            t.dstEnd - HoursToMinutes(amount) <= t.local && t.local < t.dstEnd;
        if (repeatedHour) {
            if (!t.repeatedHourIsDst)
                amount = 0;
        } else if (!IsDstActive(t.local, t.dstStart, t.dstEnd)) {
            amount = 0;
        }
    } else {
        t.dstStart = t.dstEnd = program.noDstDate;
    }

    t.dstAmount = amount;
    // A saving in force makes GMT earlier, or the wall clock later, by its amount.
    if (amount != 0) {
        if (t.fromLocal)
            t.gmt -= HoursToMinutes(amount);
        else
            t.local += HoursToMinutes(amount);
    }
    const Entry& own = program.entry(1);
    t.diffFromOwn = t.offset + t.dstAmount - own.offset - own.dst;
    t.longName = *z.longName[amount != 0 ? 1 : 0];
}

} // namespace zentavo
