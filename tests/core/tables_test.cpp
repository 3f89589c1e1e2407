/*
 * Tests the loading of the place tables. LoadTables reads TIMEZONE.INF zones and CITY.INF cities
 * into one LineTable sorted by name, links each program entry to a line by its name, and reports
 * bad or missing input through the TestProgram's collected messages. Out-of-order files are
 * re-sorted on disk and read again, unless the program's tables are read-only. LoadFlagTable reads
 * FLAG.INF, and a later LoadTables gives each line its flag row, so flags must be loaded before
 * the load that should link them. SortTextFile is also checked on its own.
 */
#include "core/local_time.h"
#include "core/program.h"
#include "core/tables.h"
#include "history/rule_time.h"
#include "support/file_size_limit.h"
#include "support/test_program.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zentavo;
using namespace zentavo::test;

namespace {

// Zone lines in the fixed columns the loader reads; their first 62 characters, through the code,
// reappear in each city line built from them.
const QString kDenmark = ZoneLine("+1", "LastSunMar 2.00", "LastSunOct 3.00", "DNK", "Denmark");
const QString kNsw =
    ZoneLine("+10", "FirstSunOct 2.00", "FirstSunApr 3.00", "AUS", "Australia, New South Wales");

// Lists the lines in table order with a * after each city, so one comparison checks both the order
// and which lines are cities.
QStringList Names(const LineTable& table) {
    QStringList names;
    for (const Line& l : table.lines)
        names.append(l.Name().toString() + (l.isCity ? "*" : ""));
    return names;
}

TEST(LoadTables, BuildsTheSortedCitySide) {
    TestProgram t;
    // The stray city before any header and the blank line give no line; the city called Denmark is
    // kept beside the zone of that name.
    t.Write("TIMEZONE.INF", {kNsw, kDenmark});
    t.Write("CITY.INF", {"Stray city above every header", "@ Australia, New South Wales", "Sydney",
                         "", "@ Denmark", "Copenhagen", "Denmark"});
    t.program.entry(1).name = "Copenhagen";
    t.program.entry(3).name = "Nowhere";
    ASSERT_TRUE(LoadTables(t.program));
    EXPECT_TRUE(t.messages.informed.isEmpty());
    const LineTable& table = t.program.lineTable;
    // A city named like a zone is kept, after the zone read before it.
    EXPECT_EQ(Names(table), (QStringList{"Australia, New South Wales", "Australia, Sydney*",
                                         "Copenhagen*", "Denmark", "Denmark*"}));
    // ZoneCount counts only the two zones; lines are indexed from 1, so table[2] is the second
    // line, Sydney.
    EXPECT_EQ(table.ZoneCount(), 2);
    // A city's line is its zone's text through the code followed by the city's full name; Sydney
    // under Australia, New South Wales takes the Australia prefix, while Copenhagen under Denmark
    // stays bare.
    EXPECT_EQ(table[2].Text(), kNsw.left(62) + " Australia, Sydney");
    EXPECT_EQ(table[3].Text(), kDenmark.left(62) + " Copenhagen");
    EXPECT_EQ(table[4].Text(), kDenmark);
    EXPECT_EQ(table[2].DisplayName(), u"Australia, Sydney (GMT+10) \u00AE");
    EXPECT_EQ(table[4].DisplayName(), u"Denmark (GMT+1) \u00AE");
    // Entry 1 is linked to Copenhagen's line and takes its zone's offset; entry 3 names no known
    // place, so its line is 0, which means none.
    EXPECT_EQ(t.program.entry(1).line, 3);
    EXPECT_DOUBLE_EQ(t.program.entry(1).offset, 1);
    EXPECT_EQ(t.program.entry(3).line, 0);

    // Lookup is by the exact full name: the empty name, another case or a city without its country
    // prefix all give 0.
    EXPECT_EQ(FindLineByName(table, u"Denmark"), 4);
    EXPECT_EQ(FindLineByName(table, u"Australia, Sydney"), 2);
    EXPECT_EQ(FindLineByName(table, u""), 0);
    EXPECT_EQ(FindLineByName(table, u"denmark"), 0);
    EXPECT_EQ(FindLineByName(table, u"Sydney"), 0);

    // Reloaded tables that lack an entry's place leave the entry without a line. A copy of
    // the old table keeps its texts.
    const LineTable before = table;
    // TIMEZONE.INF still holds New South Wales, but no header in the new CITY.INF names it, so the
    // reload has no line for it.
    t.Write("CITY.INF", {"@ Denmark", "Aarhus"});
    // A stale line on an entry whose name is not found is reset to 0 by the reload.
    t.program.entry(3).line = 2;
    ASSERT_TRUE(LoadTables(t.program));
    EXPECT_EQ(Names(t.program.lineTable), (QStringList{"Aarhus*", "Denmark"}));
    EXPECT_EQ(Names(before), (QStringList{"Australia, New South Wales", "Australia, Sydney*",
                                          "Copenhagen*", "Denmark", "Denmark*"}));
    EXPECT_EQ(before[3].DisplayName(), u"Copenhagen (GMT+1) \u00AE");
    EXPECT_EQ(t.program.entry(1).line, 0);
    // An entry that loses its line keeps its name.
    EXPECT_EQ(t.program.entry(1).name, "Copenhagen");
    EXPECT_EQ(t.program.entry(3).line, 0);
}

struct BadLine {
    QString line;
    QString message;
};

TEST(LoadTables, PlacesSortAndAreFoundInTheCodePageOrder) {
    TestProgram t;
    t.Write("TIMEZONE.INF", {kDenmark});
    t.Write("CITY.INF", {"@ Denmark", "Czechia, \u00DAst\u00ED", "Czechia, \u0160umperk"});
    ASSERT_TRUE(LoadTables(t.program));
    const LineTable& table = t.program.lineTable;
    // The order is the code page's, not that of code points, where U+00DA would come before
    // U+0160; the lookup follows the same order.
    EXPECT_EQ(Names(table),
              (QStringList{"Czechia, \u0160umperk*", "Czechia, \u00DAst\u00ED*", "Denmark"}));
    EXPECT_EQ(FindLineByName(table, u"Czechia, \u0160umperk"), 1);
    EXPECT_EQ(FindLineByName(table, u"Czechia, \u00DAst\u00ED"), 2);
}

TEST(LoadTables, ALineThatFailsItsCheckEndsTheLoad) {
    const QString start = "Start date for Saving was incorrect : ";
    // The bad line's own message comes first, quoting the text from where the check failed, padded
    // out; the second gives the line number and the trimmed line, joined with carriage returns.
    const BadLine cases[] = {
        {ZoneLine("+x", "", "", "AAA", "A"),
         "Hour offset for this country was not numeric : +x     "},
        {ZoneLine("14.25", "", "", "AAA", "A"),
         "Hour offset for this country was not in range -14 to 14, it was : 14.25  "},
        {ZoneLine("+1", "FirstXyzApr 2.00", "LastSunOct 3.00", "AAA", "A"),
         start + QString("XyzApr 2.00").leftJustified(20)},
        {ZoneLine("+1", "LastSunMar 2.00", "12Xyz 3.00", "AAA", "A"),
         "End date for Saving was incorrect : " + QString("Xyz 3.00").leftJustified(23)},
        {ZoneLine("+1", "", "", "AAA", "   "),
         "There was no name for this country after character 64"},
        {"+1", "There was no name for this country after character 64"},
    };
    for (const BadLine& c : cases) {
        TestProgram t;
        t.Write("TIMEZONE.INF", {ZoneLine("-14", "", "", "AAA", "0 First"), c.line});
        t.Write("CITY.INF", {});
        EXPECT_FALSE(LoadTables(t.program)) << c.line.toStdString();
        ASSERT_EQ(t.messages.informed.size(), 2) << c.line.toStdString();
        EXPECT_EQ(t.messages.informed[0], c.message);
        EXPECT_EQ(t.messages.informed[1], "There was an error in line 2\r" + c.line.trimmed() +
                                              "\r program was terminated.");
    }
}

TEST(LoadTables, AcceptsTheEdgesOfTheCheck) {
    TestProgram t;
    // Offsets of exactly -14 and +14 pass, two zones may share a name, and a start rule that is no
    // rule passes when the end rule is empty.
    t.Write("TIMEZONE.INF",
            {ZoneLine("-14", "", "", "AAA", "A"), ZoneLine("+14", "Anything goes", "", "AAA", "A"),
             ZoneLine("+1", "", "", "AAA", "B")});
    t.Write("CITY.INF", {"@ A", "@ B"});
    EXPECT_TRUE(LoadTables(t.program));
    EXPECT_TRUE(t.messages.informed.isEmpty());
}

TEST(LoadTables, AHeaderWithoutZoneIsSkippedWithItsCities) {
    TestProgram t;
    t.Write("TIMEZONE.INF", {kDenmark});
    // Only the Atlantis block goes, Poseidonia with it; the load goes on and succeeds with
    // Denmark.
    t.Write("CITY.INF", {"@ Atlantis", "Poseidonia", "@ Denmark", "Copenhagen"});
    ASSERT_TRUE(LoadTables(t.program));
    EXPECT_EQ(t.messages.informed,
              QStringList{"The time zone 'Atlantis' from CITY.INF was not found in TIMEZONE.INF. "
                          "The time zone and it\u00B4s cities will be skipped."});
    EXPECT_EQ(Names(t.program.lineTable), (QStringList{"Copenhagen*", "Denmark"}));
}

TEST(LoadTables, MissingHeaderZonesAreToldInOneBox) {
    // An empty (or foreign) TIMEZONE.INF misses every header zone of CITY.INF.
    TestProgram t;
    t.Write("TIMEZONE.INF", {});
    t.Write("CITY.INF", {"@ Atlantis", "Poseidonia", "@ Denmark", "Copenhagen", "@ Mu", "Lemuria"});
    ASSERT_TRUE(LoadTables(t.program));
    // Only the first missing zone is named; the other two are counted in a second part after a
    // carriage return, and nothing is loaded.
    EXPECT_EQ(t.messages.informed,
              QStringList{"The time zone 'Atlantis' from CITY.INF was not found in TIMEZONE.INF. "
                          "The time zone and it\u00B4s cities will be skipped.\r"
                          "\u2026 and 2 more zones are missing from TIMEZONE.INF."});
    EXPECT_EQ(t.program.lineTable.CityCount(), 0);
}

TEST(LoadTables, BlankCityLinesAreSkipped) {
    TestProgram t;
    t.Write("TIMEZONE.INF", {kDenmark});
    // Lines of only blanks or tabs are skipped without a message.
    t.Write("CITY.INF", {"@ Denmark", "   ", "\t", "", "Copenhagen"});
    ASSERT_TRUE(LoadTables(t.program));
    EXPECT_TRUE(t.messages.informed.isEmpty());
    EXPECT_EQ(Names(t.program.lineTable), (QStringList{"Copenhagen*", "Denmark"}));
}

TEST(LoadTables, ASecondSortingErrorEndsTheProgram) {
    // The re-sort cannot write its files (a folder that cannot be written), so the tables
    // are still out of order when they are read again.
    TestProgram t;
    // Guinea-Bissau before Guinea is out of order, since a name sorts after its own prefix.
    const QStringList zones{ZoneLine("+0", "", "", "GNB", "Guinea-Bissau"),
                            ZoneLine("+0", "", "", "GIN", "Guinea")};
    t.Write("TIMEZONE.INF", zones);
    t.Write("CITY.INF", {"@ Guinea", "Conakry"});
    t.Write("FLAG.INF", {"12GIN Guinea:gn.png"});
    bool loaded = true;
    {
        // The limit lasts only for this block, so the checks below run without it.
        FileSizeLimit limit(16);
        ASSERT_TRUE(limit.active());
        loaded = LoadTables(t.program);
    }
    EXPECT_FALSE(loaded);
    ASSERT_EQ(t.messages.informed.size(), 2);
    EXPECT_TRUE(t.messages.informed[0].startsWith("There was a sorting error in the TIMEZONE.INF"));
    EXPECT_EQ(t.messages.informed[1], "Unexpected sorting error, the program terminates");
    // A failed re-sort leaves TIMEZONE.INF as it was.
    EXPECT_EQ(t.Read("TIMEZONE.INF"), zones);
}

TEST(LoadTables, ASortingErrorResortsTheFilesWholeAndLoadsAgain) {
    TestProgram t;
    const QString bissau = ZoneLine("+0", "", "", "GNB", "Guinea-Bissau");
    const QString guinea = ZoneLine("+0", "", "", "GIN", "Guinea");
    t.Write("TIMEZONE.INF", {bissau, guinea});
    t.Write("CITY.INF", {"@ Guinea-Bissau", "Bissau", "@ Guinea", "Kankan", "Conakry"});
    t.Write("FLAG.INF", {"12GNB Guinea-Bissau:gw.png", "12GIN Guinea:gn.png"});
    ASSERT_TRUE(LoadTables(t.program));
    // One message, and the load still succeeds on the re-sorted files.
    ASSERT_EQ(t.messages.informed.size(), 1);
    EXPECT_EQ(t.messages.informed[0],
              "There was a sorting error in the TIMEZONE.INF file, '" + guinea +
                  "' should be before '" + bissau +
                  "'. This could happen if the sorting order is different in your computer than "
                  "the authors computer. Click OK and the files will be sorted automatically.");
    EXPECT_EQ(t.Read("TIMEZONE.INF"), (QStringList{guinea, bissau}));
    // CITY.INF moves as whole header blocks in zone order, and the cities within a block are
    // sorted too, Conakry before Kankan; FLAG.INF follows the codes, GIN before GNB.
    EXPECT_EQ(t.Read("CITY.INF"),
              (QStringList{"@ Guinea", "Conakry", "Kankan", "@ Guinea-Bissau", "Bissau"}));
    EXPECT_EQ(t.Read("FLAG.INF"),
              (QStringList{"12GIN Guinea:gn.png", "12GNB Guinea-Bissau:gw.png"}));
    // Rewritten whole: no temporary file is left beside the tables.
    EXPECT_EQ(QDir(t.program.folder).entryList(QDir::Files).size(), 3);
    // The five lines are the two zones and the three cities.
    EXPECT_EQ(t.program.lineTable.CityCount(), 5);
}

TEST(LoadTables, ReadOnlyProgramsReportTheSortingErrorWithoutMending) {
    TestProgram t;
    t.program.tablesReadOnly = true;
    const QStringList zones{ZoneLine("+0", "", "", "GNB", "Guinea-Bissau"),
                            ZoneLine("+0", "", "", "GIN", "Guinea")};
    t.Write("TIMEZONE.INF", zones);
    t.Write("CITY.INF", {});
    // With read-only tables, the message lacks the sentence about sorting automatically, the load
    // fails and the file stays as written.
    EXPECT_FALSE(LoadTables(t.program));
    ASSERT_EQ(t.messages.informed.size(), 1);
    EXPECT_TRUE(t.messages.informed[0].endsWith("than the authors computer."));
    EXPECT_EQ(t.Read("TIMEZONE.INF"), zones);
}

TEST(LoadTables, MissingFilesAndLimits) {
    {
        TestProgram t;
        t.Write("CITY.INF", {});
        EXPECT_FALSE(LoadTables(t.program));
        // The fatal message gives the full path of the missing file.
        EXPECT_EQ(t.messages.informed, QStringList{"Fatal error trying to read the zones from " +
                                                   t.program.folder + "/TIMEZONE.INF"});
    }
    {
        TestProgram t;
        t.Write("TIMEZONE.INF", {kDenmark});
        EXPECT_FALSE(LoadTables(t.program));
        EXPECT_EQ(t.messages.informed, QStringList{"Fatal error trying to read the cities from " +
                                                   t.program.folder + "/CITY.INF"});
    }
    {
        TestProgram t;
        QStringList zones, cities{"@ Denmark"};
        // 1001 zone lines, one more than the 1000 the message names.
        for (int i = 0; i < 1001; ++i)
            zones.append(kDenmark);
        t.Write("TIMEZONE.INF", zones);
        t.Write("CITY.INF", cities);
        EXPECT_FALSE(LoadTables(t.program));
        ASSERT_EQ(t.messages.informed.size(), 1);
        EXPECT_TRUE(t.messages.informed[0].contains("TIMEZONE.INF"));
        EXPECT_TRUE(t.messages.informed[0].contains("1000"));
    }
    {
        TestProgram t;
        QStringList cities{"@ Denmark"};
        // Zero-padded numbers keep the 14000 names unique and already in order, so only the count
        // can fail.
        for (int i = 0; i < 14000; ++i)
            cities.append(QString("City %1").arg(i, 5, 10, QChar('0')));
        t.Write("TIMEZONE.INF", {kDenmark});
        t.Write("CITY.INF", cities);
        EXPECT_FALSE(LoadTables(t.program));
        // 14001 places: the message names the file and how many lines must go.
        EXPECT_EQ(t.messages.informed,
                  QStringList{"CITY.INF gives 14001 places, more than the 14000 the program can "
                              "hold. Remove at least 1 city lines from " +
                              t.program.PathOf("CITY.INF") + ". The program was terminated."});
    }
}

TEST(LoadTables, SurvivesAnyContent) {
    // Lines of any length, control characters and NUL bytes: a message or a load, never a crash.
    const QByteArray junk[] = {
        QByteArray("\0\0\0\r\n", 5),
        QByteArray(100000, 'x'),
        QByteArray("+1     LastSunMar                                                   \x01\x02"),
        QByteArray("+1     FirstSunAfter"),
        QByteArray("99999  01Jan 99999               01Jan -                   AAA Z"),
        QByteArray("+1     LastSunMar x              LastSunOct -              AAA Z\r\n"),
    };
    for (const QByteArray& bytes : junk) {
        TestProgram t;
        // Written as raw bytes, so NULs, lone carriage returns and control characters reach the
        // reader as they are.
        QFile zones(t.program.PathOf("TIMEZONE.INF"));
        ASSERT_TRUE(zones.open(QIODevice::WriteOnly));
        zones.write(bytes);
        zones.close();
        t.Write("CITY.INF", {"@ Z", "A"});
        // When a load succeeds, each line's time is computed too, so odd rules and offsets that
        // pass the check also reach ComputeLineTime.
        if (LoadTables(t.program)) {
            LineTime lt;
            for (int i = 1; i <= t.program.lineTable.CityCount(); ++i) {
                lt.line = i;
                lt.gmt = MakeGmt(2026, 6, 1);
                ComputeLineTime(t.program, lt);
            }
        }
    }
}

TEST(LoadFlagTable, ReadsRowsAndGivesLinesTheirFlags) {
    TestProgram t;
    // Only six rows come from this file: the comment line, the two short lines and the France's
    // line give none, which the indexes below depend on.
    t.Write("FLAG.INF",
            {"' a comment with an apostrophe", "23AUS Australia:New South Wales:nsw.png au.png",
             "12AUS Australia:au.png", "1 DNK dk.png", "12DNK Denmark:dk.png", "12ESP Spain:es.png",
             "23ESP Spain:Canary Islands: ic.png es.png", "3 XYZ too short", "1 X",
             "12FRA France's:fr.png"});
    t.Write("TIMEZONE.INF",
            {kNsw, ZoneLine("+1", "LastSunMar 2.00", "LastSunOct 3.00", "DNK", "Denmark"),
             ZoneLine("+0", "LastSunMar 1.00", "LastSunOct 2.00", "ESP", "Spain, Canary Islands")});
    t.Write("CITY.INF", {"@ Australia, New South Wales", "Sydney", "@ Denmark", "Aarhus",
                         "@ Spain, Canary Islands", "Las Palmas"});
    ASSERT_TRUE(LoadFlagTable(t.program));
    const FlagTable& flags = t.program.flagTable;
    ASSERT_EQ(flags.FlagCount(), 6);
    EXPECT_EQ(flags[1].code, "AUS");
    EXPECT_EQ(flags[1].country, "Australia");
    EXPECT_EQ(flags[1].region, "New South Wales");
    EXPECT_EQ(flags[1].flagFile1, "nsw.png");
    EXPECT_EQ(flags[1].flagFile2, "au.png");
    // Picture(true) gives the first file name, Picture(false) the second.
    EXPECT_EQ(flags[1].Picture(true), "nsw.png");
    EXPECT_EQ(flags[1].Picture(false), "au.png");
    // The picture names start right after the ":": a blank there is an empty first name.
    EXPECT_EQ(flags[6].region, "Canary Islands");
    EXPECT_EQ(flags[6].flagFile1, "");
    EXPECT_EQ(flags[6].flagFile2, "ic.png");
    EXPECT_EQ(flags[3].country, "");
    EXPECT_EQ(flags[3].flagFile1, "dk.png");
    // A row is found by code and country together; an empty country finds the code-only row 3, and
    // Australia finds its country row 2, not the region row 1.
    EXPECT_EQ(FindFlagRow(flags, u"DNK", u"Denmark"), 4);
    EXPECT_EQ(FindFlagRow(flags, u"DNK", u""), 3);
    EXPECT_EQ(FindFlagRow(flags, u"AUS", u"Australia"), 2);
    EXPECT_EQ(FindFlagRow(flags, u"SWE", u"Sweden"), 0);

    // Flags were loaded first, so this load links them: a zone with its own region row takes it
    // while the zone's cities take the country row, and Denmark takes its country row, not the
    // code-only one.
    ASSERT_TRUE(LoadTables(t.program));
    const LineTable& table = t.program.lineTable;
    auto row = [&](const char16_t* name) { return table[FindLineByName(table, name)].flagRow; };
    EXPECT_EQ(row(u"Australia, New South Wales"), 1); // the region's row
    EXPECT_EQ(row(u"Australia, Sydney"), 2);          // its cities: the country's
    EXPECT_EQ(row(u"Denmark"), 4);                    // the country row before the code-only
    EXPECT_EQ(row(u"Spain, Canary Islands"), 6);
    EXPECT_EQ(row(u"Spain, Las Palmas"), 5);
}

// Start-up loads the tables before the flags and again after them; the second load of the
// same files keeps the table and gives it the flags a fresh load would.
TEST(LoadTables, ASecondLoadOfTheSameFilesKeepsTheTableAndLinksTheFlags) {
    TestProgram t;
    t.Write("FLAG.INF", {"23AUS Australia:New South Wales:nsw.png au.png", "12AUS Australia:au.png",
                         "12DNK Denmark:dk.png"});
    t.Write("TIMEZONE.INF", {kNsw, kDenmark});
    t.Write("CITY.INF", {"@ Australia, New South Wales", "Sydney", "@ Denmark", "Aarhus"});
    t.program.entry(3).name = "Aarhus";
    ASSERT_TRUE(LoadTables(t.program));
    const LineTable& table = t.program.lineTable;
    auto row = [&](const char16_t* name) { return table[FindLineByName(table, name)].flagRow; };
    // Flags are not yet loaded, so the rows are 0.
    EXPECT_EQ(row(u"Denmark"), 0);
    // The buffer's address shows whether the second load rebuilt the lines or kept them.
    const Line* kept = table.lines.data();

    ASSERT_TRUE(LoadFlagTable(t.program));
    ASSERT_TRUE(LoadTables(t.program));
    EXPECT_EQ(table.lines.data(), kept);
    EXPECT_EQ(row(u"Australia, New South Wales"), 1);
    EXPECT_EQ(row(u"Australia, Sydney"), 2);
    // Denmark is row 3 here, this FLAG.INF having only three rows; its city Aarhus shares it.
    EXPECT_EQ(row(u"Denmark"), 3);
    EXPECT_EQ(row(u"Aarhus"), 3);
    EXPECT_EQ(t.program.entry(3).line, FindLineByName(table, u"Aarhus"));

    // A file of the same size with other places is read again.
    t.Write("CITY.INF", {"@ Australia, New South Wales", "Sydney", "@ Denmark", "Odense"});
    ASSERT_TRUE(LoadTables(t.program));
    EXPECT_NE(FindLineByName(table, u"Odense"), 0);
    EXPECT_EQ(FindLineByName(table, u"Aarhus"), 0);
    // Entry 3 still names Aarhus, which is gone, so it loses its line.
    EXPECT_EQ(t.program.entry(3).line, 0);
    EXPECT_EQ(row(u"Odense"), 3);
}

TEST(LoadFlagTable, MissingFileAndSortingError) {
    TestProgram t;
    EXPECT_FALSE(LoadFlagTable(t.program));
    EXPECT_EQ(t.messages.informed, QStringList{"Fatal error trying to read the flags from " +
                                               t.program.folder + "/FLAG.INF"});

    TestProgram u;
    u.Write("TIMEZONE.INF", {kDenmark});
    u.Write("CITY.INF", {"@ Denmark"});
    // Sweden before Denmark is out of order; the load still succeeds with the message, and the
    // table in memory is sorted.
    u.Write("FLAG.INF", {"12SWE Sweden:se.png", "12DNK Denmark:dk.png"});
    ASSERT_TRUE(LoadFlagTable(u.program));
    ASSERT_EQ(u.messages.informed.size(), 1);
    EXPECT_TRUE(u.messages.informed[0].startsWith("There was a sorting error in the FLAG.INF file, "
                                                  "'DNK Denmark' should be before 'SWE Sweden'."));
    EXPECT_EQ(u.program.flagTable.FlagCount(), 2);
    EXPECT_EQ(u.program.flagTable[1].code, "DNK");
}

TEST(SortTextFile, ModesAndSeparators) {
    TestProgram t;
    // Mode 1 is stable: equal keys keep their order.
    t.Write("a.txt", {"x b 2", "y a 1", "z b 1"});
    // The third argument picks the key field, counting from 1, split at the separator: here the
    // third fields 2, 1, 1 give y, z, x.
    ASSERT_TRUE(SortTextFile(t.program.PathOf("a.txt"), 1, 3, " "));
    EXPECT_EQ(t.Read("a.txt"), (QStringList{"y a 1", "z b 1", "x b 2"}));
    t.Write("b.txt", {"k2:zzz", "k1:yyy", "k2:aaa"});
    ASSERT_TRUE(SortTextFile(t.program.PathOf("b.txt"), 1, 1, ":"));
    // The two k2 lines keep their written order, zzz before aaa.
    EXPECT_EQ(t.Read("b.txt"), (QStringList{"k1:yyy", "k2:zzz", "k2:aaa"}));
    // Keys in the code page's order: \u0160 (0x8A) before \u00DA (0xDA).
    t.Write("c.txt", {"Czechia, \u00DAst\u00ED:2", "Czechia, \u0160umperk:1"});
    ASSERT_TRUE(SortTextFile(t.program.PathOf("c.txt"), 1, 1, ":"));
    EXPECT_EQ(t.Read("c.txt"),
              (QStringList{"Czechia, \u0160umperk:1", "Czechia, \u00DAst\u00ED:2"}));
    t.Write("empty.txt", {});
    // An empty file sorts to nothing and succeeds; a missing one fails.
    EXPECT_TRUE(SortTextFile(t.program.PathOf("empty.txt"), 1, 1, " "));
    EXPECT_FALSE(SortTextFile(t.program.PathOf("missing.txt"), 1, 1, " "));
}

} // namespace
