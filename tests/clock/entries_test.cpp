// What the nine rows show, worked out without widgets.
#include "clock/entries.h"
#include "core/numbers.h"
#include "core/tables.h"
#include "support/main_fixture.h"

#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

struct RowCase {
    int entry;
    const char* place;
    const char* time;
    bool dst;
    const char* flag;
};

// The fixture's clock reads 12:30 GMT on Tuesday 1 July 2025, as row 2 shows, so each row is GMT
// plus its offset plus any daylight hour: Copenhagen 12:30 + 1 + 1 = 14:30, New York 12:30 − 5 + 1
// = 8:30, Sydney 12:30 + 10 = 22:30 with no daylight time in its winter, Nepal 12:30 + 5:45 =
// 18:15.
TEST(ComputeEntries, NinePlacesOnASummerAfternoon) {
    MainFixture f;
    f.LoadWithEntries(kNinePlaces);
    EntryRows rows;
    ComputeEntries(f.program, rows);

    const RowCase cases[] = {
        {1, "Copenhagen (GMT+1) \u00AE", "14.30.00 on Tuesday 1. July 2025", true, "dk.png"},
        {2, "GMT (UTC)", "12.30.00 on Tuesday 1. July 2025", false, ""},
        {3, "Australia, Sydney (GMT+10) \u00AE", "22.30.00 on Tuesday 1. July 2025", false,
         "au.png"},
        {4, "United States, New York (GMT-5) \u00AE", "8.30.00 on Tuesday 1. July 2025", true,
         "us.png"},
        {5, "India (GMT+5.5)", "18.00.00 on Tuesday 1. July 2025", false, "in.png"},
        {6, "Nepal (GMT+5.75)", "18.15.00 on Tuesday 1. July 2025", false, "np.png"},
        {7, "Berlin (GMT+1) \u00AE", "14.30.00 on Tuesday 1. July 2025", true, "de.png"},
        {8, "Norway (GMT+1) \u00AE", "14.30.00 on Tuesday 1. July 2025", true, ""},
        {9, "Japan (GMT+9)", "21.30.00 on Tuesday 1. July 2025", false, "jp.png"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.entry);
        // Entries are numbered from 1 and rows from 0, so entry n is row n − 1.
        const EntryRow& row = rows[static_cast<size_t>(c.entry - 1)];
        EXPECT_EQ(row.place, QString::fromUtf8(c.place));
        EXPECT_EQ(row.time, QString::fromUtf8(c.time));
        EXPECT_EQ(row.dst, c.dst);
        EXPECT_EQ(row.flagFile, QString::fromUtf8(c.flag));
    }
    // The stored entry keeps dst as a number, compared with 1.0 here, beside the row's yes/no
    // flag.
    EXPECT_EQ(f.program.entry(4).dst, 1.0);
    // The GMT entry's local time equals the GMT instant itself.
    EXPECT_EQ(f.program.entry(2).time, MakeLocal(2025, 7, 1, 12, 30, 0));
}

