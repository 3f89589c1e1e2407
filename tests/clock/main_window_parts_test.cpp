// The main window's work around the clocks: update countdown, the two boxes, placement,
// the tray's choice of window, About, and the files an interrupted update leaves behind.
#include "clock/about.h"
#include "clock/option_boxes.h"
#include "clock/update_files.h"
#include "clock/window_placement.h"
#include "core/time_format.h"
#include "net/download_site.h"
#include "support/main_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

TEST(CountDownServerCheck, EveryFifthStart) {
    struct Case {
        bool automatic;
        int before;
        bool due;
        int after;
    };
    // Only a counter of 1 makes a check due, and it then starts again at 5; any other value counts
    // down by one. With automatic download off the counter stays as it is and no check is ever
    // due.
    const Case cases[] = {
        {true, 0, false, -1}, // a first start: the next start reads -1 as 1
        {true, 1, true, 5},   {true, 2, false, 1},  {true, 3, false, 2},
        {true, 5, false, 4},  {false, 1, false, 1}, {false, 3, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.automatic << " " << c.before);
        Settings s;
        s.useAutomaticDownload = c.automatic;
        s.checkServerAt1 = c.before;
        EXPECT_EQ(CountDownServerCheck(s), c.due);
        EXPECT_EQ(s.checkServerAt1, c.after);
    }
}

// A build that names no download site contacts no server on its own; the caption says which
// check runs.
TEST(AutomaticCheck, AsksASiteOnlyWhenOneIsNamed) {
    // The test needs a build without a site, because a site that is built in would make every
    // check use it.
    if (!DownloadSite().isEmpty())
        GTEST_SKIP() << "this build names a download site";
    // With no variable and no site set on the program, the automatic check stays offline.
    qunsetenv("ZENTAVO_DOWNLOAD_SITE");
    TestProgram t;
    EXPECT_FALSE(AutomaticCheckUsesSite(t.program));
    EXPECT_TRUE(AutomaticCheckCaption(t.program).startsWith("Use Automatic Update (uncheck"));
    EXPECT_TRUE(AutomaticCheckCaption(t.program).contains("does not use the internet"));

    // The environment variable alone is enough to name a site.
    qputenv("ZENTAVO_DOWNLOAD_SITE", "https://tables.example.org/index.html");
    EXPECT_TRUE(AutomaticCheckUsesSite(t.program));
    qunsetenv("ZENTAVO_DOWNLOAD_SITE");
    // A site set on the program counts as well, even after the variable is gone.
    t.program.downloadSite = QStringLiteral("http://127.0.0.1:8080/index.html");
    EXPECT_TRUE(AutomaticCheckUsesSite(t.program));
    EXPECT_TRUE(AutomaticCheckCaption(t.program).startsWith(
        "Use Automatic Download (uncheck if you don't want automatic checking"));
}

TEST(UseAmPmClick, AddsAndRemovesTheMarker) {
    TestProgram t;
    Program& p = t.program;
    p.settings.lastAmPmType = QStringLiteral("AM/PM");
    const QString plain = p.settings.timeFormat;

    // Turning AM/PM on inserts the remembered marker after the seconds, so 14:30 reads as 2.30.00
    // PM.
    UseAmPmClick(p, true);
    EXPECT_EQ(p.settings.timeFormat, QStringLiteral("h.mm.ss AM/PM on WWWW D. MMMM YYYY"));
    EXPECT_TRUE(p.settings.useAmPm);
    EXPECT_EQ(FormatTime(p.formatTokens, p.settings, MakeLocal(2025, 7, 1, 14, 30, 0), 1, 1),
              QStringLiteral("2.30.00 PM on Tuesday 1. July 2025"));

    UseAmPmClick(p, true); // the label runs the rule again: nothing is added twice
    EXPECT_EQ(p.settings.timeFormat, QStringLiteral("h.mm.ss AM/PM on WWWW D. MMMM YYYY"));

    UseAmPmClick(p, false);
    // Turning it off gives back exactly the format there was before.
    EXPECT_EQ(p.settings.timeFormat, plain);
    EXPECT_FALSE(p.settings.useAmPm);
    EXPECT_EQ(FormatTime(p.formatTokens, p.settings, MakeLocal(2025, 7, 1, 14, 30, 0), 1, 1),
              QStringLiteral("14.30.00 on Tuesday 1. July 2025"));
}

TEST(UseAllCitiesClick, MarksTheCityListStale) {
    TestProgram t;
    t.program.cityListStale = false;
    // Switching the option either way marks the city list as needing to be built again.
    UseAllCitiesClick(t.program, true);
    EXPECT_TRUE(t.program.settings.useAllCities);
    EXPECT_TRUE(t.program.cityListStale);
    t.program.cityListStale = false;
    UseAllCitiesClick(t.program, false);
    EXPECT_FALSE(t.program.settings.useAllCities);
    EXPECT_TRUE(t.program.cityListStale);
}

