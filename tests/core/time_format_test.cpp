/*
 * Tests that a time format string is split into items and rendered by FormatTime from the
 * settings, a local time and the zone offset and daylight values. They also cover the zone offset
 * texts and abbreviations, and the adding and removing of AM/PM markers in a format string. Render
 * runs parsing and formatting together, so each row checks both steps.
 */
#include "core/program.h"
#include "core/time_format.h"
#include "support/test_program.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace zentavo;

namespace {

// All Settings fields except the 12-hour flag keep their defaults, and offset and daylight default
// to zero.
QString Render(const QString& format, LocalTime time, bool ampm = false, double offset = 0,
               double dst = 0) {
    Settings s;
    s.useAmPm = ampm;
    return FormatTime(ParseTimeFormat(format), s, time, offset, dst);
}

TEST(ParseTimeFormat, TheDefaultFormatGivesThirteenItems) {
    // The blanks and words between tokens form single literal items, so " on " is one item and the
    // list has thirteen.
    const FormatTokens items = ParseTimeFormat(u"h.mm.ss on WWWW D. MMMM YYYY");
    QStringList texts;
    for (const FormatItem& i : items)
        texts.append(i.text);
    EXPECT_EQ(texts, (QStringList{"h", ".", "mm", ".", "ss", " on ", "WWWW", " ", "D", ". ", "MMMM",
                                  " ", "YYYY"}));
    EXPECT_EQ(items[0].kind, FormatToken::h);
    EXPECT_EQ(items[1].kind, FormatToken::Literal);
}

struct FormatCase {
    const char* format;
    LocalTime time;
    bool ampm;
    const char* expected;
};

TEST(FormatTime, RendersEveryToken) {
    const LocalTime sunday = MakeLocal(2005, 3, 27, 2, 5, 9);
    // With the 12-hour flag, hour 0 renders as 12 and hour 23 as 11. The quoted 'hh' stays
    // literal, and '' is an empty quote, so "h''h" gives "22". Letters that form no token are kept
    // as they are.
    const FormatCase cases[] = {
        {"h.mm.ss on WWWW D. MMMM YYYY", sunday, false, "2.05.09 on Sunday 27. March 2005"},
        {"h.mm.ss AM/PM on WWWW D. MMMM YYYY", MakeLocal(2005, 3, 27, 14, 5, 9), true,
         "2.05.09 PM on Sunday 27. March 2005"},
        {"YY-MM-DD WWW MMM m:s", MakeLocal(2005, 1, 2, 3, 4, 5), false, "05-01-02 Sun Jan 4:5"},
        {"hh", MakeLocal(2005, 1, 2, 0, 0), false, "00"},
        {"hh", MakeLocal(2005, 1, 2, 0, 0), true, "12"},
        {"h am/pm", MakeLocal(2005, 1, 2, 12, 30), true, "12 pm"},
        {"h a/p", MakeLocal(2005, 1, 2, 23, 30), true, "11 p"},
        {"h a/p", MakeLocal(2005, 1, 2, 0, 30), true, "12 a"},
        // Without the 12-hour clock a marker renders nothing and its blanks stay.
        {"ss AM/PM x", sunday, false, "09  x"},
        {"'hh' h''h", sunday, false, "hh 22"},
        {"Zone: 'quoted", sunday, false, "Zone: quoted"},
        {"it's h o'clock", sunday, false, "its h oclock"},
        {"M W Y d H S", sunday, false, "M W Y d H S"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Render(c.format, c.time, c.ampm), QString::fromUtf8(c.expected)) << c.format;
}

TEST(FormatTime, NamesFollowTheSettingsAndZoneTokens) {
    Settings s;
    // Index 6 names this Sunday and index 2 names March, so these rows index weekdays from Monday
    // and months from January at zero.
    s.weekdayLong[6] = "Søndag";
    s.monthLong[2] = "Marts";
    const LocalTime t = MakeLocal(2005, 3, 27, 2, 5, 9);
    EXPECT_EQ(FormatTime(ParseTimeFormat(u"WWWW D. MMMM"), s, t, 0, 0), u"Søndag 27. Marts");
    EXPECT_EQ(FormatTime(ParseTimeFormat(u"TZO TZA"), s, t, 1, 1), "+0200 CEST");
    // An offset with no known abbreviation renders empty and leaves the blank before it.
    EXPECT_EQ(FormatTime(ParseTimeFormat(u"TZO TZA"), s, t, 5.5, 0), "+0530 ");
}

TEST(TimeZoneTexts, OffsetsAndAbbreviations) {
    // Offset and daylight add up, and a fractional hour becomes minutes, as 5.75 gives +0545. A
    // sum of -1 and 1 still keeps the minus sign.
    EXPECT_EQ(TimeZoneOffsetText(1, 1), "+0200");
    EXPECT_EQ(TimeZoneOffsetText(-5, 0), "-0500");
    EXPECT_EQ(TimeZoneOffsetText(5.75, 0), "+0545");
    EXPECT_EQ(TimeZoneOffsetText(-3.5, 0), "-0330");
    EXPECT_EQ(TimeZoneOffsetText(-1, 1), "-0000");
    EXPECT_EQ(TimeZoneOffsetText(0, 0), "+0000");
    EXPECT_EQ(TimeZoneAbbreviation(-8, 1), "PDT");
    EXPECT_EQ(TimeZoneAbbreviation(9.5, 0), "ACST");
    EXPECT_EQ(TimeZoneAbbreviation(5.5, 0), "");
}

TEST(AmPmMarker, AddAndRemove) {
    const QString def = "h.mm.ss on WWWW D. MMMM YYYY";
    // The marker goes right after the last time token, with a blank only where the format has
    // none. A format without time tokens gets it in front, and a marker already present is not
    // added again.
    EXPECT_EQ(AddAmPmMarker(def, "AM/PM"), "h.mm.ss AM/PM on WWWW D. MMMM YYYY");
    EXPECT_EQ(AddAmPmMarker("hh:mm", "a/p"), "hh:mma/p");
    EXPECT_EQ(AddAmPmMarker("hh:m ", "am/pm"), "hh:m am/pm");
    EXPECT_EQ(AddAmPmMarker("D MMMM", "AM/PM"), " AM/PMD MMMM");
    EXPECT_EQ(AddAmPmMarker("h AM/PM", "AM/PM"), "h AM/PM");
    EXPECT_EQ(RemoveAmPmMarker("h.mm.ss AM/PM on WWWW D. MMMM YYYY", "AM/PM"), def);
    EXPECT_EQ(RemoveAmPmMarker("hh:mma/p", "a/p"), "hh:mm");
    // The result is the last marker found in the format, or the given type when the format has
    // none.
    EXPECT_EQ(SetLastAmPmType(u"h a/p am/pm", "AM/PM"), "am/pm");
    EXPECT_EQ(SetLastAmPmType(u"h", "a/p"), "a/p");
}

} // namespace
