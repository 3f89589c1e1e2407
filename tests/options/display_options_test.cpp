// The Options dialog's sums: the format box, the sample, the hour style, the first day of the
// week and what the settings file can hold.
#include "options/display_options.h"
#include "platform/installed_languages.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

TEST(DisplayOptions, FormatBoxOffersTheCurrentFormatThenNinePresets) {
    // The current format comes first, then the nine presets.
    const QStringList entries = FormatBoxEntries(QStringLiteral("hh:mm"));
    ASSERT_EQ(entries.size(), 10);
    EXPECT_EQ(entries.front(), QStringLiteral("hh:mm"));
    EXPECT_EQ(entries.at(1), QStringLiteral("h.mm.ss WWW D MMM YYYY TZO (TZA)"));
    EXPECT_EQ(entries.at(9), QStringLiteral("YYYY-MM-DD h:mm:ss"));
}

// The style is whichever of AM/PM, am/pm and a/p appears first in the format. Uppercase A/P is not
// one of them, so that format, like the empty one, is 24 hour.
TEST(DisplayOptions, HourStyleIsTheFirstMarkerInItsOrder) {
    const struct {
        const char* format;
        const char* style;
    } cases[] = {
        {"h:mm a/p AM/PM", "AM/PM"},
        {"h:mm am/pm a/p", "am/pm"},
        {"h:mma/p", "a/p"},
        {"h:mm A/P", "24 hour"},
        {"", "24 hour"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HourStyleOfFormat(QString::fromLatin1(c.format)), QString::fromLatin1(c.style))
            << c.format;
}

TEST(DisplayOptions, FirstDayOfWeekSetsTheCalendarNumbers) {
    Settings s;
    // Day numbers count from Sunday as 1. A Sunday start gives 1 to 7; a Monday start gives first
    // 2 and last 1, wrapping round.
    SetFirstDayOfWeek(s, false);
    EXPECT_EQ(s.firstDayOfWeek, QStringLiteral("Sun"));
    EXPECT_EQ(s.firstDayOfWeekNumber, 1);
    EXPECT_EQ(s.lastDayOfWeekNumber, 7);
    SetFirstDayOfWeek(s, true);
    EXPECT_EQ(s.firstDayOfWeek, QStringLiteral("Mon"));
    EXPECT_EQ(s.firstDayOfWeekNumber, 2);
    EXPECT_EQ(s.lastDayOfWeekNumber, 1);
}

struct SampleTest : ::testing::Test {
    SampleTest() {
        // Tuesday 11 December 2001, 16:17:33 at the user's own place.
        t.clock.Set(MakeLocal(2001, 12, 11, 16, 17, 33), MakeGmt(2001, 12, 11, 22, 17, 33));
        t.program.settings.useAmPm = true;
    }
    QString Sample(const QString& format) { return OptionsSample(t.program, format); }
    TestProgram t;
};

TEST_F(SampleTest, TheLegendsExample) {
    // With entry 1 at -6, TZO gives -0600 and TZA gives CST. Hour 16 shows as 4 followed by p, and
    // quoted text is copied.
    t.program.entry(1).offset = -6;
    EXPECT_EQ(Sample(QStringLiteral("h:mm:ssa/p TZO (TZA) 'hours on'  WWWW DD. MMMM YYYY")),
              QStringLiteral("4:17:33p -0600 (CST) hours on  Tuesday 11. December 2001"));
}

TEST_F(SampleTest, DaylightSavingAmountOfEntryOneAsItIs) {
    // Lord Howe in its summer: half an hour of daylight saving.
    t.program.entry(1).offset = 10.5;
    t.program.entry(1).dst = 0.5;
    EXPECT_EQ(Sample(QStringLiteral("TZO")), QStringLiteral("+1100"));
    t.program.entry(1).offset = -5;
    t.program.entry(1).dst = 1;
    EXPECT_EQ(Sample(QStringLiteral("TZO TZA")), QStringLiteral("-0400 EDT"));
}

TEST_F(SampleTest, AnyFormatGivesASample) {
    // An unclosed quote copies the rest as text, and a trailing quote is dropped.
    EXPECT_EQ(Sample(QStringLiteral("'open h")), QStringLiteral("open h"));
    EXPECT_EQ(Sample(QStringLiteral("h'")), QStringLiteral("4"));
    EXPECT_EQ(Sample(QStringLiteral("\x01\t\r\n")), QStringLiteral("\x01\t\r\n"));
    EXPECT_EQ(Sample(QString()), QString());
    // 5000 times "DD", day 11; compared whole, so a failure does not print it.
    EXPECT_TRUE(Sample(QString(10000, QLatin1Char('D'))) == QString(10000, QLatin1Char('1')));
    const QString text(10000, QLatin1Char('x'));
    EXPECT_TRUE(Sample(text) == text);
}

TEST(DisplayOptions, PasteKeepsABoxWhoseNameIsMissing) {
    Literals boxes;
    // Each box starts with its own index in its text, so a box that was left alone is easy to see.
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = QStringLiteral("box%1").arg(i);
    CalendarNames names;
    names.weekdayShort = {"ma", "ti", "on", "to", "fr", "l\u00F8", "s\u00F8"};
    names.weekdayLong[6] = QStringLiteral("s\u00F8ndag");
    names.monthLong[4] = QStringLiteral("maj");
    // Boxes 0 to 6 take the short weekdays and 7 to 13 the long ones, and box 30 takes
    // monthLong[4]. A name that is missing leaves its box as it was.
    const std::optional<Literals> pasted = PastedLiterals(boxes, names);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->at(0), QStringLiteral("ma"));
    EXPECT_EQ(pasted->at(6), QStringLiteral("s\u00F8"));
    EXPECT_EQ(pasted->at(7), QStringLiteral("box7")) << "no long Monday: the box stays";
    EXPECT_EQ(pasted->at(13), QStringLiteral("s\u00F8ndag"));
    EXPECT_EQ(pasted->at(14), QStringLiteral("box14"));
    EXPECT_EQ(pasted->at(30), QStringLiteral("maj"));

    // A single name that does not fit code page 1252 makes the whole paste fail, rather than
    // changing only some boxes.
    names.monthShort[11] = QStringLiteral("12\u6708");
    EXPECT_EQ(PastedLiterals(boxes, names), std::nullopt) << "one name outside the code page";
}

TEST(DisplayOptions, WhatTheSettingsFileCanHold) {
    // The strings are read as UTF-8. The empty string and a control character both count as
    // fitting.
    for (const char* fits : {"", "Montag", "M\xC3\xA4rz", "janv.", "\xE2\x82\xAC", "\x01"})
        EXPECT_TRUE(FitsCp1252(QString::fromUtf8(fits))) << fits;
    for (const char* lacks : {"\xE6\x97\xA5", "\xD0\xBF\xD0\xBD", "\xC4\x8D"})
        EXPECT_FALSE(FitsCp1252(QString::fromUtf8(lacks))) << lacks;
}

} // namespace
} // namespace zentavo::test