TEST(MainWindowPosition, SavedOrCentred) {
    struct Case {
        const char* what;
        int top, left; // twips
        QRect screen;
        QPoint expected;
    };
    const QSize size = kMainWindowSize;
    EXPECT_EQ(size, QSize(472, 468));
    // Saved twips become pixels at 15 to one: a top of 1500 is 100 and a left of 3000 is 200. A
    // saved left alone is still used. With both at 0 the window is centred: (1280 − 472) / 2 = 404
    // and (1024 − 468) / 2 = 278. On a 480-high screen the top would be 6 px, which is 90 twips,
    // so it drops to 0; on a 496-high screen it is 14 px, 210 twips, and stays.
    const Case cases[] = {
        {"saved", 1500, 3000, QRect(0, 0, 1280, 1024), QPoint(200, 100)},
        {"saved left only", 0, 30, QRect(0, 0, 1280, 1024), QPoint(2, 0)},
        {"centred", 0, 0, QRect(0, 0, 1280, 1024), QPoint(404, 278)},
        {"centred top under 200 twips", 0, 0, QRect(0, 0, 1280, 480), QPoint(404, 0)},
        {"centred top of 200 twips and more", 0, 0, QRect(0, 0, 1280, 496), QPoint(404, 14)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s;
        s.mainTop = c.top;
        s.mainLeft = c.left;
        EXPECT_EQ(MainWindowPosition(s, size, c.screen), c.expected);
    }
}

TEST(FirstOpenWindowName, FollowsTheOrderOfTheWindows) {
    TestProgram t;
    Program& p = t.program;
    // With no window open the name is empty.
    EXPECT_EQ(FirstOpenWindowName(p), QString());
    p.calendarOpen = true;
    // Each window opened next outranks the ones before it, so frmShow comes first and frmCalendar
    // last.
    EXPECT_EQ(FirstOpenWindowName(p), QStringLiteral("frmCalendar"));
    p.selectZoneOpen = true;
    EXPECT_EQ(FirstOpenWindowName(p), QStringLiteral("frmSelectZone"));
    p.searchOpen = true;
    EXPECT_EQ(FirstOpenWindowName(p), QStringLiteral("frmSearch"));
    p.infoOpen = true;
    EXPECT_EQ(FirstOpenWindowName(p), QStringLiteral("frmInfo"));
    p.calculatorOpen = true;
    EXPECT_EQ(FirstOpenWindowName(p), QStringLiteral("frmEnterMyTime"));
    p.mapOpen = true;
    EXPECT_EQ(FirstOpenWindowName(p), QStringLiteral("frmMap"));
    p.showOpen = true;
    EXPECT_EQ(FirstOpenWindowName(p), QStringLiteral("frmShow"));
}

TEST(AboutText, TellsTheVersionAndWhatTheSettingsSay) {
    TestProgram t;
    EXPECT_EQ(VersionText(), QStringLiteral("1.8"));
    t.program.settings.programVersion = QStringLiteral("1.7");
    // The About text is three lines split at carriage returns: version, licences and where to
    // report.
    const QStringList older = AboutText(t.program).split(QLatin1Char('\r'));
    ASSERT_EQ(older.size(), 3);
    EXPECT_EQ(
        older[0],
        QStringLiteral("This is version 1.8 (but INI file shows it is version 1.7) of Zentavo."));
    // The program's licence, and each data set's own.
    for (const char* licence :
         {"GPL-3.0-or-later", "GeoNames", "CC BY 4.0", "public domain", "flag-icons (MIT)"})
        EXPECT_TRUE(older[1].contains(QLatin1String(licence))) << licence;
    EXPECT_TRUE(older[2].contains(QStringLiteral("issue tracker")));

    t.program.settings.programVersion = QStringLiteral("1.8");
    // When the settings name the same version, the bracketed note about the INI file is left out.
    EXPECT_TRUE(
        AboutText(t.program).startsWith(QStringLiteral("This is version 1.8 of Zentavo.\r")));
}

TEST(TableBackups, RestoredOverTheTablesThenDeleted) {
    TestProgram t;
    QDir(t.program.folder).mkdir(QStringLiteral("WorldMap"));
    t.Write(QStringLiteral("CITY.INF"), {QStringLiteral("@ Broken")});
    t.Write(QStringLiteral("TIMEZONE.INF"), {QStringLiteral("broken")});
    t.Write(QStringLiteral("WorldMap/city.inf"),
            {QStringLiteral("@ Denmark"), QStringLiteral("Copenhagen")});
    t.Write(QStringLiteral("WorldMap/timezone.inf"), {QStringLiteral("+1 Denmark")});
    t.Write(QStringLiteral("server.inf"), {QStringLiteral("1.9")});

    // The leftover server.inf is removed, and the backups in WorldMap, under lower-case names, are
    // copied over the broken tables.
    RemoveServerLeftover(t.program);
    RestoreTableBackups(t.program);
    EXPECT_FALSE(QFile::exists(t.program.PathOf(QStringLiteral("server.inf"))));
    EXPECT_EQ(t.Read(QStringLiteral("CITY.INF")),
              QStringList({QStringLiteral("@ Denmark"), QStringLiteral("Copenhagen")}));
    EXPECT_EQ(t.Read(QStringLiteral("TIMEZONE.INF")), QStringList({QStringLiteral("+1 Denmark")}));

    // Deleting the backups leaves the restored tables in place.
    DeleteTableBackups(t.program);
    EXPECT_FALSE(QFile::exists(t.program.PathOf(QStringLiteral("WorldMap/city.inf"))));
    EXPECT_FALSE(QFile::exists(t.program.PathOf(QStringLiteral("WorldMap/timezone.inf"))));
    EXPECT_EQ(t.Read(QStringLiteral("CITY.INF")),
              QStringList({QStringLiteral("@ Denmark"), QStringLiteral("Copenhagen")}));
}

TEST(TableBackups, NothingHappensWithoutThem) {
    TestProgram t;
    t.Write(QStringLiteral("CITY.INF"), {QStringLiteral("@ Denmark")});
    // Without backups, restoring and deleting both leave the tables untouched.
    RestoreTableBackups(t.program);
    DeleteTableBackups(t.program);
    EXPECT_EQ(t.Read(QStringLiteral("CITY.INF")), QStringList({QStringLiteral("@ Denmark")}));
}

} // namespace
} // namespace zentavo::test
