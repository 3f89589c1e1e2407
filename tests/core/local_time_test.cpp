#include "core/local_time.h"
#include "core/tables.h"
#include "history/rule_time.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

using namespace zentavo;
using namespace zentavo::test;

namespace {

// A small world: a northern rule, a southern rule, no rules, a broken end rule, and a
// half-hour exception place.
class LocalTimeTest : public testing::Test {
protected:
    void SetUp() override {
        t.Write("TIMEZONE.INF",
                {ZoneLine("+10.5", "FirstSunOct 2.00", "FirstSunApr 2.00", "AUS",
                          "Australia, Lord Howe Island"),
                 ZoneLine("+10", "FirstSunOct 2.00", "FirstSunApr 3.00", "AUS",
                          "Australia, New South Wales"),
                 ZoneLine("+1", "LastSunMar 2.00", "LastSunOct 3.00", "DNK", "Denmark"),
                 ZoneLine("+5.5", "", "", "IND", "India"),
                 ZoneLine("-3", "LastSunMar 2.00", "", "XXX", "Nowhere"),
                 ZoneLine("-4", "LastSunMar x", "LastSunOct 2.00", "XXY", "Nowhere Else")});
        t.Write("CITY.INF",
                {"@ Australia, Lord Howe Island", "@ Australia, New South Wales", "Sydney",
                 "@ Denmark", "Copenhagen", "@ India", "@ Nowhere", "@ Nowhere Else"});
        t.program.noDstDate = MakeLocal(2026, 12, 13, 9, 30);
        t.program.settings.dstException = {{"Australia, Lord Howe Island", "0.5", 0.5},
                                           {"Copenhagen", "0", 0}};
        ASSERT_TRUE(LoadTables(t.program));
        ASSERT_TRUE(t.messages.informed.isEmpty()) << t.messages.informed.join("\n").toStdString();
    }

    LineTime FromGmt(const char* place, GmtTime gmt) {
        LineTime lt;
        lt.line = FindLineByName(t.program.lineTable, QString::fromUtf8(place));
        EXPECT_NE(lt.line, 0) << place;
        lt.gmt = gmt;
        ComputeLineTime(t.program, lt);
        return lt;
    }
    LineTime FromLocal(const char* place, LocalTime local, bool repeatedIsDst) {
        LineTime lt;
        lt.line = FindLineByName(t.program.lineTable, QString::fromUtf8(place));
        lt.local = local;
        lt.fromLocal = true;
        lt.repeatedHourIsDst = repeatedIsDst;
        ComputeLineTime(t.program, lt);
        return lt;
    }

