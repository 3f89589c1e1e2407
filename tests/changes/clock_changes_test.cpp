// The changes of places' clocks in a GMT period: what the clocks themselves do, any year.
#include "changes/clock_changes.h"

#include "changes_fixture.h"
#include "core/local_time.h"
#include "history/rule_time.h"
#include "support/shipped_program.h"

using namespace zentavo;
using namespace zentavo::test;
using namespace std::chrono;

namespace {

// One expected change: its GMT instant, the wall clock just before and just after it, the offset
// from GMT in hours afterwards (a double, to hold half hours), and whether daylight saving starts.
struct Expected {
    GmtTime instant;
    LocalTime before, after;
    double offsetAfter;
    bool start;
};

struct PlaceCase {
    const char* place;
    int year;
    std::vector<Expected> changes;
};

TEST(ClockChanges, EachPlaceOverAYear) {
    ChangesProgram t;
    const PlaceCase cases[] = {
        {"Denmark",
         2027,
         {{MakeGmt(2027, 3, 28, 1), MakeLocal(2027, 3, 28, 2), MakeLocal(2027, 3, 28, 3), 2, true},
          {MakeGmt(2027, 10, 31, 1), MakeLocal(2027, 10, 31, 3), MakeLocal(2027, 10, 31, 2), 1,
           false}}},
        // Southern: the end comes first in the year.
        {"Australia, New South Wales",
         2027,
         {{MakeGmt(2027, 4, 3, 16), MakeLocal(2027, 4, 4, 3), MakeLocal(2027, 4, 4, 2), 10, false},
          {MakeGmt(2027, 10, 2, 16), MakeLocal(2027, 10, 3, 2), MakeLocal(2027, 10, 3, 3), 11,
           true}}},
        // The settings give Sydney half an hour of daylight saving.
        {"Australia, Sydney",
         2027,
         {{MakeGmt(2027, 4, 3, 16, 30), MakeLocal(2027, 4, 4, 3), MakeLocal(2027, 4, 4, 2, 30), 10,
           false},
          {MakeGmt(2027, 10, 2, 16), MakeLocal(2027, 10, 3, 2), MakeLocal(2027, 10, 3, 2, 30), 10.5,
           true}}},
        {"India", 2027, {}},
        // Years far from the tables' own come from the same rules.
        {"United States, Eastern Time",
         2090,
         {{MakeGmt(2090, 3, 12, 7), MakeLocal(2090, 3, 12, 2), MakeLocal(2090, 3, 12, 3), -4, true},
          {MakeGmt(2090, 11, 5, 6), MakeLocal(2090, 11, 5, 2), MakeLocal(2090, 11, 5, 1), -5,
           false}}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.place);
        const int lines[] = {t.Line(c.place)};
        const std::vector<ClockChange> got =
            ClockChanges(t.program, lines, MakeGmt(c.year, 1, 1), MakeGmt(c.year + 1, 1, 1));
        // The count is checked first so that the loop below stays within both lists.
        ASSERT_EQ(got.size(), c.changes.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].line, lines[0]);
            EXPECT_EQ(got[i].instant, c.changes[i].instant) << i;
            EXPECT_EQ(got[i].before, c.changes[i].before) << i;
            EXPECT_EQ(got[i].after, c.changes[i].after) << i;
            EXPECT_EQ(got[i].offsetAfter, c.changes[i].offsetAfter) << i;
            EXPECT_EQ(got[i].start, c.changes[i].start) << i;
        }
    }
}

// Each year is walked in 30-minute steps. At each step, every listed change at or before that
// instant sets the expected offset to its after time minus its instant, and the offset of the
// line's computed local time must match it. A change that is missing from the list, or listed with
// a wrong time, makes some step differ.
TEST(ClockChanges, MatchTheClockEveryHourOfAnyYear) {
    // Between two listed changes the clock's offset stays; across each it changes as listed.
    ChangesProgram t;
    for (const char* place : {"Denmark", "Australia, Sydney", "United States, Eastern Time"}) {
        const int line = t.Line(place);
        for (const int year : {1975, 2027, 2100}) {
            SCOPED_TRACE(std::string(place) + " " + std::to_string(year));
            const GmtTime from = MakeGmt(year, 1, 1), to = MakeGmt(year + 1, 1, 1);
            const int lines[] = {line};
            const std::vector<ClockChange> changes = ClockChanges(t.program, lines, from, to);
            EXPECT_EQ(changes.size(), 2u);
            size_t next = 0;
            auto offsetAt = [&](GmtTime g) {
                LineTime lt;
                lt.line = line;
                lt.gmt = g;
                ComputeLineTime(t.program, lt);
                return lt.local - LocalTime{g.time_since_epoch()};
            };
            // A year's first change comes after 1 January, so the offset at the start of the
            // period holds until then.
            seconds offset = offsetAt(from);
            for (GmtTime g = from; g < to; g += minutes{30}) {
                while (next < changes.size() && changes[next].instant <= g) {
                    offset =
                        changes[next].after - LocalTime{changes[next].instant.time_since_epoch()};
                    ++next;
                }
                ASSERT_EQ(offsetAt(g), offset) << g.time_since_epoch().count();
            }
        }
    }
}

