// The installed languages and their names, as ICU on this computer gives them.
#include "options/display_options.h"
#include "platform/installed_languages.h"
#include "support/test_program.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

TEST(InstalledLanguages, ListsManyLanguagesSortedWithTheirNumbers) {
    const std::vector<InstalledLanguage> list = InstalledLanguages();
    EXPECT_GE(list.size(), 100u);
    // Sorted by the entry text, not by number.
    EXPECT_TRUE(std::is_sorted(
        list.begin(), list.end(),
        [](const InstalledLanguage& a, const InstalledLanguage& b) { return a.entry < b.entry; }));
    auto find = [&](int number) {
        return std::find_if(list.begin(), list.end(),
                            [&](const InstalledLanguage& l) { return l.number == number; });
    };
    // The list comes from ICU on this computer, so these expect at least Danish, German and
    // English to be there.
    ASSERT_NE(find(1030), list.end());
    EXPECT_EQ(find(1030)->entry, QStringLiteral("Danish (Denmark)  (1030)"));
    EXPECT_EQ(find(1031)->entry, QStringLiteral("German (Germany)  (1031)"));
    EXPECT_EQ(find(1033)->entry, QStringLiteral("English (United States)  (1033)"));
    for (const InstalledLanguage& l : list) {
        EXPECT_GE(l.number, 1000);
        EXPECT_LE(l.number, 10000);
        // Each entry ends with two spaces and the number mod 10000, padded to four digits: 1030
        // gives "  (1030)".
        EXPECT_TRUE(l.entry.endsWith(
            QStringLiteral("  (%1)").arg(l.number % 10000, 4, 10, QLatin1Char('0'))))
            << l.entry.toStdString();
    }
}

TEST(InstalledLanguages, EntryEndsInTheLastFourDigits) {
    EXPECT_EQ(LanguageEntry(QStringLiteral("Danish (Denmark)"), 1030),
              QStringLiteral("Danish (Denmark)  (1030)"));
    // At the top of the range, 10000 % 10000 is 0, padded to "0000".
    EXPECT_EQ(LanguageEntry(QStringLiteral("X"), 10000), QStringLiteral("X  (0000)"));
}

// Index 0 is Monday and 6 is Sunday, whatever the language's own first day; month index 2 is
// March.
TEST(InstalledLanguages, NamesOfALanguageMondayFirst) {
    const std::optional<CalendarNames> danish = LanguageCalendarNames(1030);
    ASSERT_TRUE(danish);
    EXPECT_EQ(danish->weekdayLong[0], QStringLiteral("mandag"));
    EXPECT_EQ(danish->weekdayLong[6], QStringLiteral("søndag"));
    EXPECT_EQ(danish->monthLong[2], QStringLiteral("marts"));

    const std::optional<CalendarNames> german = LanguageCalendarNames(1031);
    ASSERT_TRUE(german);
    EXPECT_EQ(german->weekdayLong[0], QStringLiteral("Montag"));
    EXPECT_EQ(german->monthLong[2], QStringLiteral("März"));

    const std::optional<CalendarNames> french = LanguageCalendarNames(1036);
    ASSERT_TRUE(french);
    EXPECT_EQ(french->weekdayLong[0], QStringLiteral("lundi"));
    // Short names keep ICU's abbreviation, period included.
    EXPECT_EQ(french->monthShort[0], QStringLiteral("janv."));

    const std::optional<CalendarNames> english = LanguageCalendarNames(1033);
    ASSERT_TRUE(english);
    EXPECT_EQ(english->weekdayShort,
              (std::array<QString, 7>{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
    EXPECT_EQ(english->monthLong[11], QStringLiteral("December"));
    // No short or long month name is empty.
    for (const auto* list : {&english->monthShort, &english->monthLong})
        for (const QString& name : *list)
            EXPECT_FALSE(name.isEmpty());
}

TEST(InstalledLanguages, JapaneseNamesDoNotFitTheSettingsFile) {
    const std::optional<CalendarNames> japanese = LanguageCalendarNames(1041);
    ASSERT_TRUE(japanese);
    // Japanese names hold characters outside code page 1252.
    EXPECT_FALSE(FitsCp1252(japanese->weekdayLong[0]));
}

TEST(InstalledLanguages, NumbersOutsideTheListGiveNothing) {
    // 0 and 999 fall below the range, 10001 falls above it, and the negative number is outside it;
    // each gives nullopt.
    for (int number : {0, 999, 10001, -1030})
        EXPECT_FALSE(LanguageCalendarNames(number)) << number;
}

} // namespace
} // namespace zentavo::test
