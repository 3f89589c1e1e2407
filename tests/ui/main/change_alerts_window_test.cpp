// The main window's change alerts and calendar export, driven as a user drives them.
#include "support/main_fixture.h"
#include "support/modal_helper.h"
#include "ui/main/change_alert_watch.h"
#include "ui/main/frm_time_zone.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>

namespace zentavo::test {
namespace {

struct ChangeAlertsWindow : ::testing::Test {
    MainFixture f;
    std::unique_ptr<FrmTimeZone> window;

    bool Start(QStringList settings) {
        f.Write(QStringLiteral("TIMEZONE.INI"),
                QStringList{"MyLocal=Copenhagen", "Local1=Australia, Sydney", "Local2=India",
                            "Local3=Denmark", "FirstTime=0"} +
                    settings);
        window = std::make_unique<FrmTimeZone>(f.program);
        return window->Load();
    }
    QString Tip(int k) const {
        auto* label = window->findChild<QLabel*>(QStringLiteral("lblCity(%1)").arg(k));
        EXPECT_NE(label, nullptr);
        auto* time = window->findChild<QLabel*>(QStringLiteral("lblTime(%1)").arg(k));
        EXPECT_EQ(label->toolTip(), time->toolTip()); // the whole row says it
        return label->toolTip();
    }
};

TEST_F(ChangeAlertsWindow, RowsTellTheComingChangeAndFollowTheDays) {
    // Monday 20 October 2025, 14:00 in Copenhagen; Denmark changes on Sunday the 26th.
    f.clock.Set(MakeLocal(2025, 10, 20, 14), MakeGmt(2025, 10, 20, 12));
    ASSERT_TRUE(Start({}));
    const QString soon = "Clocks go back 1 hour on Sunday 26 October at 03:00 (in 6 days)";
    // Each row after the first says first how far it is from row 1.
    EXPECT_EQ(Tip(0), soon);
    EXPECT_EQ(Tip(1), "2 hours behind you");                  // GMT
    EXPECT_EQ(Tip(2), "9 hours ahead of you");                // Sydney changes in April
    EXPECT_EQ(Tip(3), "3 hours 30 minutes ahead of you");     // India
    EXPECT_EQ(Tip(4), "same time as you\n" + soon);

    // Without a tray nothing is told; with one, each change once a day.
    auto* watch = window->findChild<ChangeAlertWatch*>(QStringLiteral("changeAlertWatch"));
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(watch->Told().isEmpty());
    QStringList shown;
    watch->notifier = [&shown](const QString& text) { shown.append(text); };

    // The next tick in the same day changes nothing; the first after midnight counts down.
    f.clock.Set(MakeLocal(2025, 10, 20, 23, 59, 59), MakeGmt(2025, 10, 20, 21, 59, 59));
    window->RefreshEntries();
    EXPECT_EQ(Tip(0), soon);
    f.clock.Set(MakeLocal(2025, 10, 21), MakeGmt(2025, 10, 20, 22));
    window->RefreshEntries();
    EXPECT_EQ(Tip(0), "Clocks go back 1 hour on Sunday 26 October at 03:00 (in 5 days)");

    const QString next = Tip(0);
    EXPECT_EQ(shown, (QStringList{"Copenhagen: " + next, "Denmark: " + next}));
    EXPECT_EQ(watch->Told(), shown);
    window->RefreshEntries();
    EXPECT_EQ(shown.size(), 2);

    // Off in the options: the rows fall silent at the next tick.
    f.program.settings.dstAlertDays = 0;
    window->RefreshEntries();
    EXPECT_EQ(Tip(0), "");
    EXPECT_EQ(Tip(4), "same time as you");
}

TEST_F(ChangeAlertsWindow, FewerDaysThanTheChangeIsAway) {
    f.clock.Set(MakeLocal(2025, 10, 20, 14), MakeGmt(2025, 10, 20, 12));
    ASSERT_TRUE(Start({"DstAlertDays=3"}));
    EXPECT_EQ(Tip(0), "");
    ASSERT_TRUE(window->findChild<ChangeAlertWatch*>(QStringLiteral("changeAlertWatch")));
}

TEST_F(ChangeAlertsWindow, ExportFollowsTheTimezoneInfoItemsAndSavesTheCalendar) {
    f.clock.Set(MakeLocal(2025, 10, 20, 14), MakeGmt(2025, 10, 20, 12));
    ASSERT_TRUE(Start({}));
    ASSERT_NE(window->mnuExportChanges, nullptr);
    EXPECT_EQ(window->mnuExportChanges->objectName(), "mnuExportChanges");
    EXPECT_EQ(window->mnuExportChanges->text(), "&Export Daylight-Saving Changes...");
    // After the menu's own items, whose last is About.
    const QList<QAction*> actions = window->mnuTimezoneInfo->actions();
    EXPECT_GT(actions.indexOf(window->mnuExportChanges), actions.indexOf(window->mnuAbout));
    EXPECT_TRUE(window->mnuExportChanges->isEnabled());

    const QString target = f.program.PathOf("changes.ics");
    QString proposed;
    WhenModal([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->objectName(), "dlgExportChanges");
        proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
        files->selectFile(target);
        dialog->accept();
    });
    window->mnuExportChanges->trigger();
    EXPECT_EQ(proposed, "Daylight-Saving Changes.ics");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Copenhagen and Denmark (26 Oct 2025, 29 Mar 2026), Sydney (5 Apr, 4 Oct 2026).
    EXPECT_EQ(text.count("BEGIN:VEVENT"), 6);
    EXPECT_TRUE(text.contains("SUMMARY:Copenhagen: clocks go back 1 hour"));
    EXPECT_TRUE(text.contains("DTSTART:20251026T010000Z"));
    EXPECT_TRUE(text.contains("DTSTART:20260329T010000Z"));
    EXPECT_FALSE(text.contains("DTSTART:20261025"));
    EXPECT_TRUE(f.messages.informed.isEmpty());

    // Cancelled: nothing is written.
    QFile::remove(target);
    WhenModal([](QDialog* dialog) { dialog->reject(); });
    window->mnuExportChanges->trigger();
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
} // namespace zentavo::test
