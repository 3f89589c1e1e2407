// A place's local time and daylight-saving state at an instant: the engine behind every
// clock, report, planner and map.
//
// Example, Denmark (+1, LastSunMar 2.00 / LastSunOct 3.00) on 30 October 2005, from GMT:
//   GMT 00:30 -> 02:30 daylight; GMT 01:00 -> 02:00 standard (the hour repeats);
//   GMT 02:00 -> 03:00 standard. The end instant itself belongs to standard time.
#pragma once

#include "core/civil_time.h"
#include "core/line_table.h"

#include <QString>
#include <QStringView>

namespace zentavo {

class Program;

// The in and out values of one conversion. Set line, the direction flags and local (from
// local time) or gmt (from GMT); the rest is written. The texts refer to the loaded
// tables and stay valid until the next load.
struct LineTime {
    // in
    int line = 0;
    bool fromLocal = false;
    bool ownPlace = false;          // entry 1 at the present time: the system zone decides
                                    // near a change, and entries 1 and 2 are updated
    bool repeatedHourIsDst = false; // for a local time in the repeated hour
    // in/out
    LocalTime local{};
    GmtTime gmt{};
    // out
    double dstAmount = 0;
    double diffFromOwn = 0;
    double offset = 0;
    LocalTime dstStart{}, dstEnd{};
    QStringView startRule, endRule, longName;
    SplitText displayName;
};

void ComputeLineTime(Program& program, LineTime& t);

// Computes entry 1 at the computer's present time, as its own place, and returns the
// present GMT (also kept as entry 2's time). With no usable place in entry 1, GMT comes
// from the computer's UTC clock and entry 1 counts as offset 0 without daylight saving.
GmtTime ComputeOwnPlaceNow(Program& program);

// Whether daylight saving is in force at a wall-clock time, given this year's start and
// end. When the end's date is before the start's, the place is in the southern hemisphere.
// For the user's own place within two hours of a change, the system zone decides.
bool IsDstActive(Program& program, LocalTime local, LocalTime start, LocalTime end, bool ownPlace);

// "Central Europe Summer Time (CEST)" and the like, keyed by the standard offset; empty for
// offsets without a name.
const QString& ZoneLongName(double offset, double dstAmount);

// Gives every line its daylight-saving amount: 1 hour, or the last exception naming it.
void ApplyDstExceptions(Program& program);

} // namespace zentavo
