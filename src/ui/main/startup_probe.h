// The start-up measurement's probe: with ZENTAVO_STARTUP_T0 set to the launch instant
// (nanoseconds since the epoch, as `date +%s%N` prints it), the program prints how many
// milliseconds passed until the main window's first paint and keeps running (or ends there
// when ZENTAVO_STARTUP_EXIT is set too, for a profiler's run), and the steps on the way.
#pragma once

class QWidget;

namespace zentavo {

// Does nothing unless the variable is set.
void WatchFirstPaint(QWidget* window);

// With the variable set, prints the milliseconds since the launch at a named step.
void StartupMark(const char* step);

} // namespace zentavo
