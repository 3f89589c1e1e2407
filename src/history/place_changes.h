// The changes of a place's clock over any period, the daylight-saving dates of a year and the
// name a time is shown under, from one source: inside the tables' covered period the line's
// rule; outside it the place's IANA zone where the caller asks for it (UseZoneHistory, or
// always for lists of coming changes), else the rule.
//
// Example: United States, Eastern Time in 2005, tables covering 2026-12-13 .. 2027-12-13.
// By the rule (second Sunday of March) daylight saving began on 13 March at 07:00 GMT; by
// America/New_York it began on 3 April at 07:00 GMT, and that is what the zone answer gives.
#pragma once

#include "core/civil_time.h"
#include "history/zone_history.h"

#include <QString>
#include <optional>
#include <vector>

namespace zentavo {

class Program;
struct LineTime;

// One change of a place's clock.
struct PlaceChange {
    GmtTime instant{};                  // the first second on the new clock
    ZoneHistory::Offsets before, after; // seconds east of GMT, and of them standard time
    bool fromZone = false;              // from the IANA zone, not from the rule
    int DstBefore() const { return before.total - before.standard; }
    int DstAfter() const { return after.total - after.standard; }
};

struct PlaceChanges {
    std::vector<PlaceChange> changes; // in order
    // Part of the period lies outside the covered period and the place's zone was wanted
    // there, but the system has none: the rule stood in for it.
    bool ruleOutside = false;
};

// The changes of the line's clock with instants in [from, to).
PlaceChanges PlaceChangesIn(Program& program, int line, GmtTime from, GmtTime to,
                            OutsideSource source);

// A year's daylight-saving start and end of a place as wall-clock times on the clock before
// each change (the start on standard time, the end on daylight time), with the standard
// offset and the amount then in force.
struct DstDates {
    LocalTime start{}, end{};
    double offset = 0;    // standard offset at the start, hours
    double amount = 0;    // daylight saving at the start, hours
    double endOffset = 0; // standard offset before the end, hours
    double endAmount = 0; // daylight saving before the end, hours
    bool fromZone = false;
};

// The dates of the place's local year as the times beside them have them: with UseZoneHistory
// and a year that reaches outside the covered period, from the changes of that year (the rule
// inside the period, the zone outside); else the rule's dates. None without daylight saving.
std::optional<DstDates> PlaceDstDates(Program& program, int line, int year);

// The place's name with the "(GMT±h)" of the time's own standard offset: the table's
// display name when the offset is the table's, else the name with the offset the time has.
QString PlaceDisplayName(const Program& program, const LineTime& t);
QString PlaceDisplayName(const Program& program, int line, double offset);

// "+13", "-11", "+5.5", "+5.75", "+0": an offset in hours as the tables write it.
QString OffsetText(double hours);

} // namespace zentavo