// Denmark is listed twice and India once; Denmark still appears once and India never. From March
// to May the order follows the instants: New York on 14 March, Denmark on the 28th, New South
// Wales on 3 April GMT. A period that ends at an instant excludes it, one that starts there
// includes it, and an empty period has nothing.
TEST(ClockChanges, PeriodIsHalfOpenAndSortedByInstantThenName) {
    ChangesProgram t;
    const int denmark = t.Line("Denmark");
    const int lines[] = {t.Line("United States, Eastern Time"), denmark, t.Line("India"),
                         t.Line("Australia, New South Wales"), denmark};
    const GmtTime spring = MakeGmt(2027, 3, 28, 1);
    // From the instant itself: listed; up to it: not.
    auto places = [&](GmtTime from, GmtTime to) {
        QStringList names;
        for (const ClockChange& c : ClockChanges(t.program, lines, from, to))
            names.append(t.program.lineTable[c.line].Name().toString());
        return names;
    };
    EXPECT_EQ(places(spring, spring + hours{1}), QStringList{"Denmark"});
    EXPECT_TRUE(places(spring - hours{1}, spring).isEmpty());
    EXPECT_TRUE(places(spring, spring).isEmpty());
    EXPECT_EQ(
        places(MakeGmt(2027, 3, 1), MakeGmt(2027, 5, 1)),
        (QStringList{"United States, Eastern Time", "Denmark", "Australia, New South Wales"}));

    // Same instant: by place name. Two Denmark cities change together with their zone.
    t.Write(QStringLiteral("CITY.INF"), {"@ Denmark", "Copenhagen", "Aarhus", "@ India", "Delhi"});
    // The rewritten city file puts Copenhagen and Aarhus under Denmark, and the tables must be
    // loaded again for those lines to exist. All three change at the same instant, so they are
    // ordered by name.
    ASSERT_TRUE(LoadTables(t.program));
    const int both[] = {t.Line("Copenhagen"), t.Line("Aarhus"), t.Line("Denmark")};
    QStringList names;
    for (const ClockChange& c : ClockChanges(t.program, both, spring, spring + hours{1}))
        names.append(t.program.lineTable[c.line].Name().toString());
    EXPECT_EQ(names, (QStringList{"Aarhus", "Copenhagen", "Denmark"}));
}

TEST(ClockChanges, ExceptionOfNoHourMeansNoChange) {
    ChangesProgram t;
    t.program.settings.dstException.push_back({"Denmark", "0", 0});
    // The exception takes effect only once ApplyDstExceptions has run. An hour of 0 leaves Denmark
    // with no change in 2027.
    ApplyDstExceptions(t.program);
    const int lines[] = {t.Line("Denmark")};
    EXPECT_TRUE(ClockChanges(t.program, lines, MakeGmt(2027, 1, 1), MakeGmt(2028, 1, 1)).empty());
}

TEST(ClockChanges, ShiftAndSummaryTexts) {
    const struct {
        int minutes;
        const char* text;
    } shifts[] = {{60, "1 hour"},     {-60, "1 hour"},           {120, "2 hours"},
                  {30, "30 minutes"}, {90, "1 hour 30 minutes"}, {1, "1 minute"}};
    // ShiftText gives the size of a shift without its sign, and uses hour and minute in the
    // singular for 1.
    for (const auto& s : shifts)
        EXPECT_EQ(ShiftText(minutes{s.minutes}), QString::fromUtf8(s.text)) << s.minutes;

    ClockChange forward;
    forward.before = MakeLocal(2027, 3, 28, 2);
    forward.after = MakeLocal(2027, 3, 28, 3);
    EXPECT_EQ(ChangeSummary("Denmark", forward),
              QString::fromUtf8("Denmark: clocks go forward 1 hour (02:00 \u2192 03:00)"));
    ClockChange back;
    back.before = MakeLocal(2027, 4, 4, 3);
    back.after = MakeLocal(2027, 4, 4, 2, 30);
    EXPECT_EQ(
        ChangeSummary("Australia, Sydney", back),
        QString::fromUtf8("Australia, Sydney: clocks go back 30 minutes (03:00 \u2192 02:30)"));
    // Samoa crossed the date line at the end of 29 December 2011: the 30th never came.
    ClockChange dateLine;
    dateLine.before = MakeLocal(2011, 12, 30);
    dateLine.after = MakeLocal(2011, 12, 31);
    // A 24-hour jump from midnight to midnight is also told as the calendar date it skips.
    EXPECT_EQ(ChangeSummary("Samoa", dateLine),
              QString::fromUtf8("Samoa: clocks go forward 24 hours (00:00 \u2192 00:00): 30 "
                                "December 2011 is skipped"));
}

// For Ireland in the shipped tables, each tested year has two changes. The first has a positive
// shift and counts as a start, the second a negative shift and counts as an end, so start follows
// the direction the clock moves.
TEST(ClockChanges, StartAndEndGoByTheClocksDirection) {
    // The zone database writes Ireland's summer as standard time and its winter as negative
    // daylight saving; outside the covered year, as inside, going forward starts it.
    ShippedProgram t;
    ASSERT_TRUE(t.loaded);
    const int ireland = t.Line(QStringLiteral("Ireland"));
    const int lines[] = {ireland};
    for (const int year : {2022, 2026, 2027, 2028}) {
        SCOPED_TRACE(year);
        const std::vector<ClockChange> changes =
            ClockChanges(t.program, lines, MakeGmt(year, 1, 1), MakeGmt(year + 1, 1, 1));
        ASSERT_EQ(changes.size(), 2U);
        EXPECT_GT(changes[0].Shift().count(), 0);
        EXPECT_TRUE(changes[0].start);
        EXPECT_LT(changes[1].Shift().count(), 0);
        EXPECT_FALSE(changes[1].start);
    }
}

} // namespace
