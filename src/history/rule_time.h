// A place's local time by its line's rule alone: the engine inside the history door. Everything
// outside this folder asks ComputePlaceTime (history/zone_history.h), which also knows the
// times outside the tables' covered period; only the door, the change lists and the engine's
// own tests and benchmarks call this.
//
// Example, Denmark (+1, LastSunMar 2.00 / LastSunOct 3.00) on 30 October 2005, from GMT:
//   GMT 00:30 -> 02:30 daylight; GMT 01:00 -> 02:00 standard (the hour repeats);
//   GMT 02:00 -> 03:00 standard. The end instant itself belongs to standard time.
#pragma once

#include "core/local_time.h"

namespace zentavo {

void ComputeLineTime(Program& program, LineTime& t);

// Whether daylight saving is in force at a wall-clock time, given this year's start and
// end. When the end's date is before the start's, the place is in the southern hemisphere.
bool IsDstActive(LocalTime local, LocalTime start, LocalTime end);

} // namespace zentavo
