// Meeting overlap: the times of one day, in the first place's local time, when every place
// is inside its working hours, found at quarter-hour resolution from the places' own rules
// (outside the tables' covered period from their IANA zones with UseZoneHistory).
//
// Example, 1 March 2027 with the default 9-17: France, Paris (+1) and United States,
// New York (-5) are both at work from 14:00 to 16:00 GMT, 15:00-17:00 in Paris and
// 09:00-11:00 in New York.
#pragma once

#include "core/civil_time.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

namespace zentavo {

class Program;

// Working hours of a place in local hours, fractions allowed (8.5 = 8:30). An end before
// the start is an overnight range (22-6: from 22:00 to 6:00 the next morning, counted as
// a shift of the day it starts on); start equal to end is no working time; 0-24 the whole day.
struct WorkingHours {
    double start = 9;
    double end = 17;
    bool operator==(const WorkingHours&) const = default;
};

// "S-E" with each side a decimal number from 0 to 24 ("9-17", "8.5-16", "22-6").
std::optional<WorkingHours> ParseWorkingHours(QStringView text);
// The form ParseWorkingHours reads: "9-17", "8.5-16.25".
QString WorkingHoursText(WorkingHours hours);

struct OverlapPlace {
    int line = 0;
    WorkingHours hours;
    QString label{}; // the user's own name for the place (a main-window row's label)
};

// What a quarter of a place's day is: working time, night, or free time.
enum class HourKind { Night, Working, Free };

// Night is a local time from 22:00 to 7:00 outside the working hours.
constexpr int kNightStartMinute = 22 * 60;
constexpr int kNightEndMinute = 7 * 60;

constexpr std::chrono::minutes kQuarter{15};
constexpr int kMaxOverlapDaysAhead = 14;

// One place during one quarter hour.
struct QuarterCell {
    LocalTime local{};      // the place's wall-clock time at the quarter's start
    double totalOffset = 0; // offset plus daylight saving at the quarter's start
    bool working = false;   // the whole quarter lies inside the place's working hours
                            // (and on Monday to Friday when only those count)
    bool changed = false;   // the place's clocks changed at the quarter's start or since the
                            // quarter before
    HourKind kind = HourKind::Free;
};

// A stretch of common working time: GMT start and end, each place's local start and end.
struct OverlapInterval {
    GmtTime gmtStart{}, gmtEnd{};
    std::vector<LocalTime> localStart, localEnd;
};

// The first place's local day from midnight to midnight, quarter by quarter (92 or 100
// quarters on a day its clocks change).
struct OverlapDay {
    std::chrono::local_days date{};
    GmtTime gmtStart{}, gmtEnd{};
    // cells[p][q]: place p during quarter q, which starts at gmtStart + q quarters.
    std::vector<std::vector<QuarterCell>> cells;
    std::vector<double> offsetBefore; // each place's total offset just before the day
    std::vector<bool> common;         // every place working during quarter q
    std::vector<OverlapInterval> intervals;
    // Outside the tables' covered period without UseZoneHistory: where a place's IANA zone
    // showed another time than its rules give, at the day's start or a change of its clocks.
    QStringList notes;
    int QuarterCount() const { return static_cast<int>(common.size()); }
    GmtTime QuarterStart(int q) const { return gmtStart + q * kQuarter; }
};

// The whole analysis of one day of the first place. weekdaysOnly counts a working quarter
// only when its shift falls on Monday to Friday in that place; skipHolidays only when it
// falls on no public holiday there. No places: an empty day.
OverlapDay ComputeOverlapDay(Program& program, const std::vector<OverlapPlace>& places,
                             std::chrono::local_days date, bool weekdaysOnly,
                             bool skipHolidays = false);

// Only the common intervals of one day (what ComputeOverlapDay finds, without keeping cells).
std::vector<OverlapInterval> OverlapIntervals(Program& program,
                                              const std::vector<OverlapPlace>& places,
                                              std::chrono::local_days date, bool weekdaysOnly,
                                              bool skipHolidays = false);

// The first day after date, at most kMaxOverlapDaysAhead days later, that has common time,
// with its intervals; none when those days have none.
struct NextOverlap {
    std::chrono::local_days date{};
    std::vector<OverlapInterval> intervals;
};
std::optional<NextOverlap> FindNextOverlap(Program& program,
                                           const std::vector<OverlapPlace>& places,
                                           std::chrono::local_days date, bool weekdaysOnly,
                                           bool skipHolidays = false);

// "No common hours on 2027-03-01; the next are on 2027-03-02 from 14:00 (2027-03-02 13:00
// GMT)." (the first place's date and time, then the instant) or
// "No common hours on 2027-03-01 or in the 14 days after it."
QString NoOverlapMessage(std::chrono::local_days date, const std::optional<NextOverlap>& next);

// YYYY-MM-DD and YYYY-MM-DDTHH:MM.
QString OverlapDateText(std::chrono::local_days date);
QString OverlapTimeText(LocalTime t);
QString OverlapTimeText(GmtTime t);

} // namespace zentavo
