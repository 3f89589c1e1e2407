#include "core/dst_rules.h"

#include <gtest/gtest.h>

using namespace zentavo;

namespace {

struct RuleCase {
    const char* rule;
    int year;
    LocalTime expected;
};

class RuleDateTest : public testing::TestWithParam<RuleCase> {};

TEST_P(RuleDateTest, FallsOnTheWrittenDay) {
    const RuleCase& c = GetParam();
    LocalTime date{};
    ASSERT_TRUE(RuleDate(date, c.year, QString::fromLatin1(c.rule)));
    EXPECT_EQ(date, c.expected) << c.rule;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RuleDateTest,
    testing::Values(RuleCase{"LastSunMar 2.00", 2005, MakeLocal(2005, 3, 27, 2)},
                    RuleCase{"LastSunOct 3.00", 2005, MakeLocal(2005, 10, 30, 3)},
                    RuleCase{"FirstSunApr 2.00", 2005, MakeLocal(2005, 4, 3, 2)},
                    RuleCase{"FirstSunAfter08Mar 2.00", 2005, MakeLocal(2005, 3, 13, 2)},
                    RuleCase{"21Mar 0.00", 2005, MakeLocal(2005, 3, 21, 0)},
                    // 8 March 2009 is itself a Sunday.
                    RuleCase{"FirstSunAfter08Mar 2.00", 2009, MakeLocal(2009, 3, 8, 2)},
                    // A day beyond the month rolls over.
                    RuleCase{"31Apr 2.00", 2005, MakeLocal(2005, 5, 1, 2)},
                    // The after-day may lead into the next month.
                    RuleCase{"FirstSatAfter30Apr 0.00", 2005, MakeLocal(2005, 4, 30, 0)},
                    RuleCase{"FirstMonAfter30Apr 0.00", 2005, MakeLocal(2005, 5, 2, 0)},
                    // Fractions become whole minutes: 0.5 is 00:30, 0.02 is 00:01.
                    RuleCase{"LastSunMar 0.5", 2005, MakeLocal(2005, 3, 27, 0, 30)},
                    RuleCase{"LastSunMar 0.02", 2005, MakeLocal(2005, 3, 27, 0, 1)},
                    RuleCase{"LastSunMar 23.0", 2024, MakeLocal(2024, 3, 31, 23)},
                    // An unknown month is month 0: December of the year before.
                    RuleCase{"LastSunXyz 2.00", 2005, MakeLocal(2004, 12, 26, 2)},
                    // A longer time text is cut to four characters.
                    RuleCase{"LastSunMar 1.00999", 2005, MakeLocal(2005, 3, 27, 1)}));

TEST(RuleDate, RulesThatGiveNoDateLeaveTheDateAlone) {
    const LocalTime before = MakeLocal(2001, 1, 1);
    for (const char* rule : {"", "Garbage", "FirstXyzApr 2.00", "LastSunMar", "LastSunMar x",
                             "FirstSunAfterXYMar 2.00", "FirstSunAfter45Mar 2.00", "-1Mar 2.00"}) {
        LocalTime date = before;
        const DstRule parsed = ParseDstRule(QString::fromLatin1(rule));
        EXPECT_FALSE(parsed.Usable() && RuleDate(date, 2005, parsed)) << rule;
        EXPECT_EQ(date, before) << rule;
    }
}

TEST(RuleDate, WeekdayHelpers) {
    LocalTime d{};
    // Day 0 counts as 1: the first Tuesday of March 2005 is the 1st.
    ASSERT_TRUE(FirstWeekdayOnOrAfter(d, 3, 3, 2005, 0));
    EXPECT_EQ(d, MakeLocal(2005, 3, 1));
    // Tries stop at day 38: no Saturday from 37 March 2005 (6 April is a Wednesday) onward.
    d = MakeLocal(1999, 1, 1);
    EXPECT_FALSE(FirstWeekdayOnOrAfter(d, 7, 3, 2005, 37));
    EXPECT_EQ(d, MakeLocal(1999, 1, 1));
    ASSERT_TRUE(LastWeekdayOfMonth(d, 1, 2, 2004)); // leap February: last Sunday is the 29th
    EXPECT_EQ(d, MakeLocal(2004, 2, 29));
    EXPECT_FALSE(LastWeekdayOfMonth(d, 8, 2, 2004));
}

} // namespace
