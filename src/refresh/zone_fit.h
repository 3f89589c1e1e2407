// Fitting a zone's real UTC offsets over a year to the rule forms of TIMEZONE.INF, the way
// the data generator fits them, so that tables refreshed on this computer come out exactly
// as the shipped ones would from the same zone database.
//
// Times are plain second counts since 1970-01-01 00:00 of the clock in question (UTC for
// instants, the place's clock for local times); offsets and amounts are whole seconds.
//
//   Europe/London from 2026-12-13 for a year: offset 0, changes at 2027-03-28 01:00 UTC to
//   +3600 and at 2027-10-31 01:00 UTC back to 0 give standard offset 0, start
//   "LastSunMar 1.00" (standard clock) and end "LastSunOct 2.00" (daylight clock).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentavo {

struct DstRule;

using Seconds = std::int64_t;

inline constexpr Seconds kFitYear = 365 * 86400;
// Following years over which a rule that reproduces the covered year must stay right to win.
inline constexpr int kHorizonYears = 8;

// One change of a zone's UTC offset.
struct OffsetChange {
    Seconds instant = 0;
    int before = 0;
    int after = 0;
    bool operator==(const OffsetChange&) const = default;
};

// A zone's UTC offset as a step function: the offset before the first change, then the
// changes in ascending order.
struct OffsetHistory {
    int firstOffset = 0;
    std::vector<OffsetChange> changes;

    // The offset in force at the instant; a change counts from its own instant on.
    int Offset(Seconds utc) const;
    // The changes from t0 to t1, both included.
    std::span<const OffsetChange> Within(Seconds t0, Seconds t1) const;
    // Whether two zones can share a line over the period: the same offset at its start and
    // the same changes within it.
    bool SameOver(const OffsetHistory& other, Seconds t0, Seconds t1) const;
};

// Offset text of columns 1-7: sign, whole hours, the shortest decimal fraction that reads
// back to the same second ("+1", "-3.5", "+5.75"). No value when none does.
std::optional<std::string> FormatHours(int seconds);

// Four-character time of a rule: H.HH below ten hours, HH.H from ten ("23.0"); no value when
// four characters cannot give the minute.
std::optional<std::string> FormatRuleTime(int minuteOfDay);

// The local instant at which a rule text falls in the year, as the program's rule evaluator
// (core/dst_rules) gives it; no value for a text it cannot use.
std::optional<Seconds> RuleInstant(int year, std::string_view rule);
std::optional<Seconds> RuleInstant(int year, const DstRule& rule);

// The columns of a zone line that decide its clock, and the local time the program derives
// from them for a UTC instant.
// A rule's local instants over a run of years, worked out once for many lines.
struct RuleYears {
    RuleYears(std::string_view rule, int firstYear, int lastYear);
    // The instant of the year; null outside the run.
    const std::optional<Seconds>* At(int year) const;

    int firstYear;
    std::vector<std::optional<Seconds>> instants;
};

class RuleLine {
public:
    RuleLine(int standard, std::string start = {}, std::string end = {}, int amount = 3600);
    // The same with the rules' instants of a run of years given; they must outlive the line.
    RuleLine(int standard, std::string start, const RuleYears* startYears, std::string end,
             const RuleYears* endYears, int amount);

    // Local start and end of daylight saving in the year (no value: the rule gives none).
    std::pair<std::optional<Seconds>, std::optional<Seconds>> Dates(int year) const;
    Seconds Local(Seconds utc) const;
    // The same when the year of the UTC instant is known.
    Seconds LocalInYear(Seconds utc, int utcYear) const;

    int standard;
    std::string start, end;
    int amount;

private:
    struct YearDates {
        int year;
        std::optional<Seconds> start, end;
    };
    const RuleYears* startYears_ = nullptr;
    const RuleYears* endYears_ = nullptr;
    mutable std::vector<YearDates> cache_;
};

// The rules found for a zone. exact is false when no rule of the forms reproduces the period;
// the rules are then the closest found (or none).
struct ZoneFit {
    int standard = 0;
    std::string start, end;
    int amount = 3600;
    bool exact = true;
    int horizon = 0; // following years the rules stay right
};

// The best rules for the zone over [t0, t1]. Among the rules that reproduce the period, the
// ones that stay right for the most following years win (so a rule follows the law rather
// than one year's calendar), then the plainer form, then the text.
ZoneFit FitZone(const OffsetHistory& zone, Seconds t0, Seconds t1, int horizonYears = kHorizonYears);

// Number of instants of the period at which the line's clock differs from the zone's.
int Mismatches(const RuleLine& line, const OffsetHistory& zone, Seconds t0, Seconds t1,
               bool stopAtFirst = false);

// Years and days of second counts.
int YearOf(Seconds t);
Seconds DayStart(int year, unsigned month, unsigned day);

} // namespace zentavo
