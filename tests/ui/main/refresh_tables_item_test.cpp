// Refresh Tables from This Computer, chosen from the main window's menu.
#include "history/zone_sources.h"
#include "refresh/transition_source.h"
#include "support/main_fixture.h"
#include "ui/main/frm_time_zone.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>

namespace zentavo::test {
namespace {

struct RefreshItemTest : ::testing::Test {
    MainFixture f;
    std::unique_ptr<FrmTimeZone> window;

    // Item builds a fresh window on each call and expects Load to succeed, so a test can first
    // replace files or set the clock. It returns the action found by object name, or null, which
    // every caller asserts against.
    QAction* Item() {
        window = std::make_unique<FrmTimeZone>(f.program);
        EXPECT_TRUE(window->Load());
        return window->findChild<QAction*>(QStringLiteral("mnuRefreshTables"));
    }
};

TEST_F(RefreshItemTest, StandsBelowDownloadInTimezoneInfo) {
    QAction* item = Item();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("&Refresh Tables from This Computer"));
    EXPECT_TRUE(item->isEnabled());
    const QList<QAction*> actions = window->mnuTimezoneInfo->actions();
    const qsizetype at = actions.indexOf(item);
    // After the menu's own items, whose last is About.
    EXPECT_GT(at, actions.indexOf(window->mnuAbout));
}

TEST_F(RefreshItemTest, TablesWithoutZoneSourcesStayAsTheyAre) {
    const QStringList before = f.Read(QStringLiteral("TIMEZONE.INF"));
    QAction* item = Item();
    ASSERT_NE(item, nullptr);
    // Load may already have shown messages; clearing them leaves only the ones the trigger causes.
    f.messages.informed.clear();
    item->trigger();
    ASSERT_EQ(f.messages.informed.size(), 1);
    EXPECT_TRUE(f.messages.informed[0].contains(QStringLiteral("zone-sources.tsv")));
    EXPECT_TRUE(f.messages.informed[0].endsWith(
        QStringLiteral("The time-zone tables in use are unchanged.")));
    // The tables file is compared line for line with its content before the trigger.
    EXPECT_EQ(f.Read(QStringLiteral("TIMEZONE.INF")), before);
}

TEST_F(RefreshItemTest, TheShippedTablesRefreshedOnTheirOwnDayStayTheSame) {
    for (const char* name :
         {"TIMEZONE.INF", "CITY.INF", "FLAG.INF", "FLAG.ZIP", "TIMEZONE.INI", "zone-sources.tsv"}) {
        // QFile::copy does not overwrite an existing file, so the fixture's file is removed first.
        QFile::remove(f.program.PathOf(name));
        QFile::copy(QStringLiteral(ZENTAVO_DATA "/") + name, f.program.PathOf(name));
    }
    const ZoneSources shipped =
        ReadZoneSources(f.program.PathOf(QStringLiteral("zone-sources.tsv"))).value();
    // The zone database the tests read (TZDIR) is the one the tables were made from.
    ASSERT_EQ(SystemTransitionSource().Version(), shipped.version);
    // The clock is set to 09:00 on the first covered day, with local and GMT the same.
    const std::chrono::local_days day{*shipped.coverFrom};
    f.clock.Set(LocalTime{day} + std::chrono::hours{9},
                GmtTime{day.time_since_epoch()} + std::chrono::hours{9});
    const QStringList before = f.Read(QStringLiteral("TIMEZONE.INF"));
    QAction* item = Item();
    ASSERT_NE(item, nullptr);
    f.messages.informed.clear();
    item->trigger();
    ASSERT_EQ(f.messages.informed.size(), 1);
    // The result stands after a blank line (two carriage returns). The streamed text shows the
    // whole message if the check fails.
    EXPECT_TRUE(f.messages.informed[0].endsWith(QStringLiteral("\r\rNo line changed.")))
        << f.messages.informed[0].toStdString();
    EXPECT_EQ(f.Read(QStringLiteral("TIMEZONE.INF")), before);
    // The settings take the version the tables were made from.
    EXPECT_EQ(f.program.settings.timezonetableVersion, shipped.version);
}

} // namespace
} // namespace zentavo::test
