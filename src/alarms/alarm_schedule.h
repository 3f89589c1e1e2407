// When alarms go off: an alarm's wall-clock time in its place, through the place's clock
// changes, as GMT instants; and the main window's check of the present against the next one.
//
// An alarm goes off at the first moment the place's clock shows its time or a later one on a
// day it repeats on. Example, Denmark, daily at 02:30, on 28 March 2027 (the clocks go from
// 02:00 to 03:00): 02:30 never shows, so it goes off at 03:00 (01:00 GMT); on 31 October 2027
// (03:00 back to 02:00) 02:30 shows twice and it goes off at the first (00:30 GMT), once.
// Times come through the zone-history door, so they are right outside the tables' covered
// period too when the user asks for the places' own zones there.
#pragma once

#include "alarms/alarm_file.h"
#include "core/civil_time.h"

#include <QString>
#include <optional>
#include <vector>

namespace zentavo {

class Program;

// When the alarm goes off on the place's date; none when it does not go off that day.
std::optional<GmtTime> FiringOn(Program& program, const Alarm& alarm, std::chrono::local_days date);
// Its first firing later than the instant; none when it never goes off again.
std::optional<GmtTime> NextFiring(Program& program, const Alarm& alarm, GmtTime after);

struct AlarmFiring {
    GmtTime at{};
    LocalTime local{}; // the place's clock then
    int alarm = 0;     // index in the list of alarms
};
// The next count firings of all the alarms later than the instant, by instant, then by the
// alarms' order.
std::vector<AlarmFiring> NextFirings(Program& program, const std::vector<Alarm>& alarms,
                                     GmtTime after, int count);

// What the user is shown when an alarm goes off: "Japan, Tokyo: Call the office", and when it
// goes off a minute or more late " (due at 09:00 Tokyo time, 12 minutes ago)".
QString AlarmNotification(Program& program, const Alarm& alarm, GmtTime due, GmtTime now);

// The next firing of each alarm, worked out when the alarms or the tables change; the clock's
// tick only compares the present with the earliest of them.
class AlarmSchedule {
public:
    struct Due {
        int alarm = 0; // index in the alarms
        GmtTime at{};  // when it was due
    };

    // Takes the alarms and works out their next firings after now.
    void Reset(Program& program, std::vector<Alarm> alarms, GmtTime now);
    const std::vector<Alarm>& Alarms() const { return alarms_; }
    // The alarm's next firing; none when it never goes off again.
    std::optional<GmtTime> Next(int alarm) const;

    // The alarms due at now, in their order, into due (emptied first); each goes off once,
    // however long ago it was due (a suspended computer), and its next firing then counts
    // from now. A clock set back only moves the next firings. Allocates nothing while none
    // is due.
    void Check(Program& program, GmtTime now, std::vector<Due>& due);

private:
    void Recompute(Program& program, GmtTime now);

    std::vector<Alarm> alarms_;
    std::vector<GmtTime> next_; // kNever when none
    GmtTime earliest_ = kNever;
    GmtTime last_{};
    static constexpr GmtTime kNever = GmtTime::max();
};

} // namespace zentavo
