// Wall-clock times that a place's clocks skip or show twice: the note the Time Calculator
// shows under its live result when the time entered for the fixed place is one of them.
//
// Example, Denmark (+1, LastSunMar 2.00 / LastSunOct 3.00) in 2027: 02:30 on 28 March does
// not exist (the clocks go from 02:00 to 03:00); 02:30 on 31 October happens twice, at
// 00:30 GMT in daylight time and at 01:30 GMT in standard time.
#pragma once

#include "core/civil_time.h"

#include <QString>

namespace zentavo {

class Program;

enum class DstEdgeKind { None, Skipped, Repeated };

// Whether the place of the line skips the wall-clock time or shows it twice: by its rule, or
// outside the tables' covered period by its IANA zone with UseZoneHistory.
DstEdgeKind FindDstEdge(Program& program, int line, LocalTime local);

// The note for a skipped or repeated wall-clock time of the line's place, saying which
// reading the reports use (repeatedHourIsDst picks the daylight one of a repeated time);
// empty for an ordinary time or no place.
QString DstEdgeNote(Program& program, int line, LocalTime local, bool repeatedHourIsDst);

} // namespace zentavo
