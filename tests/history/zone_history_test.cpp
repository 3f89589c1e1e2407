// Times outside the shipped tables' covered period, compared with the places' IANA zones.
#include "history/rule_time.h"
#include "history/zone_history.h"

#include "changes/clock_changes.h"
#include "core/program.h"
#include "core/tables.h"
#include "core/text_file.h"
#include "settings/settings_file.h"
#include "support/test_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

using namespace std::chrono;

// A program folder with the shipped tables and their zone lists.
struct ShippedProgram : TestProgram {
    // Copies the four shipped data files into the test program's folder, fixes the clock, then
    // loads the tables; each test checks `loaded` before it relies on the program.
    ShippedProgram() {
        for (const char* file :
             {"TIMEZONE.INF", "CITY.INF", "zone-sources.tsv", "city-sources.tsv"})
            QFile::copy(QStringLiteral(ZENTAVO_DATA "/") + QLatin1String(file),
                        program.PathOf(QLatin1String(file)));
        // The clock is set before loading, so the program's present is 5 January 2027, the date
        // the Cuba case in kOtherYears treats as lying behind its instant.
        clock.Set(MakeLocal(2027, 1, 5, 12), MakeGmt(2027, 1, 5, 12));
        program.noDstDate = clock.reading.local;
        loaded = LoadTables(program);
    }
    // Returns the place's line in the line table; the tests treat 0 as not found.
    int Line(const QString& name) const { return FindLineByName(program.lineTable, name); }
    // Fills only the line and the GMT instant and lets ComputePlaceTime derive the local side, so
    // the result follows whatever settings.useZoneHistory holds at the moment of the call.
    LineTime FromGmt(int line, GmtTime gmt) {
        LineTime t;
        t.line = line;
        t.gmt = gmt;
        ComputePlaceTime(program, t);
        return t;
    }
    // Set from LoadTables in the constructor.
    bool loaded = false;
};

// One place and one instant at which the tables' rule and the place's zone give different
// wall-clock times.
struct OtherYear {
    const char* place;
    const char* zone; // the place's IANA zone
    GmtTime gmt;
    // What ComputePlaceTime gives with useZoneHistory off.
    LocalTime tables; // by the tables' rule for the covered period
    // What the zone gives for gmt, and the time that must convert back to gmt.
    LocalTime zoneTime;
    // Hours from GMT and hours of daylight saving: New York's -5 and 0 turn 17:00 GMT into 12:00.
    double offset, dst; // by the zone
    // The exact text ZoneHistoryNoteFor returns when the tables' time is shown.
    const char* note;
};

// In each case the two readings differ: for New York at 17:00 GMT on 1 April 2005 the tables give
// 13:00 and the zone 12:00, an hour apart, while for Samoa 12:00 GMT at -11 gives 01:00 on 1 June,
// a whole day before the tables' 2 June.
const OtherYear kOtherYears[] = {
    {"United States, New York", "America/New_York", MakeGmt(2005, 4, 1, 17),
     MakeLocal(2005, 4, 1, 13), MakeLocal(2005, 4, 1, 12), -5, 0,
     "On 1 April 2005 the clocks in United States, New York showed 12:00, not 13:00: the rules "
     "were different then."},
    {"Brazil, Rio de Janeiro", "America/Sao_Paulo", MakeGmt(2018, 1, 15, 15),
     MakeLocal(2018, 1, 15, 12), MakeLocal(2018, 1, 15, 13), -3, 1,
     "On 15 January 2018 the clocks in Brazil, Rio de Janeiro showed 13:00, not 12:00: the rules "
     "were different then."},
    {"Samoa", "Pacific/Apia", MakeGmt(2011, 6, 1, 12), MakeLocal(2011, 6, 2, 1),
     MakeLocal(2011, 6, 1, 1), -11, 0,
     "On 1 June 2011 the clocks in Samoa showed 01:00, not 01:00 on 2 June 2011: the rules were "
     "different then."},
    {"T\u00FCrkiye, Istanbul", "Europe/Istanbul", MakeGmt(2015, 1, 15, 12),
     MakeLocal(2015, 1, 15, 15), MakeLocal(2015, 1, 15, 14), 2, 0,
     "On 15 January 2015 the clocks in T\u00FCrkiye, Istanbul showed 14:00, not 15:00: the rules "
     "were different then."},
    // After the covered period, and after the program's present (5 January 2027): the rule
    // fitted to the covered year starts daylight saving on 17 December 2027, the zone does not.
    {"Cuba", "America/Havana", MakeGmt(2028, 1, 15, 14), MakeLocal(2028, 1, 15, 10),
     MakeLocal(2028, 1, 15, 9), -5, 0,
     "On 15 January 2028 the clocks in Cuba will show 09:00, not 10:00: the rules will be "
     "different then."},
};

