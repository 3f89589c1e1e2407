// ztv on the shipped tables for another year: the result as the tables give it, the note of
// the place's IANA zone on standard error.
#include "support/test_program.h"
#include "support/ztv_runner.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zentavo::test;

namespace {

class ZtvHistoryTest : public ZtvFixture {
protected:
    // The shipped tables come with their zone and city source lists, and the settings hold only
    // the local place.
    void SetUp() override {
        CopyShipped({"TIMEZONE.INF", "CITY.INF", "zone-sources.tsv", "city-sources.tsv"});
        t.Write(QStringLiteral("TIMEZONE.INI"), {QStringLiteral("MyLocal=Denmark")});
    }
};

// Shared by the tests below, because the 2005 New York case appears in several reports.
const char kNewYorkNote[] = "On 1 April 2005 the clocks in United States, New York showed 12:00, "
                            "not 13:00: the rules were different then.\n";

TEST_F(ZtvHistoryTest, LocalNotesAnotherYearOnStandardError) {
    // The columns are place, local time, GMT, offset, daylight flag and name. Outside the covered
    // period, the line is computed by the tables' rules: 17:00 GMT at -5 with daylight saving
    // gives 13:00. The note on standard error gives the clock of the time, 12:00.
    ZtvResult r = Ztv({"local", "--gmt", "2005-04-01T17:00:00", "United States, New York"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "United States, New York\t2005-04-01T13:00:00\t2005-04-01T17:00:00\t-5\t1\t"
                     "United States, New York (GMT-5) \u00AE\n");
    EXPECT_EQ(r.err, kNewYorkNote);
    // Inside the covered period: no note.
    r = Ztv({"local", "--gmt", "2027-04-01T17:00:00", "United States, New York"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "United States, New York\t2027-04-01T13:00:00\t2027-04-01T17:00:00\t-5\t1\t"
                     "United States, New York (GMT-5) \u00AE\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(ZtvHistoryTest, ReportsKeepTheirFormatAndNoteOnStandardError) {
    // Both reports keep the notes out of the report itself and send them to standard error.
    ZtvResult r =
        Ztv({"report", "calculator", "--at", "2005-04-01T13:00:00", "--fixed",
             "United States, New York", "--single", "Denmark", "--now", "2027-01-05T12:00:00"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.startsWith("Time Calculator Report\n")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("rules were different"));
    EXPECT_EQ(r.err, kNewYorkNote);
    r = Ztv({"report", "planner", "--date", "2005-04-01", "--city1", "United States, New York",
             "--city2", "Denmark", "--hours1", "9-17", "--hours2", "9-17", "--now",
             "2027-01-05T12:00:00"});
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.out.contains("rules were different"));
    EXPECT_TRUE(r.err.contains("the clocks in United States, New York showed"))
        << r.err.toStdString();
    // The yearly report: one note per zone line whose zone then had other changes.
    r = Ztv({"report", "yearly", "--year", "2005", "--now", "2027-01-05T12:00:00"});
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.out.contains("rules were different"));
    EXPECT_TRUE(r.err.contains("On 13 March 2005 the clocks in United States, Eastern Time showed "
                               "02:00, not 03:00: the rules were different then.\n"))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("the clocks in Denmark"));
    // The covered year's changes are the zones' own.
    r = Ztv({"report", "yearly", "--year", "2027", "--now", "2027-01-05T12:00:00"});
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.err.contains("the clocks in United States, Eastern Time"))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("the clocks in Denmark")) << r.err.toStdString();
}

