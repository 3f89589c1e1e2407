// The tray icon's tooltip and menu carry the clocks of entry 1 and entries 3 to 9.
#include "clock/entries.h"
#include "support/main_fixture.h"
#include "ui/main/tray_clocks.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// The test loads entries 1 and 4 with names and leaves the rest empty, so only those two can show
// up in the tooltip and the menu.
TEST(TrayClocks, TooltipAndMenuShowTheClocksAboveTheMenusOwnItems) {
    MainFixture f;
    f.LoadWithEntries({"Copenhagen", "", "", "Japan", "", "", "", "", ""});
    QSystemTrayIcon icon;
    QAction exit(QStringLiteral("E&xit"));
    // The exit action is handed in as an item of the menu's own, and the shown results put it
    // after a separator, below the clock lines.
    TrayClocks clocks(f.program, icon, {&exit});
    // Until the first Update the tooltip holds only the program's name.
    EXPECT_EQ(icon.toolTip(), QStringLiteral("Zentavo")) << "before the first tick";

    EntryRows rows;
    ComputeEntries(f.program, rows);
    // Update rebuilds both the tooltip and the menu: one line per filled entry, each as "name
    // HH.MM", joined by a newline in the tooltip.
    clocks.Update();
    EXPECT_EQ(icon.toolTip(), QStringLiteral("Copenhagen  14.30\nJapan  21.30"));

    ASSERT_EQ(icon.contextMenu(), clocks.Menu());
    QStringList texts;
    for (QAction* item : clocks.Menu()->actions()) {
        texts.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        if (!item->isSeparator()) {
            // Clock lines are shown disabled, so they cannot be chosen; only the action passed in
            // stays enabled.
            EXPECT_EQ(item->isEnabled(), item == &exit) << item->text().toStdString();
        }
    }
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("Copenhagen  14.30"), QStringLiteral("Japan  21.30"),
                           QStringLiteral("-"), QStringLiteral("E&xit")}));

    // Entry 4 emptied: its line goes, the next minute's times come.
    f.program.entry(4) = Entry{};
    f.clock.Set(MakeLocal(2025, 7, 1, 14, 31, 0), MakeGmt(2025, 7, 1, 12, 31, 0));
    ComputeEntries(f.program, rows);
    clocks.Update();
    EXPECT_EQ(icon.toolTip(), QStringLiteral("Copenhagen  14.31"));
    // One clock line, the separator and the exit action: the emptied entry's line has gone from
    // the menu as well.
    EXPECT_EQ(clocks.Menu()->actions().size(), 3);
    EXPECT_EQ(clocks.Menu()->actions().front()->text(), QStringLiteral("Copenhagen  14.31"));
}

} // namespace
} // namespace zentavo::test