// The shipped period spans exactly 365 days of 24 hours, and a folder that does not exist yields
// no period rather than a failure.
TEST(ZoneHistory, ReadsTheCoveredPeriodOfTheShippedTables) {
    const std::optional<CoveredPeriod> period = TablesCoveredPeriod(QStringLiteral(ZENTAVO_DATA));
    ASSERT_TRUE(period);
    EXPECT_EQ(hours{24 * 365}, period->to - period->from);
    EXPECT_FALSE(TablesCoveredPeriod(QStringLiteral(ZENTAVO_FIXTURES "/no-such-folder")));
}

// For each case, checks the place's zone id, then converts the instant with the history off (the
// tables' time and a note), with it on (the zone's time, offset and DST, no note), and finally
// converts the zone's local time back to GMT.
TEST(ZoneHistory, OtherYearsGiveTheNoteAndWithUseZoneHistoryTheZonesTime) {
    ShippedProgram p;
    ASSERT_TRUE(p.loaded);
    for (const OtherYear& c : kOtherYears) {
        SCOPED_TRACE(c.place);
        const int line = p.Line(QString::fromUtf8(c.place));
        ASSERT_NE(0, line);
        // ZoneIdOf maps a table line to its IANA zone through the zone lists.
        EXPECT_EQ(c.zone, ZoneHistoryOf(p.program).ZoneIdOf(p.program.lineTable, line));

        p.program.settings.useZoneHistory = false;
        const LineTime byRules = p.FromGmt(line, c.gmt);
        EXPECT_EQ(c.tables, byRules.local);
        // With the history off, the note quotes both readings so the user sees what the clocks
        // really showed.
        EXPECT_EQ(QString::fromUtf8(c.note), ZoneHistoryNoteFor(p.program, byRules));

        p.program.settings.useZoneHistory = true;
        const LineTime byZone = p.FromGmt(line, c.gmt);
        EXPECT_EQ(c.zoneTime, byZone.local);
        EXPECT_EQ(c.offset, byZone.offset);
        EXPECT_EQ(c.dst, byZone.dstAmount);
        // Once the zone's own time is shown, there is nothing to warn about.
        EXPECT_TRUE(ZoneHistoryNoteFor(p.program, byZone).isEmpty());

        // And back: the zone's wall-clock time gives the same instant.
        LineTime back;
        back.line = line;
        // fromLocal makes ComputePlaceTime read local and fill gmt, the reverse of FromGmt.
        back.fromLocal = true;
        back.local = c.zoneTime;
        ComputePlaceTime(p.program, back);
        // The round trip must land on the same instant, so local to GMT through the zone agrees
        // with GMT to local.
        EXPECT_EQ(c.gmt, back.gmt);
    }
}

