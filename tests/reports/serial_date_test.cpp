// Whole numbers, two-digit years and serial dates as the calculator's boxes read them.
#include "support/test_program.h"

#include "reports/serial_date.h"

#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// Surrounding spaces are ignored, and halves round to even: 2.5 gives 2, 3.5 gives 4. Results are
// held to -32768..32767. Exponents, commas, empty text and control characters give no number.
TEST(TextToInteger, RoundsHalvesToEvenAndRefusesWhatIsNoNumber) {
    const std::pair<const char*, std::optional<int>> cases[] = {{"9", 9},
                                                                {" 05 ", 5},
                                                                {"2.5", 2},
                                                                {"3.5", 4},
                                                                {"-0", 0},
                                                                {"-1", -1},
                                                                {"23.4", 23},
                                                                {"23.5", 24},
                                                                {"99999", 32767},
                                                                {"-99999", -32768},
                                                                {"1e9", std::nullopt},
                                                                {"x", std::nullopt},
                                                                {"", std::nullopt},
                                                                {"1,5", std::nullopt},
                                                                {"\t\x01", std::nullopt}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TextToInteger(QString::fromLatin1(text)), expected) << text;
}

// One- or two-digit years below 30 fall in the 2000s and 30 to 99 in the 1900s. 100 to 9999 are
// taken as written; anything else, signs and letters included, gives no year.
TEST(YearFromText, TwoDigitWindowAndTheRangeOfTheDateRule) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"5", 2005},          {"0", 2000},
        {"29", 2029},         {"30", 1930},
        {"45", 1945},         {"99", 1999},
        {"100", 100},         {"2005", 2005},
        {"9999", 9999},       {"10000", std::nullopt},
        {"-5", std::nullopt}, {"20x5", std::nullopt}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(YearFromText(QString::fromLatin1(text)), expected) << text;
}

TEST(EnteredDateTime, DaysAndHoursRollOverLikeSerialDates) {
    struct Case {
        int y, mo, d, h, mi;
        LocalTime expected;
    };
    // Parts outside their range roll over. 31 February of a common year is 3 days past 28
    // February, so 3 March. Day 0 is the last day of the month before, 29 in a leap February, and
    // January's day 0 is 31 December of the year before.
    const Case cases[] = {
        {2005, 2, 31, 14, 30, MakeLocal(2005, 3, 3, 14, 30)}, // 31 February is 3 March
        {2005, 3, 0, 9, 5, MakeLocal(2005, 2, 28, 9, 5)},     // day 0: last day before
        {2004, 3, 0, 0, 0, MakeLocal(2004, 2, 29)},
        {2005, 1, 0, 0, 0, MakeLocal(2004, 12, 31)},
        {2005, 3, 7, -1, 0, MakeLocal(2005, 3, 6, 23, 0)}, // hour -1: the day before
        {2005, 3, 7, 0, -5, MakeLocal(2005, 3, 6, 23, 55)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnteredDateTime(c.y, c.mo, c.d, c.h, c.mi), c.expected)
            << c.y << "-" << c.mo << "-" << c.d;
    // February has 29 days in a leap year and 28 otherwise.
    EXPECT_EQ(DaysInMonth(2004, 2), 29);
    EXPECT_EQ(DaysInMonth(2005, 2), 28);
    EXPECT_EQ(DaysInMonth(2005, 12), 31);
}

} // namespace
} // namespace zentavo::test
