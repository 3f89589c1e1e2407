// Every change of the clocks of a set of places within a GMT period, worked out by the same
// rules and the same engine as the clocks, for any year.
//
// Example: Denmark (+1, LastSunMar 2.00 / LastSunOct 3.00) in 2027 changes at GMT
// 2027-03-28 01:00 (02:00 becomes 03:00, offset +2, start) and at GMT 2027-10-31 01:00
// (03:00 becomes 02:00, offset +1, end).
#pragma once

#include "core/civil_time.h"

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace zentavo {

class Program;

struct ClockChange {
    int line = 0;           // LineTable index
    GmtTime instant{};      // the first second on the new clock
    LocalTime before{};     // the wall clock at the instant, on the old clock
    LocalTime after{};      // the wall clock at the instant, on the new clock
    double offsetAfter = 0; // total GMT offset from the instant on, hours
    bool start = false;     // daylight saving begins (else it ends)

    std::chrono::minutes Shift() const {
        return std::chrono::duration_cast<std::chrono::minutes>(after - before);
    }
};

// The changes of the lines whose instant lies in [from, to), sorted by instant, then by
// place name. A line named twice counts once. Outside the tables' covered period the changes
// are those of each place's IANA zone, whatever UseZoneHistory says; the lines whose zone the
// system lacks follow their rule there and are added to ruleOutside.
std::vector<ClockChange> ClockChanges(Program& program, std::span<const int> lines, GmtTime from,
                                      GmtTime to, std::vector<int>* ruleOutside = nullptr);

// The line that says which places' changes outside the covered period come from their rules;
// empty for none.
QString RuleOutsideNote(const Program& program, std::span<const int> lines);

// "1 hour", "2 hours", "30 minutes", "1 hour 30 minutes".
QString ShiftText(std::chrono::minutes shift);

// "Denmark: clocks go forward 1 hour (02:00 → 03:00)".
QString ChangeSummary(const QString& place, const ClockChange& change);

} // namespace zentavo