TEST(ZoneHistory, TheRepeatedHourOfAnotherYearIsReadAsAsked) {
    ShippedProgram p;
    ASSERT_TRUE(p.loaded);
    // The date lies outside the covered period, so with the flag on the zone's history answers
    // instead of the tables.
    p.program.settings.useZoneHistory = true;
    // Copenhagen 30 October 2005: 02:30 happened at 00:30 GMT (summer) and 01:30 GMT.
    for (const bool dst : {true, false}) {
        LineTime t;
        t.line = p.Line(QStringLiteral("Denmark"));
        t.fromLocal = true;
        // Picks which of the two 02:30s is meant: true gives the summer one (00:30 GMT, dstAmount
        // 1), false the later one (01:30 GMT, dstAmount 0).
        t.repeatedHourIsDst = dst;
        t.local = MakeLocal(2005, 10, 30, 2, 30);
        ComputePlaceTime(p.program, t);
        EXPECT_EQ(dst ? MakeGmt(2005, 10, 30, 0, 30) : MakeGmt(2005, 10, 30, 1, 30), t.gmt);
        EXPECT_EQ(dst ? 1.0 : 0.0, t.dstAmount);
    }
}

// Inside the covered period the setting must change nothing: for both settings, every city line
// and three instants, the result equals ComputeLineTime's tables-only result and gives no note.
TEST(ZoneHistory, ATimeInsideTheCoveredPeriodNeverGivesANote) {
    ShippedProgram p;
    ASSERT_TRUE(p.loaded);
    const CoveredPeriod period = *ZoneHistoryOf(p.program).Period();
    for (const bool useZoneHistory : {false, true}) {
        p.program.settings.useZoneHistory = useZoneHistory;
        // The start, a point 120 days in, and period.to minus one second, which is used as the
        // last instant inside.
        for (const GmtTime at : {period.from, period.from + days{120}, period.to - seconds{1}})
            for (int line = 1; line <= p.program.lineTable.CityCount(); ++line) {
                LineTime byRules;
                byRules.line = line;
                byRules.gmt = at;
                ComputeLineTime(p.program, byRules);
                const LineTime t = p.FromGmt(line, at);
                // ASSERT stops at the first city that differs and names it, rather than reporting
                // every line.
                ASSERT_EQ(byRules.local, t.local)
                    << p.program.lineTable[line].Name().toString().toStdString();
                ASSERT_TRUE(ZoneHistoryNoteFor(p.program, t).isEmpty())
                    << p.program.lineTable[line].Name().toString().toStdString();
            }
    }
    // The second before the period is another year's.
    EXPECT_TRUE(ZoneHistoryOf(p.program).Outside(period.from - seconds{1}));
    // period.from itself is inside: the start is inclusive.
    EXPECT_FALSE(ZoneHistoryOf(p.program).Outside(period.from));
}

// Only TIMEZONE.INF and CITY.INF are written, so no zone lists exist: even with the history on,
// ComputePlaceTime must match ComputeLineTime, and with it off no note appears.
TEST(ZoneHistory, WithoutTheZoneListsNothingIsCompared) {
    TestProgram p;
    p.Write(QStringLiteral("TIMEZONE.INF"),
            {ZoneLine(QStringLiteral("-5"), QStringLiteral("SecondSunMar 2.00"),
                      QStringLiteral("FirstSunNov 2.00"), QStringLiteral("USA"),
                      QStringLiteral("United States, Eastern Time"))});
    p.Write(QStringLiteral("CITY.INF"),
            {QStringLiteral("@ United States, Eastern Time"), QStringLiteral("New York")});
    ASSERT_TRUE(LoadTables(p.program));
    p.program.settings.useZoneHistory = true;
    LineTime byRules;
    byRules.line = FindLineByName(p.program.lineTable, QStringLiteral("United States, New York"));
    ASSERT_NE(0, byRules.line);
    // The instant at which the shipped data's New York case differs; here nothing can notice that.
    byRules.gmt = MakeGmt(2005, 4, 1, 17);
    // Copied before ComputeLineTime runs, so both computations start from the same input.
    LineTime t = byRules;
    ComputeLineTime(p.program, byRules);
    ComputePlaceTime(p.program, t);
    EXPECT_EQ(byRules.local, t.local);
    p.program.settings.useZoneHistory = false;
    EXPECT_TRUE(ZoneHistoryNoteFor(p.program, t).isEmpty());
}

