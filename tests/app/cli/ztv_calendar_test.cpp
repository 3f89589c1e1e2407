// ztv calendar and ztv favorites, run as a user runs them, on the command-line fixture folder.
#include "support/test_program.h"
#include "support/ztv_runner.h"

#include <gtest/gtest.h>

using namespace zentavo::test;

namespace {

class ZtvCalendarTest : public ZtvFixture {
protected:
    // Each test gets the command-line table files before it runs.
    void SetUp() override { CopyTables(); }
    // Appends to the copied settings, so each test's extra lines land on top of the fixture's own.
    void AddToSettings(const QStringList& lines) {
        t.Write("TIMEZONE.INI", t.Read("TIMEZONE.INI") + lines);
    }
};

TEST_F(ZtvCalendarTest, TwoPanelsWithTheLiteralsOfTheSettings) {
    const ZtvResult r = Ztv({"calendar", "--now", "2005-01-31T10:00:00"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // Each row starts with its week number, days of other months are shown in parentheses, and
    // today is marked "*". The weekday names are the settings' own words. 1 January 2005 is a
    // Saturday, so the first row is week 53. The second panel repeats 31 January in parentheses
    // and shows six rows.
    EXPECT_EQ(r.out, "January  2005\n"
                     "\tMan\tTue\tWed\tThu\tFri\tSat\tS\u00F8n\n"
                     "53\t(27)\t(28)\t(29)\t(30)\t(31)\t1\t2\n"
                     "1\t3\t4\t5\t6\t7\t8\t9\n"
                     "2\t10\t11\t12\t13\t14\t15\t16\n"
                     "3\t17\t18\t19\t20\t21\t22\t23\n"
                     "4\t24\t25\t26\t27\t28\t29\t30\n"
                     "5\t31*\t(1)\t(2)\t(3)\t(4)\t(5)\t(6)\n"
                     "\n"
                     "February  2005\n"
                     "\tMan\tTue\tWed\tThu\tFri\tSat\tS\u00F8n\n"
                     "5\t(31)\t1\t2\t3\t4\t5\t6\n"
                     "6\t7\t8\t9\t10\t11\t12\t13\n"
                     "7\t14\t15\t16\t17\t18\t19\t20\n"
                     "8\t21\t22\t23\t24\t25\t26\t27\n"
                     "9\t28\t(1)\t(2)\t(3)\t(4)\t(5)\t(6)\n"
                     "10\t(7)\t(8)\t(9)\t(10)\t(11)\t(12)\t(13)\n");
}

TEST_F(ZtvCalendarTest, TheFirstDayComesFromTheSettingsUnlessAFlagSaysOtherwise) {
    // FirstDayOfWeek=Sun makes weeks start on Sunday. 28 December 2014 is itself a Sunday, so it
    // opens its row.
    AddToSettings({"FirstDayOfWeek=Sun"});
    ZtvResult r = Ztv({"calendar", "--now", "2014-12-28T00:00:00"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    QStringList lines = r.out.split('\n');
    EXPECT_EQ(lines[1], "\tS\u00F8n\tMan\tTue\tWed\tThu\tFri\tSat");
    EXPECT_EQ(lines[6], "53\t28*\t29\t30\t31\t(1)\t(2)\t(3)");
    EXPECT_EQ(lines[10], "53\t(28)\t(29)\t(30)\t(31)\t1\t2\t3");

    // February 2010 with Monday weeks: the left panel stops after five rows.
    r = Ztv({"calendar", "--monday", "--now", "2014-12-28T00:00:00", "2010-02"});
    lines = r.out.split('\n');
    EXPECT_EQ(lines[6], "9\t(1)\t(2)\t(3)\t(4)\t(5)\t(6)\t(7)");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "March  2010");
    EXPECT_FALSE(r.out.contains('*'));
}

TEST_F(ZtvCalendarTest, ABadMonthOrFlagExitsTwo) {
    // Every case must exit 2 with empty output. The cases are month 13, a one-digit month, year
    // 0000, a month name, two first-day flags, and an impossible date in --now.
    for (const QStringList& args :
         {QStringList{"calendar", "2010-13"}, QStringList{"calendar", "2010-1"},
          QStringList{"calendar", "0000-05"}, QStringList{"calendar", "May"},
          QStringList{"calendar", "--monday", "--sunday"},
          QStringList{"calendar", "--now", "2010-02-30T00:00:00"}}) {
        const ZtvResult r = Ztv(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(r.err.isEmpty());
    }
}

TEST_F(ZtvCalendarTest, FavoritesOfTheSettingsOrOfAListFile) {
    // The numbers pick the rows: a gap such as 002 gives an empty row, and the list ends at the
    // highest number. Atlantis shows as an empty city.
    AddToSettings({"Favorite001=Mother", "FavoriteCity001=Copenhagen", "Favorite003=Office",
                   "FavoriteCity003=Atlantis"});
    ZtvResult r = Ztv({"favorites"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "1\tMother\tCopenhagen\n2\t\t\n3\tOffice\t\n");

    // With --file, only the list file's entries count: the settings' favorites are gone, and a
    // line that is not a favorite is ignored.
    t.Write("list.txt", {"Favorite002=Anna", "FavoriteCity002=India", "Junk=1"});
    r = Ztv({"favorites", "--file", t.program.PathOf("list.txt")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "1\t\t\n2\tAnna\tIndia\n");

    // A missing file and a folder given as the file both exit 2, each with its own message.
    r = Ztv({"favorites", "--file", t.program.PathOf("none.txt")});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "The file " + t.program.PathOf("none.txt") + " could not be found\n");
    r = Ztv({"favorites", "--file", t.program.folder});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "The file " + t.program.folder + " could not be read\n");
}

} // namespace