TEST(ComputeEntries, EveryRowRunsOnTheComputersUtcWhateverItsOwnZone) {
    MainFixture f;
    f.LoadWithEntries(kNinePlaces);
    EntryRows rows;
    // A computer set to UTC, its own zone not Copenhagen: its wall clock reads GMT.
    f.clock.Set(MakeLocal(2025, 7, 1, 12, 30, 0), MakeGmt(2025, 7, 1, 12, 30, 0));
    ComputeEntries(f.program, rows);
    // Copenhagen still reads 14.30 though the computer's own wall clock says 12:30, so the rows
    // are built from GMT and the tables alone.
    EXPECT_EQ(rows[0].time, QStringLiteral("14.30.00 on Tuesday 1. July 2025"));
    EXPECT_EQ(rows[1].time, QStringLiteral("12.30.00 on Tuesday 1. July 2025"));
    EXPECT_EQ(rows[2].time, QStringLiteral("22.30.00 on Tuesday 1. July 2025"));
    EXPECT_EQ(rows[3].time, QStringLiteral("8.30.00 on Tuesday 1. July 2025"));
    // Entry 1 stores Copenhagen's time too, not the computer's wall clock.
    EXPECT_EQ(f.program.entry(1).time, MakeLocal(2025, 7, 1, 14, 30, 0));

    // Two seconds after Copenhagen's clocks went back, read on a computer still in summer time
    // (its wall clock an hour ahead): row 1 is standard time, by GMT alone.
    f.clock.Set(MakeLocal(2025, 10, 26, 3, 0, 2), MakeGmt(2025, 10, 26, 1, 0, 2));
    // 01:00:02 GMT is two seconds after Copenhagen left daylight time, so Copenhagen is GMT + 1,
    // which gives 2.00.02 and not the wall clock's 3.00.02.
    ComputeEntries(f.program, rows);
    EXPECT_EQ(rows[0].time, QStringLiteral("2.00.02 on Sunday 26. October 2025"));
    EXPECT_FALSE(rows[0].dst);
    // The stored entry's daylight amount drops to 0 along with the row's flag.
    EXPECT_EQ(f.program.entry(1).dst, 0);
    EXPECT_EQ(rows[1].time, QStringLiteral("1.00.02 on Sunday 26. October 2025"));
}

TEST(ComputeEntries, WithoutOwnPlaceTheOtherRowsRunOnUtc) {
    MainFixture f;
    f.LoadWithEntries({"", "", "Japan", "", "", "", "", "", ""});
    EntryRows rows;
    // Only entry 3 has a place, so there is no own place to work from.
    ComputeEntries(f.program, rows);

    EXPECT_EQ(rows[0].place, QString());
    EXPECT_EQ(rows[0].time, QString());
    EXPECT_EQ(rows[1].time, QString()) << "GMT shows no time until entry 1 has a place";
    // Japan still runs: 12:30 GMT + 9 = 21.30.
    EXPECT_EQ(rows[2].time, QStringLiteral("21.30.00 on Tuesday 1. July 2025"));
    const Entry& own = f.program.entry(1);
    // An empty entry 1 is set to no offset, no daylight time and the no-daylight date at both
    // ends.
    EXPECT_EQ(own.offset, 0);
    EXPECT_EQ(own.dst, 0);
    EXPECT_EQ(own.dstStart, f.program.noDstDate);
    EXPECT_EQ(own.dstEnd, f.program.noDstDate);

    // The next second, the row moves on.
    f.clock.Set(MakeLocal(2025, 7, 1, 14, 30, 1), MakeGmt(2025, 7, 1, 12, 30, 1));
    ComputeEntries(f.program, rows);
    // Each call reads the clock again, so the row follows the fixture's clock second by second.
    EXPECT_EQ(rows[2].time, QStringLiteral("21.30.01 on Tuesday 1. July 2025"));
}

TEST(ComputeEntries, UnknownPlaceKeepsItsNameAndAsksForAChoice) {
    MainFixture f;
    f.LoadWithEntries({"Copenhagen", "", "Atlantis", "", "", "", "", "", ""});
    EntryRows rows;
    // Atlantis is not in the line table, while Copenhagen gives entry 1 a place.
    ComputeEntries(f.program, rows);
    EXPECT_EQ(rows[2].place, QStringLiteral("Atlantis"));
    EXPECT_EQ(rows[2].time, QStringLiteral("***  Unknown entry, please reselect  ***"));
    // An unknown place has no line, so it shows no daylight flag either.
    EXPECT_FALSE(rows[2].hasLine);
    EXPECT_FALSE(rows[2].dst);
    // An empty entry gives an empty row, with no name and no time.
    EXPECT_EQ(rows[3].place, QString());
    EXPECT_EQ(rows[3].time, QString());
}