// tzdata 2025b, as a fresh Debian 12 has it, while the tables are made from 2026f: its Cuba
// still leaves daylight saving on 1 November 2026, which 2026f cancelled.
TEST(ZoneHistory, TheNewerOfTheShippedAndTheSystemsDatabaseAnswersPerFile) {
    ShippedProgram p;
    ASSERT_TRUE(p.loaded);
    // Only three zone files are copied, so Havana exists in both databases and Copenhagen only in
    // the shipped one.
    const QString shipped = p.program.PathOf(QString(kShippedZones));
    for (const char* file : {"tzdata.zi", "America/Havana", "Europe/Copenhagen"}) {
        const QString to = shipped + QLatin1Char('/') + QLatin1String(file);
        // QFile::copy does not create folders, so America/ and Europe/ are made first.
        QDir().mkpath(QFileInfo(to).absolutePath());
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(ZENTAVO_DATA "/zoneinfo/") + QLatin1String(file), to));
    }
    QTemporaryDir system;
    QDir().mkpath(system.filePath(QStringLiteral("America")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZENTAVO_FIXTURES "/tzdata_old/America/Havana"),
                            system.filePath(QStringLiteral("America/Havana"))));
    // Rewrites the system's tzdata.zi as a single version line and builds a new ZoneHistory from
    // the program folder and the system folder, so the version comparison is made again.
    auto withSystemVersion = [&](const char* version) {
        WriteLines(system.filePath(QStringLiteral("tzdata.zi")),
                   {QStringLiteral("# version ") + QLatin1String(version)});
        // Replacing the shared pointer makes the next ZoneHistoryOf use the history built for this
        // version.
        p.program.zoneHistory = std::make_shared<ZoneHistory>(p.program.folder, system.path());
    };
    p.program.settings.useZoneHistory = true;
    const int cuba = p.Line(QStringLiteral("Cuba"));
    const CoveredPeriod period = *ZoneHistoryOf(p.program).Period();
    const int lines[] = {cuba};
    // Collects Cuba's clock-change instants between 1 September 2026 and 1 April 2028.
    auto changeInstants = [&] {
        std::vector<GmtTime> instants;
        for (const ClockChange& c :
             ClockChanges(p.program, lines, MakeGmt(2026, 9, 1), MakeGmt(2028, 4, 1)))
            instants.push_back(c.instant);
        return instants;
    };

    // The system's database is older: the shipped file answers. No jump at either edge of the
    // covered period, and the changes are 2026f's.
    withSystemVersion("2025b");
    // At each edge one GMT second must move the place's clock by exactly one second; a switch
    // between sources that disagree there would show as a jump.
    for (const GmtTime edge : {period.from, period.to}) {
        SCOPED_TRACE(edge == period.from ? "the start" : "the end");
        EXPECT_EQ(seconds{1}, PlaceClockAt(p.program, cuba, edge) -
                                  PlaceClockAt(p.program, cuba, edge - seconds{1}));
    }
    // With the shipped file answering there is no change on 1 November 2026; the first change in
    // the window falls on 7 November 2027 at 05:00 GMT.
    EXPECT_EQ((std::vector<GmtTime>{MakeGmt(2027, 11, 7, 5), MakeGmt(2028, 3, 12, 5)}),
              changeInstants());

    // Called newer, the same system file wins: its change of 1 November 2026 is back.
    withSystemVersion("2099a");
    // Claimed newer, the system's Havana wins, and its change of 1 November 2026 at 05:00 GMT
    // comes first.
    EXPECT_EQ(MakeGmt(2026, 11, 1, 5), changeInstants().front());
    // 23:00 GMT reads 18:00, five hours behind: by the system's file no daylight saving is in
    // force then.
    EXPECT_EQ(MakeLocal(2026, 12, 12, 18),
              PlaceClockAt(p.program, cuba, MakeGmt(2026, 12, 12, 23)));
    // A file only the shipped database has still comes from there.
    EXPECT_EQ("Europe/Copenhagen", ZoneHistoryOf(p.program).ZoneIdOf(
                                       p.program.lineTable, p.Line(QStringLiteral("Denmark"))));
}

