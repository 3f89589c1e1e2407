// A place's local time and daylight-saving state at an instant, as every clock, report,
// planner and map asks for it (through ComputePlaceTime, history/zone_history.h), and the
// names and amounts that go with it.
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

// "Central Europe Summer Time (CEST)" and the like, keyed by the standard offset; empty for
// offsets without a name.
const QString& ZoneLongName(double offset, double dstAmount);

// Gives every line its daylight-saving amount: 1 hour, or the last exception naming it.
void ApplyDstExceptions(Program& program);

} // namespace zentavo
