// The information text of a place, as the Time Zone Information window shows it.
#include "support/places_fixture.h"

#include "core/local_time.h"
#include "places/place_info.h"

#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// The clock reads Monday 15 January 2024, 12:00 in Denmark (11:00 GMT): winter in the north,
// summer in Australia. The format shows the offset so that saving amounts are visible.
struct InfoProgram : PlacesProgram {
    // The format must be set before ParseTimeFormat, and the exception pushed before
    // ApplyDstExceptions. Lord Howe gets a 0.5-hour saving. Entry 1, Denmark, is the place every
    // "Current offset from" line compares with.
    InfoProgram() {
        program.settings.timeFormat = QStringLiteral("D.MM.YYYY hh:mm TZO");
        ParseTimeFormat(program);
        program.settings.dstException.push_back(
            {QStringLiteral("Australia, Lord Howe Island"), QStringLiteral("0.5"), 0.5});
        ApplyDstExceptions(program);
        SetEntry(1, QStringLiteral("Denmark"));
    }
};

// One place to describe: the list item, the lines expected in order, and whether the place is in
// daylight saving at the fixed instant.
struct InfoCase {
    const char* what;
    QString item;
    QStringList lines;
    bool dst;
};

// Sydney at 11:00 GMT in January is at 10 + 1, so it reads 22:00 +1100, ten hours ahead of Denmark
// at +1. Lord Howe is at 10.5 + 0.5 = 11. Medellín at −5 reads 06:00, six hours behind. The GMT
// offset is padded to seven characters.
TEST(PlaceInfo, GivesEveryLine) {
    InfoProgram t;
    ASSERT_TRUE(t.loaded);
    const InfoCase cases[] = {
        {"a city of a zone named country, region",
         QStringLiteral("Australia, Sydney [AUS]  (GMT+10) \u00AE"),
         {"Country/Island : Australia", "City : Sydney", "3-letter ISO country code : AUS",
          "Offset from GMT : +10    ", "Start Date rule : FirstSunOct 2.00",
          "End Date rule : FirstSunApr 3.00", "DST start : 6.10.2024 02:00 +1000",
          "DST end : 7.04.2024 03:00 +1100", "Australian Eastern Daylight Time (AEDT)",
          "Current time : 15.01.2024 22:00 +1100", "Current offset from Denmark : +10"},
         true},
        {"a zone named without a comma; the own place itself",
         QStringLiteral("Denmark [DNK]  (GMT+1) \u00AE"),
         {"Country/Island : Denmark", "City : ", "3-letter ISO country code : DNK",
          "Offset from GMT : +1     ", "Start Date rule : LastSunMar 2.00",
          "End Date rule : LastSunOct 3.00", "DST start : 31.03.2024 02:00 +0100",
          "DST end : 27.10.2024 03:00 +0200", "Central Europe Time (CET)",
          "Current time : 15.01.2024 12:00 +0100", "Current offset from Denmark : +0"},
         false},
        {"a place without rules",
         QStringLiteral("Medell\u00EDn [COL]  (GMT-5)"),
         {"Country/Island : Medell\u00EDn", "City : ", "3-letter ISO country code : COL",
          "Offset from GMT : -5     ", "No known daylight saving for this entry",
          "Eastern Standard Time (EST)", "Current time : 15.01.2024 06:00 -0500",
          "Current offset from Denmark : -6"},
         false},
        {"a half-hour saving from the exceptions",
         QStringLiteral("Australia, Lord Howe Island [AUS]  (GMT+10.5) \u00AE"),
         {"Country/Island : Australia", "City : Lord Howe Island",
          "3-letter ISO country code : AUS", "Offset from GMT : +10.5  ",
          "Start Date rule : FirstSunOct 2.00", "End Date rule : FirstSunApr 2.00",
          "DST start : 6.10.2024 02:00 +1030", "DST end : 7.04.2024 02:00 +1100",
          "Lord Howe Daylight Time", "Current time : 15.01.2024 22:00 +1100",
          "Current offset from Denmark : +10"},
         true},
        {"a zone without a country code",
         QStringLiteral("No Code Land  (GMT+1)"),
         {"Country/Island : No Code Land",
          "City : ", "3-letter ISO country code :    ", "Offset from GMT : +1     ",
          "No known daylight saving for this entry", "Central Europe Time (CET)",
          "Current time : 15.01.2024 12:00 +0100", "Current offset from Denmark : +0"},
         false},
    };
    for (const InfoCase& c : cases) {
        const std::optional<PlaceInfo> info = BuildPlaceInfo(t.program, c.item);
        ASSERT_TRUE(info) << c.what;
        // The window's text is the same lines joined with CR, not LF.
        EXPECT_EQ(info->text, c.lines.join(QLatin1Char('\r'))) << c.what;
        EXPECT_EQ(info->isDst, c.dst) << c.what;
        EXPECT_EQ(PlaceInfoLines(t.program, c.item), c.lines) << c.what;
    }
    // None of the successful builds may show a message.
    EXPECT_TRUE(t.messages.informed.isEmpty());
}