TEST(ZoneHistory, AZoneTheDatabaseLacksSaysTheRulesStandIn) {
    ShippedProgram p;
    ASSERT_TRUE(p.loaded);
    // The zone lists name a zone this computer's database does not have.
    QStringList sources = p.Read(QStringLiteral("zone-sources.tsv"));
    // Matching with the leading tab changes only the entries in which the name follows a tab.
    sources.replaceInStrings(QStringLiteral("\tAmerica/Havana"), QStringLiteral("\tAmerica/Gone"));
    p.Write(QStringLiteral("zone-sources.tsv"), sources);
    // Reset so that the edited list is read again.
    p.program.zoneHistory.reset();
    const int cuba = p.Line(QStringLiteral("Cuba"));
    ASSERT_NE(0, cuba);
    // Only Cuba's zone is missing; Denmark's still resolves.
    EXPECT_TRUE(ZoneHistoryOf(p.program).ZoneMissing(p.program.lineTable, cuba));
    EXPECT_FALSE(ZoneHistoryOf(p.program).ZoneMissing(p.program.lineTable,
                                                      p.Line(QStringLiteral("Denmark"))));
    const QString note = QStringLiteral(
        "This computer's zone database has no zone for Cuba: times outside the period the tables "
        "cover follow the tables' rules.");
    // Whatever the setting, the missing zone gives the tables' 10:00 together with the same note.
    for (const bool useZoneHistory : {false, true}) {
        p.program.settings.useZoneHistory = useZoneHistory;
        const LineTime t = p.FromGmt(cuba, MakeGmt(2028, 1, 15, 14));
        EXPECT_EQ(MakeLocal(2028, 1, 15, 10), t.local) << "the rule stands in";
        EXPECT_EQ(note, ZoneHistoryNoteFor(p.program, t));
        // Inside the period the rule is the answer: nothing to say.
        EXPECT_TRUE(ZoneHistoryNoteFor(p.program, p.FromGmt(cuba, MakeGmt(2027, 6, 1))).isEmpty());
    }
}

TEST(ZoneHistory, UseZoneHistoryIsWrittenAfterTheLastLineAndReadBack) {
    for (const bool on : {true, false}) {
        TestProgram p;
        p.program.settings.useZoneHistory = on;
        // A favorite gives the file other lines, so "after the last line" is actually tested.
        p.program.settings.favoriteList.push_back({QStringLiteral("Denmark"), 0});
        ASSERT_TRUE(WriteSettings(p.program));
        const QStringList lines = p.Read(QStringLiteral("TIMEZONE.INI"));
        ASSERT_FALSE(lines.isEmpty());
        // Off is the default and leaves the file as it was.
        EXPECT_EQ(on, lines.back() == QStringLiteral("UseZoneHistory=1"));
        EXPECT_EQ(on ? 1 : 0, lines.filter(QStringLiteral("UseZoneHistory")).size());
        TestProgram q;
        // A fresh program reads the written lines back, so the flag must survive the round trip.
        q.Write(QStringLiteral("TIMEZONE.INI"), lines);
        ReadSettings(q.program);
        EXPECT_EQ(on, q.program.settings.useZoneHistory);
    }
    // A line that says off is read as off.
    TestProgram r;
    // Started on, so reading the file visibly turns it off.
    r.program.settings.useZoneHistory = true;
    r.Write(QStringLiteral("TIMEZONE.INI"), {QStringLiteral("UseZoneHistory=0")});
    ReadSettings(r.program);
    EXPECT_FALSE(r.program.settings.useZoneHistory);
}

} // namespace
} // namespace zentavo::test