// Both settings must exit 3 with no output, so after the covered period the zone's changes win
// whether UseZoneHistory is 0 or 1.
TEST_F(ZtvHistoryTest, ChangesAfterThePeriodAreTheZonesWhateverTheSetting) {
    // The line's rule would start daylight saving on 17 December 2027; the zone does not.
    for (const char* setting : {"UseZoneHistory=0", "UseZoneHistory=1"}) {
        t.Write(QStringLiteral("TIMEZONE.INI"),
                {QStringLiteral("MyLocal=Denmark"), QString::fromLatin1(setting)});
        const ZtvResult r = Ztv({"changes", "--from", "2027-12-01", "--to", "2028-01-01", "Cuba"});
        EXPECT_EQ(r.code, 3) << setting << r.out.toStdString();
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(ZtvHistoryTest, TheNameShowsTheOffsetOfTheTime) {
    t.Write(QStringLiteral("TIMEZONE.INI"),
            {QStringLiteral("MyLocal=Denmark"), QStringLiteral("UseZoneHistory=1")});
    // 12:00 GMT at offset -11 gives 02:00, and the name follows that offset rather than the
    // tables' +13.
    ZtvResult r = Ztv({"local", "--gmt", "2011-12-29T12:00:00", "Samoa"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Samoa\t2011-12-29T02:00:00\t2011-12-29T12:00:00\t-11\t1\tSamoa (GMT-11)\n");
    // Two days on, across the date line: the tables' own offset and name again.
    r = Ztv({"local", "--gmt", "2011-12-31T12:00:00", "Samoa"});
    EXPECT_EQ(r.code, 0);
    // 12:00 GMT at +13 gives 02:00 on 1 January, so the local date runs ahead of the GMT date.
    EXPECT_EQ(r.out, "Samoa\t2012-01-01T02:00:00\t2011-12-31T12:00:00\t13\t1\tSamoa (GMT+13)\n");
}

TEST_F(ZtvHistoryTest, AnIsoDatesYearIsTheYearItSays) {
    // A year written as 0001 must stay year 1 in both the report and the notes, not be read as
    // 2001.
    const ZtvResult r = Ztv({"report", "planner", "--date", "0001-07-01", "--city1",
                             "United States, New York", "--city2", "Denmark", "--hours1", "9-17",
                             "--hours2", "9-17", "--now", "2027-01-05T12:00:00"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Date for fixed City : 0001-July-01\n"));
    // The notes name the year 1, written in full, never 2001.
    EXPECT_TRUE(r.err.contains(" 0001 the clocks in United States, New York showed"))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("2001")) << r.err.toStdString();
}

TEST_F(ZtvHistoryTest, DaylightSavingAsTheZoneFileFlagsIt) {
    t.Write(QStringLiteral("TIMEZONE.INI"),
            {QStringLiteral("MyLocal=Denmark"), QStringLiteral("UseZoneHistory=1")});
    // Resolute went from EST to CDT in 2007: the same clock, daylight saving on Central time.
    const ZtvResult r = Ztv({"local", "--gmt", "2007-09-27T22:25:00", "Canada, Resolute"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(
        r.out.startsWith("Canada, Resolute\t2007-09-27T17:25:00\t2007-09-27T22:25:00\t-6\t1\t"))
        << r.out.toStdString();
}

TEST_F(ZtvHistoryTest, AMeetingFollowsTheClocksAndSaysWhereTheRulesDiffer) {
    // The meeting is laid out in New South Wales' clock on that date. The note on standard error
    // names how its clocks then differed from the tables.
    const ZtvResult r = Ztv({"overlap", "--date", "1996-03-31", "--meeting", "09:00-10:00",
                             "Australia, New South Wales", "Denmark"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("Australia, New South Wales: 09:00\u201310:00 Sunday\n"))
        << r.out.toStdString();
    EXPECT_TRUE(r.err.contains("the clocks in Australia, New South Wales showed 02:00, not 03:00"))
        << r.err.toStdString();
}

TEST_F(ZtvHistoryTest, AZoneTheDatabaseLacksIsNoted) {
    // Renaming Havana's zone in the source list leaves Cuba without a zone in the computer's
    // database.
    QStringList sources = t.Read(QStringLiteral("zone-sources.tsv"));
    sources.replaceInStrings(QStringLiteral("\tAmerica/Havana"), QStringLiteral("\tAmerica/Gone"));
    t.Write(QStringLiteral("zone-sources.tsv"), sources);
    // 2028 is outside the covered period, so the tables' rule applies. That rule starts daylight
    // saving on 17 December 2027, so 14:00 GMT at -5 plus 1 gives 10:00. The run still exits 0 and
    // names the missing zone on standard error.
    const ZtvResult r = Ztv({"local", "--gmt", "2028-01-15T14:00:00", "Cuba"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.startsWith("Cuba\t2028-01-15T10:00:00\t")) << r.out.toStdString();
    EXPECT_EQ(r.err, "This computer's zone database has no zone for Cuba: times outside the "
                     "period the tables cover follow the tables' rules.\n");
}

} // namespace
