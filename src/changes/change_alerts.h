// Change alerts: the next change of a place's clock within the coming days, told as
// "Clocks go back 1 hour on Sunday 25 October at 03:00 (in 5 days)".
#pragma once

#include "changes/clock_changes.h"

#include <QString>
#include <optional>
#include <vector>

namespace zentavo {

class Program;
struct Settings;

// The first change of the line's clock from now to the end of the place's local day
// `days` days on (today counts as day 0); none when days is 0 or less.
std::optional<ClockChange> UpcomingChange(Program& program, int line, GmtTime now, int days);

// The alert for a change, counted in days from the place's date at now (its local time
// then). Weekday and month names come from the settings.
QString AlertText(const Settings& settings, const ClockChange& change, LocalTime placeNow);

// One alert of the main window's places: which entry, and what it says.
struct EntryAlert {
    int entry = 0; // 1 or 3..9
    QString place; // the entry's place name
    ClockChange change;
    QString text; // AlertText
};

// The alerts of entries 1 and 3 to 9 at now, under the DstAlertDays setting.
std::vector<EntryAlert> EntryAlerts(Program& program, GmtTime now);

// Which alerts a notification has told on which day: each change is told once a day, also
// when two entries show the same place.
class AlertDiary {
public:
    // The alerts not yet told on the day, now counted as told.
    std::vector<EntryAlert> ToTell(const std::vector<EntryAlert>& alerts,
                                   std::chrono::year_month_day day);

private:
    std::chrono::year_month_day day_{};
    std::vector<std::pair<QString, GmtTime>> told_; // place and instant, on day_
};

} // namespace zentavo
