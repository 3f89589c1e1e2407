// The rows as a screen reader hears them, and the names of their flags and boxes.
#include "clock/row_speech.h"
#include "support/main_fixture.h"

#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// Row 2 left empty is said as GMT, the empty rows 5 to 7 as No place, and Atlantis gets the
// unknown-entry text. Differences are to row 1, Copenhagen at 14.30, so GMT at 12.30 is 2 hours
// behind.
TEST(RowSpeech, PlaceTimeDateAndDaylightSaving) {
    MainFixture f;
    f.LoadWithEntries(
        {"Copenhagen", "", "Australia, Sydney", "Atlantis", "", "", "", "Norway", "Japan"});
    EntryRows rows;
    ComputeEntries(f.program, rows);
    RowSpeech speech;
    // UpdateRowSpeech reads the rows ComputeEntries filled, so it runs after it on each tick.
    UpdateRowSpeech(f.program, rows, speech);
    const char* expected[] = {
        "Copenhagen, 14.30, Tuesday 1 July 2025, daylight saving",
        "GMT (UTC), 12.30, Tuesday 1 July 2025, 2 hours behind you",
        "Australia, Sydney, 22.30, Tuesday 1 July 2025, 8 hours ahead of you",
        "Atlantis, ***  Unknown entry, please reselect  ***",
        "No place",
        "No place",
        "No place",
        "Norway, 14.30, Tuesday 1 July 2025, daylight saving, same time as you",
        "Japan, 21.30, Tuesday 1 July 2025, 7 hours ahead of you",
    };
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(speech.text[static_cast<size_t>(k)], QString::fromUtf8(expected[k])) << k;
    // The tooltips' part: none for row 1 itself and for rows without a known place.
    EXPECT_EQ(speech.difference[0], QString());
    // The difference alone is the tail of the row's spoken text.
    EXPECT_EQ(speech.difference[2], QStringLiteral("8 hours ahead of you"));
    EXPECT_EQ(speech.difference[3], QString());
    EXPECT_EQ(speech.difference[4], QString());

    // The next second says the same; a travelled instant is said as the row shows it.
    f.clock.Set(MakeLocal(2025, 7, 1, 14, 30, 1), MakeGmt(2025, 7, 1, 12, 30, 1));
    ComputeEntries(f.program, rows);
    UpdateRowSpeech(f.program, rows, speech);
    // Seconds are not spoken, so 14.30.01 reads like the second before.
    EXPECT_EQ(speech.text[0], QString::fromUtf8(expected[0]));
    // At 23.00 GMT on 24 December, Copenhagen, one hour ahead in winter, shows 0.00 on the 25th,
    // with nothing after the date.
    ComputeEntriesAt(f.program, MakeGmt(2025, 12, 24, 23, 0, 0), rows);
    UpdateRowSpeech(f.program, rows, speech);
    EXPECT_EQ(speech.text[0], QStringLiteral("Copenhagen, 0.00, Thursday 25 December 2025"));
}

// Whole hours drop the minutes, a lone unit is singular, and 26 hours stay hours.
TEST(RowSpeech, DifferenceToYou) {
    const struct {
        int minutes;
        const char* text;
    } cases[] = {
        {0, "same time as you"},
        {8 * 60, "8 hours ahead of you"},
        {-(5 * 60 + 30), "5 hours 30 minutes behind you"},
        {60, "1 hour ahead of you"},
        {-45, "45 minutes behind you"},
        {61, "1 hour 1 minute ahead of you"},
        {26 * 60, "26 hours ahead of you"},
    };
    for (const auto& c : cases) {
        QString text = QStringLiteral("Kiribati, ");
        AppendDifferenceToYou(text, std::chrono::minutes{c.minutes});
        EXPECT_EQ(text, QStringLiteral("Kiribati, ") + QString::fromUtf8(c.text)) << c.minutes;
    }
}

// Entries count from 1: a city's flag is named by its country, and an empty entry gives no flag
// name while its box falls back to its number.
TEST(RowSpeech, FlagsNameTheirCountryAndBoxesTheirPlace) {
    MainFixture f;
    f.LoadWithEntries({"Copenhagen", "", "Japan", "", "", "", "", "", ""});
    EXPECT_EQ(FlagName(f.program, 1), QStringLiteral("Denmark"));
    EXPECT_EQ(FlagName(f.program, 3), QStringLiteral("Japan"));
    EXPECT_EQ(FlagName(f.program, 4), QString());
    EXPECT_EQ(DaylightSavingBoxName(f.program, 1), QStringLiteral("Daylight saving in Copenhagen"));
    EXPECT_EQ(DaylightSavingBoxName(f.program, 4), QStringLiteral("Daylight saving in entry 4"));
}

} // namespace
} // namespace zentavo::test
