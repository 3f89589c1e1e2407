/*
 * Fits a zone's offset history to one line of the rule table: a standard offset, start and end
 * rule texts and a daylight amount. FitZone turns the zone's first start and end changes into
 * candidate texts, works out each candidate's yearly instants once, and tests every start and end
 * pair with Mismatches, which compares the line's offset with the zone's at sampled instants.
 * Rules go through the program's own parser and RuleInstant, so a passing fit matches what the
 * program computes.
 */
#include "refresh/zone_fit.h"

#include "core/dst_rules.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace zentavo {

namespace {

using namespace std::chrono;

// A rule text as the program parses it; the program's evaluator is the one the fit must
// agree with.
DstRule ParseRule(std::string_view rule) {
    return ParseDstRule(
        QString::fromLatin1(rule.data(), static_cast<qsizetype>(rule.size())).trimmed());
}

constexpr std::array<const char*, 7> kWeekdays{"Mon", "Tue", "Wed", "Thu",
                                               "Fri", "Sat", "Sun"}; // Monday first
constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Rounds toward negative infinity: FloorDiv(-1, 86400) is -1, so a second before the epoch falls
// on the previous day.
Seconds FloorDiv(Seconds a, Seconds b) {
    Seconds q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

Seconds FloorMod(Seconds a, Seconds b) {
    return a - FloorDiv(a, b) * b;
}

// Halves go to the even neighbour, as the generator rounds.
double RoundEven(double x) {
    return std::nearbyint(x);
}

sys_days DayOf(Seconds t) {
    return sys_days{days{FloorDiv(t, 86400)}};
}

Seconds SecondsOf(sys_days d) {
    return static_cast<Seconds>(d.time_since_epoch().count()) * 86400;
}

int WeekdayIndex(sys_days d) {
    return static_cast<int>(weekday{d}.iso_encoding()) - 1; // Monday = 0
}

int IndexOf(std::string_view text, const auto& names) {
    for (size_t i = 0; i < names.size(); ++i)
        if (text == names[i])
            return static_cast<int>(i);
    return -1;
}

// The rule's time as the program reads it.
std::optional<int> TimeMinutes(std::string_view text) {
    // A dummy date is prefixed so that the program's rule parser reads the time alone.
    const DstRule rule = ParseRule("01Jan " + std::string(text));
    if (!rule.timeValid)
        return std::nullopt;
    return static_cast<int>(rule.time.count());
}

std::string_view Strip(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::string Printf(const char* format, auto... args) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

std::string RuleFixed(int day, int month, const std::string& time) {
    return Printf("%02d%s %s", day, kMonths[month - 1], time.c_str());
}
std::string RuleFirst(int weekday, int month, const std::string& time) {
    return Printf("First%s%s %s", kWeekdays[weekday], kMonths[month - 1], time.c_str());
}
std::string RuleFirstAfter(int weekday, int day, int month, const std::string& time) {
    return Printf("First%sAfter%02d%s %s", kWeekdays[weekday], day, kMonths[month - 1],
                  time.c_str());
}
std::string RuleLast(int weekday, int month, const std::string& time) {
    return Printf("Last%s%s %s", kWeekdays[weekday], kMonths[month - 1], time.c_str());
}

// A lower rank is the preferred form among equal fits.
struct Candidate {
    int rank;
    std::string text;
};

// Rule texts that fall exactly on the local time in its year, with a preference rank.
std::vector<Candidate> Candidates(Seconds local) {
    // local is the change's reading on the clock in force before it. Example: Sunday 31 March 2024
    // at 02:00 gives LastSunMar (rank 0), FirstSunAfter25Mar to FirstSunAfter31Mar (rank 3) and
    // 31Mar (rank 4), and no FirstSunMar.
    const sys_days day = DayOf(local);
    const std::optional<std::string> time =
        FormatRuleTime(static_cast<int>(FloorMod(local, 86400) / 60));
    if (!time)
        return {};
    const year_month_day d{day};
    const int wd = WeekdayIndex(day);
    const int month = static_cast<int>(static_cast<unsigned>(d.month()));
    std::vector<Candidate> out;
    // Last when the same weekday a week later falls in the next month.
    if (year_month_day{day + days{7}}.month() != d.month())
        out.push_back({0, RuleLast(wd, month, *time)});
    if (static_cast<unsigned>(d.day()) <= 7)
        out.push_back({1, RuleFirst(wd, month, *time)});
    // Each date from this day back six days names a first-weekday-after form that may land here,
    // reaching into the previous month near a month start; pairs holding one that does not land
    // then fail Mismatches. The 8th, 15th and 22nd rank higher.
    for (int k = 0; k < 7; ++k) {
        const year_month_day b{day - days{k}};
        const int bDay = static_cast<int>(static_cast<unsigned>(b.day()));
        out.push_back(
            {bDay == 8 || bDay == 15 || bDay == 22 ? 2 : 3,
             RuleFirstAfter(wd, bDay, static_cast<int>(static_cast<unsigned>(b.month())), *time)});
    }
    out.push_back({4, RuleFixed(static_cast<int>(static_cast<unsigned>(d.day())), month, *time)});
    return out;
}

// Rules for a change that the period does not hold: every day of the year, at midnight.
const std::vector<Candidate>& Pool() {
    // Built once from leap year 2000, so 29 February is included: per day one fixed date (rank 10)
    // and seven first-weekday-after forms (rank 11), 2928 in all.
    static const std::vector<Candidate> pool = [] {
        std::vector<Candidate> out;
        const sys_days leap = sys_days{year{2000} / January / 1};
        const std::string midnight = "0.00";
        for (int n = 0; n < 366; ++n) {
            const year_month_day d{leap + days{n}};
            const int day = static_cast<int>(static_cast<unsigned>(d.day()));
            const int month = static_cast<int>(static_cast<unsigned>(d.month()));
            out.push_back({10, RuleFixed(day, month, midnight)});
            for (int wd = 0; wd < 7; ++wd)
                out.push_back({11, RuleFirstAfter(wd, day, month, midnight)});
        }
        return out;
    }();
    return pool;
}

// Whether daylight saving is in force: the start and, on the daylight clock, the last moment
// before the end count as inside.
bool DstActive(Seconds local, Seconds start, Seconds end) {
    // An end day before the start day wraps the year end, as in the southern hemisphere, and
    // daylight saving then holds outside the gap from end to start. Example: with start 1 October
    // and end 1 April, a January time is active.
    const bool southern = FloorDiv(end, 86400) < FloorDiv(start, 86400);
    const Seconds s1 = local - start;
    const Seconds s2 = end - local;
    return southern ? (s1 >= 0 || s2 > 0) : (s1 >= 0 && s2 > 0);
}

// A line with no daylight rule; exact tells whether the single offset covers the whole period.
ZoneFit PlainFit(int standard, bool exact) {
    ZoneFit fit;
    fit.standard = standard;
    fit.exact = exact;
    return fit;
}

} // namespace

int YearOf(Seconds t) {
    // The fitting asks for the year of every instant it checks: years 1900 to 2199 come from
    // a table of their first seconds.
    constexpr int kFirst = 1900, kCount = 300;
    static const std::array<Seconds, kCount + 1> starts = [] {
        std::array<Seconds, kCount + 1> a{};
        for (int i = 0; i <= kCount; ++i)
            a[static_cast<size_t>(i)] = SecondsOf(sys_days{year{kFirst + i} / January / 1});
        return a;
    }();
    if (t < starts.front() || t >= starts.back())
        return static_cast<int>(year_month_day{DayOf(t)}.year());
    // Example: 1 January 2000 is 36524 days after 1900, just under 100 average years, so i starts
    // at 99 and the second loop moves it to 100.
    int i = static_cast<int>((t - starts.front()) / 31556952); // an average year, rounded down
    i = std::clamp(i, 0, kCount - 1);
    while (t < starts[static_cast<size_t>(i)])
        --i;
    while (t >= starts[static_cast<size_t>(i) + 1])
        ++i;
    return kFirst + i;
}

// One instant per year from firstYear to lastYear, empty where the rule has no date that year.
RuleYears::RuleYears(std::string_view rule, int firstYear, int lastYear) : firstYear(firstYear) {
    const DstRule parsed = ParseRule(rule);
    for (int y = firstYear; y <= lastYear; ++y)
        instants.push_back(RuleInstant(y, parsed));
}

// Null outside the range; the optional pointed to may still be empty.
const std::optional<Seconds>* RuleYears::At(int year) const {
    const int i = year - firstYear;
    if (i < 0 || i >= static_cast<int>(instants.size()))
        return nullptr;
    return &instants[static_cast<size_t>(i)];
}

Seconds DayStart(int y, unsigned m, unsigned d) {
    return SecondsOf(sys_days{year{y} / month{m} / day{d}});
}

int OffsetHistory::Offset(Seconds utc) const {
    // A change exactly at utc already counts. changes must be ascending.
    const auto it =
        std::upper_bound(changes.begin(), changes.end(), utc,
                         [](Seconds t, const OffsetChange& c) { return t < c.instant; });
    return it == changes.begin() ? firstOffset : std::prev(it)->after;
}

std::span<const OffsetChange> OffsetHistory::Within(Seconds t0, Seconds t1) const {
    const auto from =
        std::lower_bound(changes.begin(), changes.end(), t0,
                         [](const OffsetChange& c, Seconds t) { return c.instant < t; });
    const auto to = std::upper_bound(
        from, changes.end(), t1, [](Seconds t, const OffsetChange& c) { return t < c.instant; });
    return {from, to};
}

bool OffsetHistory::SameOver(const OffsetHistory& other, Seconds t0, Seconds t1) const {
    // Agreement needs the same offset at t0 and the same changes within [t0, t1], both ends
    // included.
    if (Offset(t0) != other.Offset(t0))
        return false;
    const auto a = Within(t0, t1);
    const auto b = other.Within(t0, t1);
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

std::optional<std::string> FormatHours(int seconds) {
    // Offsets not in whole minutes have no text. Example: 19800 s is 330 minutes, 5 hours and 50
    // hundredths, printed 5.50 and trimmed to +5.5; 0 gives +0.
    if (seconds % 60 != 0)
        return std::nullopt;
    int minutes = seconds / 60;
    const char sign = minutes < 0 ? '-' : '+';
    minutes = std::abs(minutes);
    std::string text =
        Printf("%d.%02d", minutes / 60, static_cast<int>(RoundEven((minutes % 60) * 100 / 60.0)));
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    text.insert(text.begin(), sign);
    // The text is read back as hours and must come to the same seconds; 20 minutes, printed 0.33,
    // gives 1188 s and is refused.
    const double back = std::strtod(text.c_str(), nullptr);
    if (static_cast<Seconds>(RoundEven(back * 3600)) != static_cast<Seconds>(seconds))
        return std::nullopt;
    return text;
}

std::optional<std::string> FormatRuleTime(int minuteOfDay) {
    // Hours below 10 get two hundredths digits; from 10 on only a tenth digit is written, so only
    // minutes divisible by 6 qualify, e.g. 13:30 becomes 13.5 and 13:20 has no text.
    const int h = minuteOfDay / 60, m = minuteOfDay % 60;
    std::string text;
    if (h < 10)
        text = Printf("%d.%02d", h, static_cast<int>(RoundEven(m * 100 / 60.0)));
    else if (m % 6 == 0)
        text = Printf("%d.%d", h, m / 6);
    else
        return std::nullopt;
    if (TimeMinutes(text) != minuteOfDay)
        return std::nullopt;
    return text;
}

std::optional<Seconds> RuleInstant(int y, const DstRule& rule) {
    LocalTime date;
    // Empty when the rule is unusable or has no date in year y; otherwise a local clock reading in
    // seconds from the epoch.
    if (!rule.Usable() || !RuleDate(date, y, rule))
        return std::nullopt;
    return date.time_since_epoch().count();
}

std::optional<Seconds> RuleInstant(int y, std::string_view rule) {
    return RuleInstant(y, ParseRule(rule));
}

RuleLine::RuleLine(int standard, std::string start, std::string end, int amount)
    : standard(standard), start(Strip(start)), end(Strip(end)), amount(amount) {}

RuleLine::RuleLine(int standard, std::string start, const RuleYears* startYears, std::string end,
                   const RuleYears* endYears, int amount)
    : standard(standard), start(Strip(start)), end(Strip(end)), amount(amount),
      startYears_(startYears), endYears_(endYears) {}

std::pair<std::optional<Seconds>, std::optional<Seconds>> RuleLine::Dates(int year) const {
    // Precomputed tables are used only when both cover the year; otherwise the texts are parsed
    // again and kept in cache_.
    if (startYears_ && endYears_) {
        const std::optional<Seconds>* s = startYears_->At(year);
        const std::optional<Seconds>* e = endYears_->At(year);
        if (s && e)
            return {*s, *e};
    }
    for (const YearDates& y : cache_)
        if (y.year == year)
            return {y.start, y.end};
    cache_.push_back({year, RuleInstant(year, start), RuleInstant(year, end)});
    return {cache_.back().start, cache_.back().end};
}

Seconds RuleLine::Local(Seconds utc) const {
    return LocalInYear(utc, YearOf(utc));
}

Seconds RuleLine::LocalInYear(Seconds utc, int utcYear) const {
    // Rule dates are taken for the UTC year passed in, not the local one.
    const Seconds local = utc + standard;
    if (start.empty())
        return local;
    const auto [s, e] = Dates(utcYear);
    if (!s || !e)
        return local; // a rule without a date this year: no daylight saving
    // Example with amount 3600 and end 3.00: the end instant reads 2.00 standard; standard
    // readings after it and before 3.00 fall after the end and stay standard, while 2.00 itself
    // still counts as daylight through DstActive.
    if (*e - amount < local && local < *e)
        return local; // the repeated hour, taken as standard time
    if (!DstActive(local, *s, *e))
        return local;
    return local + amount;
}

// Counts the sampled instants in [t0, t1] where the line's offset differs from the zone's; with
// stopAtFirst it stops at the first, telling only pass from fail.
int Mismatches(const RuleLine& line, const OffsetHistory& zone, Seconds t0, Seconds t1,
               bool stopAtFirst) {
    // Kept between calls: the fitting checks thousands of lines.
    thread_local std::vector<Seconds> changes, crit, points;
    const auto within = zone.Within(t0, t1);
    changes.clear();
    for (const OffsetChange& c : within)
        changes.push_back(c.instant); // ascending
    auto isChange = [&](Seconds t) {
        return std::binary_search(changes.begin(), changes.end(), t);
    };

    // Critical instants: the zone's changes, the span ends, each year start, and per year the
    // line's start, its end's UTC instant (*e - amount - standard) and the end of the repeated
    // hour (*e - standard).
    crit = changes;
    crit.push_back(t0);
    crit.push_back(t1);
    for (int y = YearOf(t0); y <= YearOf(t1); ++y) {
        crit.push_back(DayStart(y, 1, 1));
        if (!line.start.empty()) {
            const auto [s, e] = line.Dates(y);
            if (!s || !e)
                continue;
            crit.push_back(*s - line.standard);
            crit.push_back(*e - line.amount - line.standard);
            crit.push_back(*e - line.standard);
        }
    }
    std::erase_if(crit, [&](Seconds c) { return c < t0 || c > t1; });
    std::sort(crit.begin(), crit.end());
    crit.erase(std::unique(crit.begin(), crit.end()), crit.end());

    points.clear();
    // Each critical instant is sampled a minute before and after and, unless the zone changes
    // there, at itself; the midpoint to the next one covers the stretch between.
    for (size_t i = 0; i < crit.size(); ++i) {
        const Seconds c = crit[i];
        points.push_back(c - 60);
        points.push_back(c + 60);
        if (!isChange(c))
            points.push_back(c);
        if (i + 1 < crit.size())
            points.push_back(FloorDiv(c + crit[i + 1], 2));
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());

    // The points ascend: the year and the zone's offset are followed along, not looked up.
    int bad = 0;
    int year = 0;
    Seconds nextYear = std::numeric_limits<Seconds>::min();
    size_t applied = 0; // changes of the zone at or before the point
    const std::vector<OffsetChange>& all = zone.changes;
    for (const Seconds t : points) {
        if (t < t0 || t > t1)
            continue;
        if (t >= nextYear) {
            year = YearOf(t);
            nextYear = DayStart(year + 1, 1, 1);
        }
        while (applied < all.size() && all[applied].instant <= t)
            ++applied;
        const int now = applied == 0 ? zone.firstOffset : all[applied - 1].after;
        // A point that lands on a change from elsewhere, such as a minute beside another critical
        // instant, may match the offset on either side of it.
        const bool atChange = applied > 0 && all[applied - 1].instant == t && isChange(t);
        const int before = applied >= 2 ? all[applied - 2].after : zone.firstOffset;
        const Seconds offset = line.LocalInYear(t, year) - t;
        // At the very instant of a real change either side is accepted: the program counts
        // both ends of daylight saving as inside, so it changes back one moment later than
        // the clock does; a minute either side is compared strictly.
        const bool ok = atChange ? (offset == before || offset == now) : offset == now;
        if (!ok) {
            ++bad;
            if (stopAtFirst)
                break;
        }
    }
    return bad;
}

ZoneFit FitZone(const OffsetHistory& zone, Seconds t0, Seconds t1, int horizonYears) {
    // One offset over the span gives an exact plain line; more than two cannot be one daylight
    // rule, so the offset at t0 is kept, not exact.
    const int first = zone.Offset(t0);
    const auto changes = zone.Within(t0, t1);
    std::vector<int> offsets{first};
    for (const OffsetChange& c : changes)
        offsets.push_back(c.after);
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    if (offsets.size() == 1)
        return PlainFit(offsets.front(), true);
    if (offsets.size() > 2)
        return PlainFit(first, false);
    // With two offsets the lower is standard time and the difference is the daylight amount, so
    // amount is always positive.
    const int lo = offsets[0], hi = offsets[1];
    const int amount = hi - lo;
    std::optional<Seconds> firstStart, firstEnd; // on the clock before the change
    // Example: lo 3600, hi 7200 and a change to hi at 01:00 UTC give firstStart 02:00; a change to
    // lo at 01:00 UTC gives firstEnd 03:00.
    for (const OffsetChange& c : changes) {
        if (c.after == hi && !firstStart)
            firstStart = c.instant + lo;
        if (c.after == lo && !firstEnd)
            firstEnd = c.instant + hi;
    }
    // A span with only one kind of change leaves the other side free, so every midnight form is
    // tried for it.
    const std::vector<Candidate> startFound = firstStart ? Candidates(*firstStart) : Pool();
    const std::vector<Candidate> endFound = firstEnd ? Candidates(*firstEnd) : Pool();
    if (startFound.empty() || endFound.empty())
        return PlainFit(first, false);

    // Each candidate's instants over every year the checks look at, worked out once.
    const int lastYear = YearOf(t1 + horizonYears * kFitYear) + 1;
    auto yearsOf = [&](const std::vector<Candidate>& found) {
        std::vector<RuleYears> out;
        out.reserve(found.size());
        for (const Candidate& c : found)
            out.emplace_back(c.text, YearOf(t0), lastYear);
        return out;
    };
    const std::vector<RuleYears> startYears = yearsOf(startFound);
    const std::vector<RuleYears> endYears = yearsOf(endFound);

    struct Passing {
        int rank;
        size_t start, end;
    };
    std::vector<Passing> passing;
    std::optional<std::tuple<int, const std::string*, const std::string*>> bestBad;
    const int firstYear = YearOf(t0);
    for (size_t si = 0; si < startFound.size(); ++si) {
        const Candidate& s = startFound[si];
        for (size_t ei = 0; ei < endFound.size(); ++ei) {
            const Candidate& e = endFound[ei];
            RuleLine line(lo, s.text, &startYears[si], e.text, &endYears[ei], amount);
            if (!line.Dates(firstYear).first)
                continue;
            // Once a pair passes, counting stops early for the rest; before that, full counts find
            // the closest failing pair, the first among equals.
            const int bad = Mismatches(line, zone, t0, t1, !passing.empty());
            if (bad == 0)
                passing.push_back({s.rank + e.rank, si, ei});
            else if (!bestBad || bad < std::get<0>(*bestBad))
                bestBad = {bad, &s.text, &e.text};
        }
    }
    // Without a passing pair, the closest failing pair is returned, marked not exact.
    if (passing.empty()) {
        if (!bestBad)
            return PlainFit(first, false);
        return ZoneFit{lo, *std::get<1>(*bestBad), *std::get<2>(*bestBad), amount, false, 0};
    }

    std::vector<std::tuple<int, int, const std::string*, const std::string*>> scored;
    for (const Passing& p : passing) {
        RuleLine line(lo, startFound[p.start].text, &startYears[p.start], endFound[p.end].text,
                      &endYears[p.end], amount);
        int years = 0;
        // The largest k, searched from the top, for which the line still matches k years past t1;
        // 0 when none does.
        for (int k = horizonYears; k > 0; --k) {
            if (Mismatches(line, zone, t0, t1 + k * kFitYear, true) == 0) {
                years = k;
                break;
            }
        }
        scored.emplace_back(-years, p.rank, &startFound[p.start].text, &endFound[p.end].text);
    }
    // Most years first, then lowest summed rank, then the texts. A fixed 31Mar usually fails the
    // next year, so LastSunMar wins over it.
    const auto best =
        std::min_element(scored.begin(), scored.end(), [](const auto& a, const auto& b) {
            return std::tie(std::get<0>(a), std::get<1>(a), *std::get<2>(a), *std::get<3>(a)) <
                   std::tie(std::get<0>(b), std::get<1>(b), *std::get<2>(b), *std::get<3>(b));
        });
    return ZoneFit{lo, *std::get<2>(*best), *std::get<3>(*best), amount, true, -std::get<0>(*best)};
}

} // namespace zentavo