TEST(ComputeEntries, StateFlagChoosesTheRegionPicture) {
    MainFixture f;
    f.LoadWithEntries({"Copenhagen", "", "Australia, New South Wales", "", "", "", "", "", ""});
    EntryRows rows;
    ComputeEntries(f.program, rows);
    // By default the row shows the country's flag picture.
    EXPECT_EQ(rows[2].flagFile, QStringLiteral("au.png"));
    f.program.settings.showStateFlag = true;
    ComputeEntries(f.program, rows);
    // With showStateFlag on, the same line shows its region's picture instead.
    EXPECT_EQ(rows[2].flagFile, QStringLiteral("nsw.png"));
}

// A label goes before the place in the row's text, now and when travelling; the text is
// rebuilt when the label changes, and a new place drops it.
TEST(EntryLabels, RowReadsLabelThenPlace) {
    MainFixture f;
    f.LoadWithEntries({"Copenhagen", "", "Australia, Sydney", "Atlantis", "", "", "", "", ""});
    // Spaces around the label are dropped: "  Mum " is stored and shown as "Mum".
    ASSERT_TRUE(SetEntryLabel(f.program, 3, QStringLiteral("  Mum ")));
    ASSERT_TRUE(SetEntryLabel(f.program, 4, QStringLiteral("Lost")));
    EntryRows rows;
    ComputeEntries(f.program, rows);
    // The label and the row's full place text, offset and mark included, are joined by a dash.
    const QString mum = QStringLiteral("Mum \u2014 Australia, Sydney (GMT+10) \u00AE");
    EXPECT_EQ(rows[2].place, mum);
    // An unknown place still takes its label, followed by the bare name with no offset.
    EXPECT_EQ(rows[3].place, QStringLiteral("Lost \u2014 Atlantis"));
    EXPECT_EQ(rows[0].place, QStringLiteral("Copenhagen (GMT+1) \u00AE"));
    // EntryDisplayName gives the same text as the row, and it is empty for an entry with no place.
    EXPECT_EQ(EntryDisplayName(f.program, 3), mum);
    EXPECT_EQ(EntryDisplayName(f.program, 2), QStringLiteral("GMT (UTC)"));
    EXPECT_EQ(EntryDisplayName(f.program, 5), QString());

    EntryRows travelled;
    // Time travel to 1 December keeps the labelled text, because the place text does not depend on
    // the instant.
    ComputeEntriesAt(f.program, MakeGmt(2025, 12, 1, 0, 0, 0), travelled);
    EXPECT_EQ(travelled[2].place, mum);

    ASSERT_TRUE(SetEntryLabel(f.program, 3, QStringLiteral("Office")));
    // A new label rebuilds the row's text on the next computation.
    ComputeEntries(f.program, rows);
    EXPECT_EQ(rows[2].place, QStringLiteral("Office \u2014 Australia, Sydney (GMT+10) \u00AE"));
    ASSERT_TRUE(SetEntryLabel(f.program, 3, QString()));
    // An empty label removes the label and the dash.
    ComputeEntries(f.program, rows);
    EXPECT_EQ(rows[2].place, QStringLiteral("Australia, Sydney (GMT+10) \u00AE"));

    ASSERT_TRUE(SetEntryLabel(f.program, 3, QStringLiteral("Mum")));
    f.program.selectedLine = FindLineByName(f.program.lineTable, u"India");
    // Choosing another place for entry 3 clears its label, so "Mum" does not follow the entry to
    // India.
    EXPECT_TRUE(ApplySelectedLine(f.program, 3));
    EXPECT_EQ(f.program.entry(3).label, QString());
}