    TestProgram t;
};

struct GmtCase {
    const char* place;
    GmtTime gmt;
    LocalTime local;
    double amount;
};

TEST_F(LocalTimeTest, FromGmtAcrossTheChanges) {
    const GmtCase cases[] = {
        // Denmark 2005: the change into daylight saving happens at 02:00 standard time.
        {"Denmark", MakeGmt(2005, 3, 27, 0, 30), MakeLocal(2005, 3, 27, 1, 30), 0},
        {"Denmark", MakeGmt(2005, 3, 27, 0, 59, 59), MakeLocal(2005, 3, 27, 1, 59, 59), 0},
        {"Denmark", MakeGmt(2005, 3, 27, 1, 0), MakeLocal(2005, 3, 27, 3, 0), 1},
        {"Denmark", MakeGmt(2005, 3, 27, 1, 30), MakeLocal(2005, 3, 27, 3, 30), 1},
        // ... and back at 03:00 daylight time; the end instant is standard time.
        {"Denmark", MakeGmt(2005, 10, 30, 0, 30), MakeLocal(2005, 10, 30, 2, 30), 1},
        {"Denmark", MakeGmt(2005, 10, 30, 0, 59, 59), MakeLocal(2005, 10, 30, 2, 59, 59), 1},
        {"Denmark", MakeGmt(2005, 10, 30, 1, 0), MakeLocal(2005, 10, 30, 2, 0), 0},
        {"Denmark", MakeGmt(2005, 10, 30, 1, 30), MakeLocal(2005, 10, 30, 2, 30), 0},
        {"Denmark", MakeGmt(2005, 10, 30, 2, 0), MakeLocal(2005, 10, 30, 3, 0), 0},
        // Southern rule: daylight saving over the turn of the year, not in July.
        {"Australia, Sydney", MakeGmt(2026, 1, 15, 0), MakeLocal(2026, 1, 15, 11), 1},
        {"Australia, Sydney", MakeGmt(2026, 7, 15, 0), MakeLocal(2026, 7, 15, 10), 0},
        {"Australia, Sydney", MakeGmt(2026, 12, 15, 0), MakeLocal(2026, 12, 15, 11), 1},
        // The year of a from-GMT conversion is the year of the GMT instant.
        {"Australia, Sydney", MakeGmt(2026, 12, 31, 23), MakeLocal(2027, 1, 1, 10), 1},
        // Sydney ends 5 April 2026 at 03:00 daylight = 16:00 GMT on the 4th.
        {"Australia, Sydney", MakeGmt(2026, 4, 4, 15, 59), MakeLocal(2026, 4, 5, 2, 59), 1},
        {"Australia, Sydney", MakeGmt(2026, 4, 4, 16, 0), MakeLocal(2026, 4, 5, 2, 0), 0},
        // Half-hour exception: the clock moves 30 minutes, the repeated time is 30 minutes.
        {"Australia, Lord Howe Island", MakeGmt(2026, 1, 15, 0), MakeLocal(2026, 1, 15, 11, 0),
         0.5},
        {"Australia, Lord Howe Island", MakeGmt(2026, 4, 4, 15, 0), MakeLocal(2026, 4, 5, 1, 30),
         0},
        {"Australia, Lord Howe Island", MakeGmt(2026, 4, 4, 14, 59), MakeLocal(2026, 4, 5, 1, 59),
         0.5},
        // Exception 0: the rules' dates stay, the clock never moves.
        {"Copenhagen", MakeGmt(2005, 7, 1, 12), MakeLocal(2005, 7, 1, 13), 0},
        {"India", MakeGmt(2005, 7, 1, 12), MakeLocal(2005, 7, 1, 17, 30), 0},
        // A start rule without an end rule, or with a time that is not a number: no saving.
        {"Nowhere", MakeGmt(2005, 7, 1, 12), MakeLocal(2005, 7, 1, 9), 0},
        {"Nowhere Else", MakeGmt(2005, 7, 1, 12), MakeLocal(2005, 7, 1, 8), 0},
    };
    for (const GmtCase& c : cases) {
        const LineTime lt = FromGmt(c.place, c.gmt);
        EXPECT_EQ(lt.local, c.local) << c.place << " " << c.gmt.time_since_epoch().count();
        EXPECT_DOUBLE_EQ(lt.dstAmount, c.amount) << c.place;
    }
}

struct LocalCase {
    LocalTime local;
    bool repeatedIsDst;
    GmtTime gmt;
    double amount;
};

TEST_F(LocalTimeTest, FromLocalTimeInTheRepeatedHour) {
    const LocalCase cases[] = {
        {MakeLocal(2005, 10, 30, 2, 30), false, MakeGmt(2005, 10, 30, 1, 30), 0},
        {MakeLocal(2005, 10, 30, 2, 30), true, MakeGmt(2005, 10, 30, 0, 30), 1},
        {MakeLocal(2005, 10, 30, 2, 0), true, MakeGmt(2005, 10, 30, 0, 0), 1},
        {MakeLocal(2005, 10, 30, 1, 59), true, MakeGmt(2005, 10, 29, 23, 59), 1},
        // Exactly the end: standard time, whatever the box says.
        {MakeLocal(2005, 10, 30, 3, 0), false, MakeGmt(2005, 10, 30, 2, 0), 0},
        {MakeLocal(2005, 10, 30, 3, 0), true, MakeGmt(2005, 10, 30, 2, 0), 0},
        // The start instant on the standard clock is daylight saving; a minute before is not.
        {MakeLocal(2005, 3, 27, 2, 0), false, MakeGmt(2005, 3, 27, 0, 0), 1},
        {MakeLocal(2005, 3, 27, 1, 59), false, MakeGmt(2005, 3, 27, 0, 59), 0},
    };
    for (const LocalCase& c : cases) {
        const LineTime lt = FromLocal("Denmark", c.local, c.repeatedIsDst);
        EXPECT_EQ(lt.gmt.time_since_epoch().count() - c.gmt.time_since_epoch().count(), 0)
            << c.local.time_since_epoch().count() << " " << c.repeatedIsDst;
        EXPECT_DOUBLE_EQ(lt.dstAmount, c.amount);
    }
}

TEST_F(LocalTimeTest, TextsDatesAndDifference) {
    Program& p = t.program;
    p.entry(1).offset = 1;
    p.entry(1).dst = 1;
    LineTime lt = FromGmt("Australia, Lord Howe Island", MakeGmt(2026, 1, 15, 0));
    EXPECT_EQ(lt.displayName, u"Australia, Lord Howe Island (GMT+10.5) \u00AE");
    EXPECT_EQ(lt.startRule, u"FirstSunOct 2.00");
    EXPECT_EQ(lt.endRule, u"FirstSunApr 2.00");
    EXPECT_EQ(lt.dstStart, MakeLocal(2026, 10, 4, 2));
    EXPECT_EQ(lt.dstEnd, MakeLocal(2026, 4, 5, 2));
    EXPECT_EQ(lt.longName, u"Lord Howe Daylight Time");
    EXPECT_DOUBLE_EQ(lt.diffFromOwn, 10.5 + 0.5 - 2);

    // No rules: no mark, the start and end are when the program started, even with an
    // exception naming the place.
    p.settings.dstException.push_back({"India", "2", 2});
    ApplyDstExceptions(p);
    lt = FromGmt("India", MakeGmt(2026, 1, 15, 0));
    EXPECT_EQ(lt.displayName, u"India (GMT+5.5)");
    EXPECT_EQ(lt.dstStart, p.noDstDate);
    EXPECT_EQ(lt.dstEnd, p.noDstDate);
    EXPECT_DOUBLE_EQ(lt.dstAmount, 0);
    EXPECT_EQ(lt.longName, u"India Standard Time");

    // A broken rule keeps its texts and mark but gives no saving.
    lt = FromGmt("Nowhere", MakeGmt(2026, 7, 1, 0));
    EXPECT_EQ(lt.displayName, u"Nowhere (GMT-3) \u00AE");
    EXPECT_EQ(lt.startRule, u"LastSunMar 2.00");
    EXPECT_TRUE(lt.endRule.isEmpty());
    EXPECT_EQ(lt.dstStart, p.noDstDate);
}

TEST(ZoneLongName, KeyedByTheStandardOffset) {
    EXPECT_EQ(ZoneLongName(5.5, 0), u"India Standard Time");
    EXPECT_EQ(ZoneLongName(-8, 1), u"Pacific Daylight Time (PDT)");
    EXPECT_EQ(ZoneLongName(12.75, 0), u"Chatham Standard Time");
    EXPECT_TRUE(ZoneLongName(-4.5, 0).isEmpty());
}

} // namespace