// The fixed clock makes Pakistan +5. Nepal at +5.75 is 0.75 ahead, written "+.75", and its clock
// reads 16:45.
TEST(PlaceInfo, APlaceFortyFiveMinutesAheadShowsPointSevenFive) {
    InfoProgram t;
    t.SetEntry(1, QStringLiteral("Pakistan"));
    t.clock.Set(MakeLocal(2024, 1, 15, 16),
                MakeGmt(2024, 1, 15, 11)); // the computer is in Pakistan
    const QStringList lines = PlaceInfoLines(t.program, QStringLiteral("Nepal [NPL]  (GMT+5.75)"));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last(), QStringLiteral("Current offset from Pakistan : +.75"));
    EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral("Current time : 15.01.2024 16:45 +0545"));
}

// The region of New South Wales selects its own row of the flag table. A line without a country
// code gets row 0.
TEST(PlaceInfo, FlagRowOfTheRegion) {
    InfoProgram t;
    const auto nsw = BuildPlaceInfo(
        t.program, QStringLiteral("Australia, New South Wales [AUS]  (GMT+10) \u00AE"));
    ASSERT_TRUE(nsw);
    ASSERT_TRUE(t.program.flagTable.Valid(nsw->flagRow));
    EXPECT_EQ(t.program.flagTable[nsw->flagRow].region, QStringLiteral("New South Wales"));
    const auto noCode = BuildPlaceInfo(t.program, QStringLiteral("No Code Land  (GMT+1)"));
    ASSERT_TRUE(noCode);
    EXPECT_EQ(noCode->flagRow, 0);
}

// An index of −1 means nothing is selected. Both refusals return false, add one message each and
// leave infoText empty. A success fills the text, the daylight flag and the line's own flag row.
TEST(PreparePlaceInfo, FillsTheWindowValuesOrTellsWhy) {
    InfoProgram t;
    EXPECT_FALSE(PreparePlaceInfo(t.program, QStringLiteral("Denmark [DNK]  (GMT+1) \u00AE"), -1));
    EXPECT_EQ(
        t.messages.informed,
        QStringList{QStringLiteral("You have to select a time zone to see information about it")});
    EXPECT_TRUE(t.program.infoText.isEmpty());

    EXPECT_FALSE(PreparePlaceInfo(t.program, QStringLiteral("Atlantis [ATL]  (GMT+1)"), 4));
    EXPECT_EQ(t.messages.informed.size(), 2);
    EXPECT_TRUE(t.program.infoText.isEmpty());
    EXPECT_TRUE(PlaceInfoLines(t.program, QStringLiteral("Atlantis [ATL]  (GMT+1)")).isEmpty());

    ASSERT_TRUE(
        PreparePlaceInfo(t.program, QStringLiteral("Australia, Sydney [AUS]  (GMT+10) \u00AE"), 3));
    EXPECT_TRUE(t.program.infoText.startsWith(
        QStringLiteral("Country/Island : Australia\rCity : Sydney\r")));
    EXPECT_TRUE(t.program.infoIsDst);
    EXPECT_EQ(t.program.infoFlagRow,
              t.program.lineTable[t.Line(QStringLiteral("Australia, Sydney"))].flagRow);
}

// A sign is always written, and "+" covers zero, negative zero and values as small as 1e-13. The 0
// before the decimal point is dropped.
TEST(SignedHoursText, DecimalWithoutLeadingOrTrailingZeros) {
    const struct {
        double hours;
        const char* text;
    } cases[] = {{5.5, "+5.5"},  {-3, "-3"},      {0, "+0"},     {-0.0, "+0"},
                 {0.75, "+.75"}, {-0.75, "-.75"}, {10, "+10"},   {-12.75, "-12.75"},
                 {26, "+26"},    {1e-13, "+0"},   {0.25, "+.25"}};
    for (const auto& c : cases)
        EXPECT_EQ(SignedHoursText(c.hours), QString::fromLatin1(c.text)) << c.hours;
}

} // namespace
} // namespace zentavo::test