// Labels are kept by TIMEZONE.INI, a Windows-1252 file, under the rule of favorite names.
TEST(EntryLabels, RefusedLabelsChangeNothing) {
    MainFixture f;
    f.LoadWithEntries(kNinePlaces);
    // An é and a € fit in Windows-1252, so this label is kept.
    ASSERT_TRUE(SetEntryLabel(f.program, 3, QStringLiteral("Caf\u00e9 \u20ac")));
    const struct {
        int entry;
        const char* label;
    } refused[] = {{2, "GMT"}, {3, "\u65e5\u672c"}, {3, "two\nlines"}, {3, "tab\there"}, {0, "x"}};
    // Each refused case must leave every label as it was: entry 2 is the GMT row, the characters
    // in the second case cannot be held in Windows-1252, a newline or a tab would break the file's
    // line, and 0 is not an entry number.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(SetEntryLabel(f.program, c.entry, QString::fromUtf8(c.label)));
    }
    EXPECT_EQ(f.program.entry(3).label, QStringLiteral("Caf\u00e9 \u20ac"));
    EXPECT_EQ(f.program.entry(2).label, QString());
}

TEST(EntryReplace, TitleNamesTheEntry) {
    MainFixture f;
    f.LoadWithEntries(kNinePlaces);
    // The title quotes the entry's number and the name it holds now.
    EXPECT_EQ(SelectZoneTitle(f.program, 3),
              QStringLiteral("Select City instead of '3 Australia, Sydney'"));
    EXPECT_EQ(SelectZoneTitle(f.program, 1),
              QStringLiteral("Select City instead of '1 Copenhagen'"));
}

TEST(EntryReplace, AppliesTheChosenLine) {
    MainFixture f;
    f.LoadWithEntries(kNinePlaces);
    const int sydney = f.program.entry(3).line;
    const int india = FindLineByName(f.program.lineTable, u"India");
    ASSERT_NE(india, 0);

    struct Case {
        const char* what;
        int selected;
        bool changed;
        const char* name;
        double offset;
    };
    const Case cases[] = {
        {"cancelled", -1, false, "Australia, Sydney", 10},
        {"the same place", sydney, false, "Australia, Sydney", 10},
        {"another place", india, true, "India", 5.5},
        {"emptied", 0, true, "", 0},
    };
    // Each case starts again from a plain Sydney entry, so a change made by one case does not
    // carry into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entry& sydneyEntry = f.program.entry(3);
        sydneyEntry = Entry{};
        sydneyEntry.name = QStringLiteral("Australia, Sydney");
        sydneyEntry.line = sydney;
        sydneyEntry.offset = 10;
        // A selection of −1 is a cancelled choice, 0 empties the entry, and any other value is a
        // line number.
        f.program.selectedLine = c.selected;
        // Choosing the line the entry already has counts as no change.
        EXPECT_EQ(ApplySelectedLine(f.program, 3), c.changed);
        EXPECT_EQ(f.program.entry(3).name, QString::fromUtf8(c.name));
        EXPECT_EQ(f.program.entry(3).offset, c.offset);
        // A cancelled choice keeps the old line, and every other choice takes the selected line, 0
        // included.
        EXPECT_EQ(f.program.entry(3).line, c.selected == -1 ? sydney : c.selected);
    }
}

