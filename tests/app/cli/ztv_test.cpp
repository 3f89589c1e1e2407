// The command-line companion, run as a user runs it, on a small program folder.
#include "support/test_program.h"
#include "support/ztv_runner.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zentavo::test;

namespace {

class ZtvTest : public ZtvFixture {
protected:
    void SetUp() override { CopyTables(); }
};

TEST_F(ZtvTest, LocalFromGmtAndFromLocal) {
    // Each line is place, local time, GMT time, two hour columns and the place's label; local is
    // GMT plus both columns, so Sydney reads 01:30 + 10 + 0.5 = 12:00 and India 01:30 + 5.5 =
    // 07:00.
    ZtvResult r =
        Ztv({"local", "--gmt", "2026-10-25T01:30:00", "Denmark", "Australia, Sydney", "India"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              "Denmark\t2026-10-25T02:30:00\t2026-10-25T01:30:00\t1\t0\tDenmark (GMT+1) \u00AE\n"
              "Australia, Sydney\t2026-10-25T12:00:00\t2026-10-25T01:30:00\t10\t0.5\t"
              "Australia, Sydney (GMT+10) \u00AE\n"
              "India\t2026-10-25T07:00:00\t2026-10-25T01:30:00\t5.5\t0\tIndia (GMT+5.5)\n");
    // 02:30 on 25 October 2026 happens twice in Denmark; --repeated-dst takes the reading with the
    // extra hour in force, so GMT is 02:30 - 1 - 1 = 00:30.
    r = Ztv({"local", "--local", "2026-10-25T02:30:00", "--repeated-dst", "Denmark"});
    EXPECT_EQ(r.out,
              "Denmark\t2026-10-25T02:30:00\t2026-10-25T00:30:00\t1\t1\tDenmark (GMT+1) \u00AE\n");
    // Without the flag the same wall-clock time is read in standard time: 02:30 - 1 = 01:30 GMT,
    // with 0 in the last hour column.
    r = Ztv({"local", "--local", "2026-10-25T02:30:00", "Denmark"});
    EXPECT_EQ(r.out,
              "Denmark\t2026-10-25T02:30:00\t2026-10-25T01:30:00\t1\t0\tDenmark (GMT+1) \u00AE\n");
}

TEST_F(ZtvTest, UnusableLocalArguments) {
    // The repeated hour's reading belongs to a wall-clock time only.
    for (const QStringList& args :
         {QStringList{"local", "--gmt", "2005-10-30T01:30:00", "--repeated-dst", "Denmark"},
          QStringList{"local", "--repeated-dst", "Denmark"},
          QStringList{"local", "--gmt", "0000-06-01T00:00:00", "Denmark"}}) {
        // The cases are --repeated-dst with a GMT time, --repeated-dst with no time at all, and
        // year 0, outside the years 1 to 9999; each exits 2 with nothing printed.
        const ZtvResult r = Ztv(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(r.err.isEmpty());
    }
    // A result past the year 9999 is refused for its place, never printed.
    const ZtvResult r =
        Ztv({"local", "--gmt", "9999-12-31T23:30:00", "Australia, Sydney", "India"});
    // Sydney's 10 + 0.5 hours carry 23:30 on 31 December 9999 to 10:00 on 1 January 10000, so the
    // run exits 2 and names Sydney on stderr.
    EXPECT_EQ(r.code, 2);
    EXPECT_FALSE(r.out.contains("Sydney"));
    EXPECT_FALSE(r.out.contains("-001"));
    EXPECT_TRUE(r.err.contains("Australia, Sydney"));
}

TEST_F(ZtvTest, RulesOfAYear) {
    // Known places are still printed when one is unknown; the unknown place goes to stderr and
    // makes the exit code 2.
    const ZtvResult r =
        Ztv({"rules", "--year", "2027", "United States, New York", "India", "Nowhere"});
    EXPECT_EQ(r.code, 2);
    // New York's columns are its two rules and the 2027 dates they give; India has no rule, so all
    // four of its columns are dashes.
    EXPECT_EQ(r.out, "United States, New York\tFirstSunAfter08Mar 2.00\tFirstSunNov 2.00\t"
                     "2027-03-14T02:00:00\t2027-11-07T02:00:00\n"
                     "India\t-\t-\t-\t-\n");
    EXPECT_EQ(r.err, "Unknown place: Nowhere\n");
}

TEST_F(ZtvTest, FormatUsesTheSettings) {
    // With no options the format and the day and month names come from the copied settings.
    ZtvResult r = Ztv({"format", "2026-07-05T14:05:09"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "14:05:09 S\u00F8n 5 Jul 2026 \n");
    // --ampm writes hour 0 as 12, and TZO is the offset plus the --dst hours: -5 + 1 = -4, written
    // -0400.
    r = Ztv({"format", "--ampm", "--format", "h TZA TZO", "--offset", "-5", "--dst", "1",
             "2026-07-05T00:05:09"});
    EXPECT_EQ(r.out, "12 EDT -0400\n");
    // A non-numeric offset and 30 February are both usage errors.
    r = Ztv({"format", "--offset", "x", "2026-07-05T00:05:09"});
    EXPECT_EQ(r.code, 2);
    r = Ztv({"format", "2026-02-30T00:00:00"});
    EXPECT_EQ(r.code, 2);
}

TEST_F(ZtvTest, ListZonesOrEveryPlace) {
    // A plain list gives the four zone lines only; --all-cities adds the city lines, eight lines
    // in all.
    ZtvResult r = Ztv({"list"});
    EXPECT_EQ(r.out, "Australia, New South Wales [AUS]  (GMT+10) \u00AE\n"
                     "Denmark [DNK]  (GMT+1) \u00AE\n"
                     "India [IND]  (GMT+5.5)\n"
                     "United States, Eastern Time [USA]  (GMT-5) \u00AE\n");
    r = Ztv({"list", "--all-cities"});
    EXPECT_EQ(r.out.count('\n'), 8);
    // A city line carries its zone line's code and offset, as Bogotá under IND shows.
    EXPECT_TRUE(r.out.contains(u"Bogot\u00E1 [IND]  (GMT+5.5)\n"));
}

TEST_F(ZtvTest, SearchAndInfo) {
    // Without --accents 'bogota' does not match 'Bogotá': exit code 3 means nothing was found, and
    // the message goes to stderr without a carriage return.
    ZtvResult r = Ztv({"search", "bogota"});
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.startsWith("No countries or cities found with text 'bogota'."));
    EXPECT_FALSE(r.err.contains(QChar('\r')));
    // --accents lets plain letters match accented ones; --all-cities adds no second line for this
    // city.
    for (const QStringList& args :
         {QStringList{"--accents", "bogota"}, QStringList{"--accents", "--all-cities", "bogota"}}) {
        r = Ztv(QStringList{"search"} + args);
        EXPECT_EQ(r.code, 0) << args.join(' ').toStdString();
        EXPECT_EQ(r.out, u"Bogot\u00E1 [IND]  (GMT+5.5)\n");
    }
    // Cities are searched by default; --zones-only keeps to the zone lines.
    r = Ztv({"search", "new", "york"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "United States, New York [USA]  (GMT-5) \u00AE\n");
    // No zone line holds 'new york', so --zones-only finds nothing and exits 3; combining it with
    // --all-cities is a usage error.
    r = Ztv({"search", "--zones-only", "new york"});
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(Ztv({"search", "--zones-only", "--all-cities", "york"}).code, 2);
    // Each of the four zone lines contains an 'a', so all four are found.
    r = Ztv({"search", "--zones-only", "a"});
    EXPECT_EQ(r.out, "Australia, New South Wales [AUS]  (GMT+10) \u00AE\n"
                     "Denmark [DNK]  (GMT+1) \u00AE\n"
                     "India [IND]  (GMT+5.5)\n"
                     "United States, Eastern Time [USA]  (GMT-5) \u00AE\n");

    // The info block is 'label : value' lines; the GMT offset is padded with spaces, and the
    // offset from Copenhagen changes with today's date, so only its sign is checked.
    r = Ztv({"info", "Australia, Sydney"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n');
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(
        lines.mid(0, 6),
        (QStringList{"Country/Island : Australia", "City : Sydney",
                     "3-letter ISO country code : AUS", "Offset from GMT : +10    ",
                     "Start Date rule : FirstSunOct 2.00", "End Date rule : FirstSunApr 3.00"}));
    EXPECT_TRUE(lines.filter("Current offset from Copenhagen : +").size() == 1);
    // The place must be named as its line reads, so 'Sydney' alone is refused.
    EXPECT_EQ(Ztv({"info", "Sydney"}).code, 2);
}

TEST_F(ZtvTest, ABrokenTableIsReportedNeverMended) {
    const QStringList zones = t.Read("TIMEZONE.INF");
    // Swapping the first two lines breaks the table's order; ztv exits 1 without the dialog's
    // 'Click OK' wording and leaves the file exactly as swapped.
    t.Write("TIMEZONE.INF", {zones[1], zones[0]});
    ZtvResult r = Ztv({"local", "Denmark"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith("There was a sorting error in the TIMEZONE.INF file"));
    EXPECT_FALSE(r.err.contains("Click OK"));
    EXPECT_EQ(t.Read("TIMEZONE.INF"), (QStringList{zones[1], zones[0]}));

    // An hour offset of +99 is outside -14 to 14 and fails the read of the table with exit code 1.
    t.Write("TIMEZONE.INF", {"+99    x"});
    r = Ztv({"list"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith("Hour offset for this country was not in range -14 to 14"));
    // An unknown command and a time that is not a date are usage errors.
    EXPECT_EQ(Ztv({"bogus"}).code, 2);
    EXPECT_EQ(Ztv({"local", "--gmt", "yesterday", "Denmark"}).code, 2);
}

} // namespace

namespace {

TEST_F(ZtvTest, SunriseAndSunsetAtAPoint) {
    // Copenhagen at midsummer: 4:25:23 and 21:57:40 by the VSOP87 theory of PyEphem 4.1.4
    // (upper limb at -0:50); the hours are cut to the minute.
    ZtvResult r = Ztv({"sun", "55.6761", "12.5683", "--date", "2026-06-21", "--offset", "2"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // The six fields are the date, a number, rise and set as H:MM, and rise and set as decimal
    // hours in the clock --offset gives.
    QStringList fields = r.out.chopped(1).split('\t');
    ASSERT_EQ(fields.size(), 6) << r.out.toStdString();
    EXPECT_EQ(fields.mid(0, 4), QStringList({"2026-06-21", "9668", "4:25", "21:57"}));
    // The decimal hours keep the seconds: 4 + 25/60 + 23/3600 = 4.4231, allowed a minute either
    // way.
    EXPECT_NEAR(fields[4].toDouble(), 4 + 25 / 60.0 + 23 / 3600.0, 1 / 60.0);
    EXPECT_NEAR(fields[5].toDouble(), 21 + 57 / 60.0 + 40 / 3600.0, 1 / 60.0);
    // Sydney's winter sunrise at 6:59:58 on its clock is 20:59:58 the evening before on GMT.
    r = Ztv({"sun", "-33.8688", "151.2093", "--date", "2026-06-21"});
    fields = r.out.chopped(1).split('\t');
    ASSERT_EQ(fields.size(), 6) << r.out.toStdString();
    EXPECT_NEAR(fields[4].toDouble(), 20 + 59 / 60.0 + 58 / 3600.0, 1 / 60.0);
    EXPECT_NEAR(fields[5].toDouble(), 6 + 53 / 60.0 + 47 / 3600.0, 1 / 60.0);
    // Midnight sun and polar night: no hour, and the day says which.
    r = Ztv({"sun", "78.2232", "15.6267", "--date", "2026-06-21"});
    EXPECT_EQ(r.out, "2026-06-21\t9668\tup\tup\t\t\n");
    r = Ztv({"sun", "78.2232", "15.6267", "--date", "2026-12-21", "--offset", "1"});
    EXPECT_EQ(r.out, "2026-12-21\t9851\tdown\tdown\t\t\n");
    // A number with an exponent, as programs write small ones.
    r = Ztv({"sun", "1e-07", "0", "--date", "2026-06-21"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("2026-06-21\t9668\t5:5")) << r.out.toStdString();
    // Refused: latitude 91, longitude -180.5, a word for a number, 30 February, a point with no
    // --date, and a non-numeric offset.
    for (const QStringList& bad :
         {QStringList{"sun", "91", "0", "--date", "2026-06-21"},
          QStringList{"sun", "0", "-180.5", "--date", "2026-06-21"},
          QStringList{"sun", "north", "0", "--date", "2026-06-21"},
          QStringList{"sun", "0", "0", "--date", "2026-02-30"}, QStringList{"sun", "0", "0"},
          QStringList{"sun", "0", "0", "--date", "2026-06-21", "--offset", "x"}}) {
        r = Ztv(bad);
        EXPECT_EQ(r.code, 2) << bad.join(' ').toStdString();
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.err.isEmpty());
    }
}

// The first and last days of a polar day or night: the Sun only rises or only sets on the
// date, and the other event's fields are empty. The reference times are an ephemeris's.
TEST_F(ZtvTest, SunOnlyRisesOrOnlySetsAtTheEdgesOfPolarDayAndNight) {
    struct Case {
        const char* what;
        const char *lat, *lon, *date, *offset;
        const char *rise, *set; // H:MM, empty when there is none
        double hours;           // the reference's hour of the event that happens, as H:MM
    };
    const Case cases[] = {
        {"the night after a midnight sun", "67.948", "151.57", "2026-07-17", "10", "", "23:38",
         23 + 38 / 60.0},
        {"the first night in August", "71.575", "69.105", "2026-08-03", "5", "", "23:52",
         23 + 52 / 60.0},
        {"the last sunrise before the midnight sun", "66.067", "148.774", "2026-06-11", "10",
         "0:24", "", 24 / 60.0},
        {"the southern summer's first night", "-70.371", "48.521", "2026-01-26", "3", "", "23:22",
         23 + 22 / 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZtvResult r = Ztv({"sun", c.lat, c.lon, "--date", c.date, "--offset", c.offset});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        const QStringList fields = r.out.chopped(1).split('\t');
        ASSERT_EQ(fields.size(), 6) << r.out.toStdString();
        EXPECT_EQ(fields[0], c.date);
        // A non-empty rise marks a day with only a sunrise; otherwise the sunset is the event that
        // happens.
        const bool rises = *c.rise != 0;
        // The hour within a minute of the reference's minute; the other fields empty.
        const QStringList clock = fields[rises ? 2 : 3].split(':');
        ASSERT_EQ(clock.size(), 2) << r.out.toStdString();
        // H:MM becomes minutes past midnight, so 23:38 gives 1418 and the three-minute check works
        // across an hour's end.
        const int minutes = clock[0].toInt() * 60 + clock[1].toInt();
        const QStringList reference = QString(rises ? c.rise : c.set).split(':');
        // The Sun only grazes the horizon here: a hundredth of a degree moves the hour by a
        // minute or more, so three minutes are allowed, not one as elsewhere.
        EXPECT_LE(std::abs(minutes - (reference[0].toInt() * 60 + reference[1].toInt())), 3)
            << r.out.toStdString();
        // The reference minute runs from H:MM to H:MM + 1, so its middle is half a minute on; 3.5
        // minutes around it allow three minutes plus that half, e.g. 23:38 accepts 23.583 to
        // 23.700 hours.
        EXPECT_NEAR(fields[rises ? 4 : 5].toDouble(), c.hours + 0.5 / 60, 3.5 / 60)
            << r.out.toStdString();
        // The event that does not happen leaves both its clock field and its decimal field empty.
        EXPECT_EQ(fields[rises ? 3 : 2], "") << r.out.toStdString();
        EXPECT_EQ(fields[rises ? 5 : 4], "") << r.out.toStdString();
    }
}

TEST(ZtvSunAtPlace, SameAsAtThePlacesCoordinatesInItsOwnTime) {
    // A city at its map point (Munich: 48.13743 11.57549 in Cities.dbf), a zone line at its
    // zone's reference location (Japan: Asia/Tokyo +353916+1394441; Svalbard and Jan Mayen:
    // Arctic/Longyearbyen +7800+01600), each with its clock's offset on that date.
    const struct {
        const char* place;
        const char* date;
        // The coordinates and offset whose output --place must equal; Japan's are 35 + 39/60 +
        // 16/3600 = 35.65444 and 139 + 44/60 + 41/3600 = 139.74472.
        QStringList point;
    } cases[] = {
        {"Germany, Munich", "2027-06-21", {"48.13743", "11.57549", "--offset", "2"}},
        {"Germany, Munich", "2027-01-15", {"48.13743", "11.57549", "--offset", "1"}},
        {"Japan", "2027-06-21", {"35.6544444444444", "139.744722222222", "--offset", "9"}},
        {"Svalbard and Jan Mayen", "2027-06-21", {"78", "16", "--offset", "2"}},
    };
    // The full data folder is passed with --folder, so places beyond the small program folder are
    // known.
    const QStringList folder = {"--folder", ZENTAVO_DATA};
    for (const auto& c : cases) {
        const ZtvResult byPlace = RunZtv(folder + QStringList{"sun", "--place", c.place, "--date", c.date});
        const ZtvResult byPoint = RunZtv(folder + QStringList{"sun", "--date", c.date} + c.point);
        EXPECT_EQ(byPlace.code, 0) << byPlace.err.toStdString();
        // Equal output shows --place picks the same point and offset, including Munich's change
        // from 2 in June to 1 in January.
        EXPECT_EQ(byPlace.out, byPoint.out) << c.place;
        EXPECT_TRUE(byPlace.out.startsWith(QString(c.date) + '\t')) << c.place;
    }
    // Without a date: today at the place.
    const ZtvResult today = RunZtv(folder + QStringList{"sun", "--place", "Japan"});
    EXPECT_EQ(today.code, 0) << today.err.toStdString();
    const QDate day = QDate::fromString(today.out.left(10), Qt::ISODate);
    // Today at the place can differ from the machine's date by a day, hence the one-day allowance.
    EXPECT_LE(std::abs(day.daysTo(QDate::currentDate())), 1) << today.out.toStdString();
    // Refused: an unknown place, --place with coordinates, --place with --offset, and 30 February.
    for (const QStringList& bad : {QStringList{"sun", "--place", "Atlantis"},
                                   QStringList{"sun", "--place", "Japan", "35", "139"},
                                   QStringList{"sun", "--place", "Japan", "--offset", "9"},
                                   QStringList{"sun", "--place", "Japan", "--date", "2027-02-30"}}) {
        const ZtvResult r = RunZtv(folder + bad);
        EXPECT_EQ(r.code, 2) << bad.join(' ').toStdString();
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.err.isEmpty());
    }
}

TEST_F(ZtvTest, DistanceAlongTheGeodesic) {
    // GeodSolve -i (GeographicLib 2.1.2, WGS84): 409822.211 m and 111319.491 m.
    ZtvResult r = Ztv({"distance", "48.85", "2.35", "51.80", "-1.10"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // Kilometres, rounded to whole ones: 409822.211 m prints 410 and 111319.491 m prints 111.
    EXPECT_EQ(r.out, "410\n");
    // 179.5 and -179.5 are one degree apart across the 180th meridian, not 359.
    r = Ztv({"distance", "0", "179.5", "0", "-179.5"});
    EXPECT_EQ(r.out, "111\n");
    r = Ztv({"distance", "0", "181", "0", "0"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "Not a longitude between -180 and 180: 181\n");
}

TEST_F(ZtvTest, NearestCityAndItsPlace) {
    // Each line is the country code, the country, the city, a number, and the place line the city
    // is shown under.
    ZtvResult r = Ztv({"nearest", "40.71", "-74.0", "--width", "5"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "USA\tUnited States\tNew York\t8804190\tUnited States, New York\n");
    // Not in the tables as "Denmark, Copenhagen": the first line that names the city.
    r = Ztv({"nearest", "55.68", "12.57"});
    EXPECT_EQ(r.out, "DNK\tDenmark\tCopenhagen\t1153615\tCopenhagen\n");
    r = Ztv({"nearest", "-33.87", "151.21", "--width", "10"});
    EXPECT_EQ(r.out, "AUS\tAustralia\tSydney\t4627345\tAustralia, Sydney\n");
    // Across the 180th meridian: Labasa, Fiji, at 179.36 E is 0.65 degrees from 179.99 W.
    r = Ztv({"nearest", "-16.43", "-179.99", "--width", "360"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("FJI\tFiji\tLabasa\t")) << r.out.toStdString();
    // With nothing found the exit code is 3 and stdout is empty; a width of 0 is a usage error
    // instead.
    r = Ztv({"nearest", "30", "-30"});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.out, "");
    r = Ztv({"nearest", "48.85", "2.35", "--width", "0"});
    EXPECT_EQ(r.code, 2);
}

// An installed copy: the programs in PREFIX/bin, the shipped files in PREFIX/share/zentavo,
// the user's tables in the user's data folder with no WorldMap of its own. The map comes
// from the installed files, also when the user's folder holds a copy that cannot be read.
TEST(ZtvInstalled, NearestFindsTheInstalledMap) {
    // prefix stands for the installation and data/Zentavo for the user's folder, which HOME and
    // XDG_DATA_HOME below point the program to.
    QTemporaryDir root;
    const QString prefix = root.filePath("prefix");
    const QString shipped = prefix + "/share/zentavo";
    const QString user = root.filePath("data/Zentavo");
    for (const QString& folder : {prefix + "/bin", shipped + "/WorldMap", user})
        ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(ZENTAVO_BIN_DIR "/ztv", prefix + "/bin/ztv"));
    for (const char* f : {"TIMEZONE.INF", "CITY.INF", "TIMEZONE.INI"})
        for (const QString& to : {shipped, user})
            ASSERT_TRUE(QFile::copy(QStringLiteral(ZENTAVO_DATA "/") + f, to + '/' + f));
    const QDir map(QStringLiteral(ZENTAVO_DATA "/WorldMap"));
    // Only the shipped folder gets a WorldMap, so the map can come from nowhere else.
    for (const QString& f : map.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(map.filePath(f), shipped + "/WorldMap/" + f));
    auto nearest = [&] {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", root.path());
        env.insert("XDG_DATA_HOME", root.filePath("data"));
        p.setProcessEnvironment(env);
        // The installed copy runs with no --folder and must find both folders on its own.
        p.start(prefix + "/bin/ztv", {"nearest", "48.85", "2.35", "--width", "5"});
        EXPECT_TRUE(p.waitForFinished(20000));
        return ZtvResult{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                         QString::fromUtf8(p.readAllStandardError())};
    };
    ZtvResult r = nearest();
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("FRA\tFrance\tParis\t")) << r.out.toStdString();

    // A Country.shp in the user's folder that is not a shapefile must change neither the answer
    // nor stderr.
    ASSERT_TRUE(QDir().mkpath(user + "/WorldMap"));
    QFile broken(user + "/WorldMap/Country.shp");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a shapefile at all");
    broken.close();
    r = nearest();
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("FRA\tFrance\tParis\t")) << r.out.toStdString();
    EXPECT_EQ(r.err, "");
}

// Every command reads dates and times one way: four-digit years from 1 to 9999, real dates,
// one message for each kind.
TEST_F(ZtvTest, DatesAndTimesAreReadOneWayByEveryCommand) {
    // The out folder exists so that the tables case below is refused for its date alone.
    QDir(t.program.folder).mkdir("out");
    const QString notATime = "Not a time of the form YYYY-MM-DDTHH:MM:SS: ";
    const QString notADate = "Not a date of the form YYYY-MM-DD: ";
    // Year 0, year 10000, 29 February 2027, unpadded fields and month 13 are each refused with the
    // one message of their kind.
    const struct {
        QStringList args;
        QString err;
    } refused[] = {
        {{"format", "--format", "YYYY-MM-DD", "0000-01-01T00:00:00"},
         notATime + "0000-01-01T00:00:00"},
        {{"format", "10000-01-01T00:00:00"}, notATime + "10000-01-01T00:00:00"},
        {{"local", "--gmt", "2027-02-29T00:00:00", "Denmark"}, notATime + "2027-02-29T00:00:00"},
        {{"local", "--local", "2027-1-5T00:00:00", "Denmark"}, notATime + "2027-1-5T00:00:00"},
        {{"calendar", "--now", "0000-12-31T12:00:00"}, notATime + "0000-12-31T12:00:00"},
        {{"calendar", "0000-12"}, "Not a month of the form YYYY-MM: 0000-12"},
        {{"calendar", "9999-12"}, "The months shown must lie within the years 1 to 9999."},
        {{"changes", "--from", "0000-01-01", "Denmark"}, notADate + "0000-01-01"},
        {{"changes", "--to", "2027-13-01", "Denmark"}, notADate + "2027-13-01"},
        {{"overlap", "--date", "0000-03-05", "Denmark"}, notADate + "0000-03-05"},
        {{"overlap", "--date", "2027-3-5", "Denmark"}, notADate + "2027-3-5"},
        {{"sun", "0", "0", "--date", "0000-06-21"}, notADate + "0000-06-21"},
        {{"report", "planner", "--date", "1-7-1", "--city2", "Denmark"}, notADate + "1-7-1"},
        {{"report", "yearly", "--now", "0000-01-01T00:00:00"}, notATime + "0000-01-01T00:00:00"},
        {{"report", "calculator", "--at", "2027-02-30T10:00:00", "--main"},
         notATime + "2027-02-30T10:00:00"},
        {{"tables", "--out", t.program.folder + "/out", "--from", "2027-02-30"},
         notADate + "2027-02-30"},
    };
    for (const auto& c : refused) {
        const ZtvResult r = Ztv(c.args);
        EXPECT_EQ(r.code, 2) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, c.err + "\n") << c.args.join(' ').toStdString();
        EXPECT_EQ(r.out, "");
    }
    // The first and the last years every command writes are read.
    const std::pair<QStringList, QString> read[] = {
        {{"format", "--format", "YYYY-MM-DD", "0001-01-01T00:00:00"}, "1-01-01\n"},
        {{"format", "--format", "YYYY-MM-DD", "9999-12-31T23:59:59"}, "9999-12-31\n"},
    };
    // YYYY writes year 1 as 1, without padding, though input must give all four digits.
    for (const auto& [args, out] : read) {
        const ZtvResult r = Ztv(args);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, out);
    }
    // 9999-12 is refused above while 9999-11 and 0001-01 are read, so the months shown run one
    // month past the given one and none before it.
    EXPECT_EQ(Ztv({"calendar", "9999-11"}).code, 0);
    EXPECT_EQ(Ztv({"calendar", "0001-01"}).code, 0);
}

// "ztv COMMAND --help" prints that command's usage, for every command the usage names.
TEST_F(ZtvTest, EveryCommandHasItsHelp) {
    const ZtvResult all = Ztv({"--help"});
    ASSERT_EQ(all.code, 0);
    QStringList names;
    // Command lines in the usage are indented two spaces and start with a lowercase letter; the
    // first word is the command's name.
    for (const QString& line : all.out.split('\n'))
        if (line.startsWith("  ") && line.size() > 2 && line.at(2).isLower())
            names.append(line.mid(2).section(' ', 0, 0));
    names.removeDuplicates();
    // At least 15 names keeps the test from passing when the parse finds few or none.
    ASSERT_GE(names.size(), 15);
    for (const QString& name : names) {
        const ZtvResult r = Ztv({name, "--help"});
        EXPECT_EQ(r.code, 0) << name.toStdString();
        EXPECT_TRUE(r.out.startsWith("Usage: ztv")) << name.toStdString();
        // Each command's help names it on an indented line and is shorter than the full usage, so
        // it is not the whole usage again.
        EXPECT_TRUE(r.out.contains("\n  " + name + " ")) << name.toStdString();
        EXPECT_EQ(r.err, "") << name.toStdString();
        EXPECT_LT(r.out.size(), all.out.size()) << name.toStdString();
    }
}

// The conventions every command-line program keeps: -h is --help, --version names the version.
TEST_F(ZtvTest, ShortHelpAndVersion) {
    const ZtvResult help = Ztv({"--help"});
    const ZtvResult shortHelp = Ztv({"-h"});
    EXPECT_EQ(shortHelp.code, 0);
    EXPECT_EQ(shortHelp.out, help.out);
    EXPECT_EQ(Ztv({"local", "-h"}).out, Ztv({"local", "--help"}).out);
    // RunZtv, given no --folder here, must answer --version just as Ztv does.
    for (const ZtvResult& r : {Ztv({"--version"}), RunZtv({"--version"})}) {
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(
            QRegularExpression("^ztv [0-9]+\\.[0-9]+(\\.[0-9]+)?\n$").match(r.out).hasMatch())
            << r.out.toStdString();
        EXPECT_EQ(r.err, "");
    }
}

} // namespace