// Time travel across Denmark's autumn change: a quarter of an hour before it the Danish
// rows show 2.45 in daylight time, at it 2.00 in standard time; entry 1 follows its rules
// even when the computer's zone says otherwise, and the remembered present stays.
TEST(ComputeEntriesAt, AcrossTheAutumnChange) {
    MainFixture f;
    f.LoadWithEntries(kNinePlaces);
    // The computer's zone is set to report no daylight time, so a result that follows the tables
    // shows that the zone was not asked.
    f.zone.dst = false;
    EntryRows present;
    ComputeEntries(f.program, present);
    // The present values of entry 1, which travelling must not overwrite.
    const LocalTime ownBefore = f.program.entry(1).time;

    struct Case {
        GmtTime instant;
        int entry;
        const char* time;
        bool dst;
    };
    // At 00:45 GMT Denmark is still on GMT + 2, so 2.45 in daylight time, and New York on GMT − 4
    // gives 20.45 the day before. At 01:00 GMT Denmark falls back to GMT + 1, so 2.00 in standard
    // time, New York reads 21.00 still in daylight time, and Nepal reads 1:00 + 5:45 = 6.45.
    const Case cases[] = {
        {MakeGmt(2027, 10, 31, 0, 45), 1, "2.45.00 on Sunday 31. October 2027", true},
        {MakeGmt(2027, 10, 31, 0, 45), 2, "0.45.00 on Sunday 31. October 2027", false},
        {MakeGmt(2027, 10, 31, 0, 45), 7, "2.45.00 on Sunday 31. October 2027", true},
        {MakeGmt(2027, 10, 31, 0, 45), 4, "20.45.00 on Saturday 30. October 2027", true},
        {MakeGmt(2027, 10, 31, 1, 0), 1, "2.00.00 on Sunday 31. October 2027", false},
        {MakeGmt(2027, 10, 31, 1, 0), 7, "2.00.00 on Sunday 31. October 2027", false},
        {MakeGmt(2027, 10, 31, 1, 0), 8, "2.00.00 on Sunday 31. October 2027", false},
        {MakeGmt(2027, 10, 31, 1, 0), 4, "21.00.00 on Saturday 30. October 2027", true},
        {MakeGmt(2027, 10, 31, 1, 0), 6, "6.45.00 on Sunday 31. October 2027", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.time));
        EntryRows rows;
        ComputeEntriesAt(f.program, c.instant, rows);
        const EntryRow& row = rows[static_cast<size_t>(c.entry - 1)];
        EXPECT_EQ(row.time, QString::fromUtf8(c.time));
        EXPECT_EQ(row.dst, c.dst);
        // A travelled row keeps the place text of the present row.
        EXPECT_EQ(row.place, present[static_cast<size_t>(c.entry - 1)].place);
    }
    EXPECT_EQ(f.program.entry(1).time, ownBefore);
    EXPECT_EQ(f.messages.informed, QStringList()) << "the computer's zone is never asked";
}

TEST(TravelTexts, OffsetAndGmt) {
    using namespace std::chrono;
    const GmtTime present = MakeGmt(2027, 3, 1, 12, 30);
    // Up to 60 days an offset is told in days, hours and minutes, and past 60 days as calendar
    // steps from the present: from 1 March 2027, 61 days reach 1 May, which is exactly 2 months.
    // 26 February 2006 is 21 years back to 26 February 2027 plus the 3 days of February's end. 29
    // February 2028 is 11 months to 1 February plus 28 days.
    const std::pair<minutes, const char*> cases[] = {
        {minutes{0}, "Now"},
        {minutes{15}, "+15 min from now"},
        {minutes{-15}, "-15 min from now"},
        {hours{2} + minutes{45}, "+2 h 45 min from now"},
        {-days{1}, "-1 day from now"},
        {days{3} + hours{1}, "+3 days 1 h from now"},
        {days{60}, "+60 days from now"},
        // Beyond 60 days: calendar years, months and days.
        {days{61}, "0 years 2 months 0 days from now"},                            // 1 May 2027
        {-days{7668} - hours{22} - minutes{30}, "20 years 11 months 26 days ago"}, // 2 Mar 2006
        {duration_cast<minutes>(MakeGmt(2006, 2, 26, 12, 30) - present),
         "21 years 0 months 3 days ago"},
        {duration_cast<minutes>(MakeGmt(2028, 2, 29, 12, 30) - present),
         "0 years 11 months 28 days from now"},
        {duration_cast<minutes>(MakeGmt(2028, 3, 1, 12, 30) - present),
         "1 year 0 months 0 days from now"},
    };
    for (const auto& [offset, text] : cases)
        EXPECT_EQ(TravelOffsetText(offset, present), QString::fromLatin1(text)) << offset.count();
    // A GMT instant is shown as GMT followed by year-month-day and the time to the second.
    EXPECT_EQ(TravelGmtText(MakeGmt(2027, 10, 31, 1, 0, 7)),
              QStringLiteral("GMT 2027-10-31 01:00:07"));
}

} // namespace
} // namespace zentavo::test
