// The Alarms window driven as a user drives it, offscreen, from the main window's menu: the
// list, alarms added, edited and removed by mouse and by keyboard alone, the file written;
// and the main window's tick showing an alarm once, late after a jump of the clock.
#include "support/main_fixture.h"
#include "support/modal_helper.h"

#include "ui/alarms/alarm_watch.h"
#include "ui/alarms/frm_alarm.h"
#include "ui/alarms/frm_alarms.h"
#include "ui/main/frm_time_zone.h"
#include "ui/places/frm_search.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// The main window on the small tables, Copenhagen its own place, on 1 July 2025 at 14:30 in
// Copenhagen (21:30 in Japan), with ALARMS.INI as given.
struct AlarmsProgram : MainFixture {
    explicit AlarmsProgram(const QStringList& alarms) {
        Write(QStringLiteral("TIMEZONE.INI"),
              {QStringLiteral("MyLocal=Copenhagen"), QStringLiteral("FirstTime=0"),
               QStringLiteral("UseAutomaticDownload=0")});
        Write(QStringLiteral("ALARMS.INI"), alarms);
        main = std::make_unique<FrmTimeZone>(program);
        loaded = main->Load();
        program.mainWindow = main.get();
    }
    FrmAlarms* Open() {
        auto* item = main->findChild<QAction*>(QStringLiteral("mnuAlarms"));
        EXPECT_NE(item, nullptr);
        if (item)
            item->trigger();
        return main->findChild<FrmAlarms*>(QStringLiteral("frmAlarms"));
    }
    static QStringList Rows(const FrmAlarms& w) {
        QStringList rows;
        for (int r = 0; r < w.lstAlarms->topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < w.lstAlarms->columnCount(); ++c)
                cells << w.lstAlarms->topLevelItem(r)->text(c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    std::unique_ptr<FrmTimeZone> main;
    bool loaded = false;
};

// Answers Search City by keyboard: the text, Enter to search, the first place found, Space on
// Select.
void PickInSearchByKeys(const QString& text) {
    WhenModal([text](QDialog* dialog) {
        auto* search = qobject_cast<FrmSearch*>(dialog);
        ASSERT_NE(search, nullptr);
        QTest::keyClicks(search->txtSearchText, text);
        QTest::keyClick(search->txtSearchText, Qt::Key_Return);
        ASSERT_GT(search->lstTimezones->count(), 0);
        search->lstTimezones->setFocus();
        QTest::keyClick(search->lstTimezones, Qt::Key_Home);
        search->cmdSelect->setFocus();
        QTest::keyClick(search->cmdSelect, Qt::Key_Space);
    });
}

// Runs the action on the alarm dialog once it is open.
void WhenAlarmDialog(std::function<void(FrmAlarm*)> action) {
    WhenOpen([] { return OpenWindow(QStringLiteral("frmAlarm")); },
             [action](QWidget* w) {
                 auto* dialog = qobject_cast<FrmAlarm*>(w);
                 ASSERT_NE(dialog, nullptr);
                 action(dialog);
                 if (dialog->isVisible())
                     dialog->reject();
             });
}

TEST(FrmAlarms, MenuItemOpensOneWindowOwnedByTheMainWindowWithTheList) {
    AlarmsProgram t({"Alarm=Japan,21:40,weekdays,Call the office, quickly",
                     "Alarm=Atlantis,09:00,daily,Nowhere"});
    ASSERT_TRUE(t.loaded);
    QAction* item = t.main->findChild<QAction*>(QStringLiteral("mnuAlarms"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "A&larms...");
    EXPECT_TRUE(t.main->mnuTimezoneInfo->actions().contains(item));
    static const QRegularExpression accelerator(QStringLiteral("&(.)"));
    QStringList letters;
    for (QAction* a : t.main->mnuTimezoneInfo->actions())
        letters << accelerator.match(a->text()).captured(1).toLower();
    EXPECT_EQ(letters.count(QStringLiteral("l")), 1) << letters.join(',').toStdString();

    FrmAlarms* w = t.Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parent(), t.main.get());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Alarms");
    // The line that cannot be used is told once, in a box of the main window.
    ASSERT_EQ(t.messages.informed.size(), 1);
    EXPECT_EQ(t.messages.informed[0],
              "ALARMS.INI line 2: the tables have no such place; the line is kept as it is.");
    EXPECT_EQ(t.messages.owners[0], t.main.get());
    // 21:40 in Japan, 10 minutes from now: 14:40 on Tuesday in Copenhagen.
    EXPECT_EQ(AlarmsProgram::Rows(*w),
              QStringList({"Japan|21:40|weekdays|Call the office, quickly|Tue 2025-07-01 14:40"}));
    w->close();
    item->trigger();
    EXPECT_EQ(t.main->findChildren<FrmAlarms*>().size(), 1);
    EXPECT_EQ(t.messages.informed.size(), 1);
    w->close();
}

TEST(FrmAlarms, AddEditRemoveWithTheMouse) {
    AlarmsProgram t({"; kept as it is"});
    ASSERT_TRUE(t.loaded);
    FrmAlarms* w = t.Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(AlarmsProgram::Rows(*w).isEmpty());
    EXPECT_FALSE(w->cmdEdit->isEnabled());

    WhenModal([](QDialog* dialog) {
        auto* search = qobject_cast<FrmSearch*>(dialog);
        ASSERT_NE(search, nullptr);
        search->txtSearchText->setText(QStringLiteral("Nepal"));
        QTest::mouseClick(search->cmdSearch, Qt::LeftButton);
        ASSERT_GT(search->lstTimezones->count(), 0);
        search->lstTimezones->setCurrentRow(0);
        QTest::mouseClick(search->cmdSelect, Qt::LeftButton);
    });
    WhenAlarmDialog([](FrmAlarm* d) {
        EXPECT_EQ(d->windowTitle(), "Add Alarm");
        EXPECT_EQ(d->txtPlace->text(), "Nepal");
        d->txtTime->setText(QStringLiteral("08:15"));
        d->cboDays->setCurrentText(QStringLiteral("Mon Wed Fri"));
        d->txtMessage->setText(QStringLiteral("Stand-up"));
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
    EXPECT_EQ(AlarmsProgram::Rows(*w),
              QStringList({"Nepal|08:15|Mon Wed Fri|Stand-up|Wed 2025-07-02 04:30"}));
    EXPECT_EQ(t.Read(QStringLiteral("ALARMS.INI")),
              QStringList({"; kept as it is", "Alarm=Nepal,08:15,Mon Wed Fri,Stand-up"}));

    // A double click edits; a bad time is refused in a box of the dialog, the dialog stays.
    WhenAlarmDialog([&t](FrmAlarm* d) {
        EXPECT_EQ(d->windowTitle(), "Edit Alarm");
        d->txtTime->setText(QStringLiteral("25:00"));
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        ASSERT_FALSE(t.messages.informed.isEmpty());
        EXPECT_EQ(t.messages.informed.back(), "Write the time as HH:MM, from 00:00 to 23:59.");
        EXPECT_EQ(t.messages.owners.back(), d);
        d->txtTime->setText(QStringLiteral("07:00"));
        d->cboDays->setCurrentText(QStringLiteral("once:2025-07-04"));
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    QTreeWidgetItem* row = w->lstAlarms->topLevelItem(0);
    const QRect rect = w->lstAlarms->visualItemRect(row);
    QTest::mouseClick(w->lstAlarms->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(w->lstAlarms->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(AlarmsProgram::Rows(*w),
              QStringList({"Nepal|07:00|once:2025-07-04|Stand-up|Fri 2025-07-04 03:15"}));

    w->lstAlarms->setCurrentItem(w->lstAlarms->topLevelItem(0));
    QTest::mouseClick(w->cmdRemove, Qt::LeftButton);
    EXPECT_TRUE(AlarmsProgram::Rows(*w).isEmpty());
    EXPECT_EQ(t.Read(QStringLiteral("ALARMS.INI")), QStringList({"; kept as it is"}));
    w->close();
}

TEST(FrmAlarms, AddEditRemoveWithTheKeyboardAlone) {
    AlarmsProgram t({});
    ASSERT_TRUE(t.loaded);
    FrmAlarms* w = t.Open();
    ASSERT_NE(w, nullptr);
    w->lstAlarms->setFocus();

    PickInSearchByKeys(QStringLiteral("Japan"));
    WhenAlarmDialog([](FrmAlarm* d) {
        // The place is chosen: the message has the focus.
        EXPECT_EQ(d->focusWidget(), d->txtMessage);
        QTest::keyClicks(d->txtMessage, QStringLiteral("Call Tokyo"));
        QTest::keyClick(d->txtMessage, Qt::Key_Return);
    });
    QTest::keyClick(w->lstAlarms, Qt::Key_Insert);
    ASSERT_EQ(t.Read(QStringLiteral("ALARMS.INI")),
              QStringList({"Alarm=Japan,09:00,daily,Call Tokyo"}));

    WhenAlarmDialog([](FrmAlarm* d) {
        d->txtTime->setFocus();
        QTest::keyClick(d->txtTime, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d->txtTime, QStringLiteral("22:05"));
        QTest::keyClick(d->txtTime, Qt::Key_Return);
    });
    w->lstAlarms->setFocus();
    QTest::keyClick(w->lstAlarms, Qt::Key_Home);
    QTest::keyClick(w->lstAlarms, Qt::Key_Return);
    EXPECT_EQ(t.Read(QStringLiteral("ALARMS.INI")),
              QStringList({"Alarm=Japan,22:05,daily,Call Tokyo"}));
    EXPECT_EQ(AlarmsProgram::Rows(*w),
              QStringList({"Japan|22:05|daily|Call Tokyo|Tue 2025-07-01 15:05"}));

    QTest::keyClick(w->lstAlarms, Qt::Key_Delete);
    EXPECT_TRUE(AlarmsProgram::Rows(*w).isEmpty());
    EXPECT_EQ(t.Read(QStringLiteral("ALARMS.INI")), QStringList());
    w->close();
}

TEST(FrmAlarms, TheTickShowsAnAlarmOnceLateAfterTheClockJumped) {
    AlarmsProgram t(
        {"Alarm=Japan,21:40,daily,Call the office", "Alarm=Japan,21:40,daily,And the second"});
    ASSERT_TRUE(t.loaded);
    t.main->RunClocks(); // 14:30 in Copenhagen: 21:30 in Japan
    t.main->StopClocks();
    EXPECT_TRUE(t.main->alarmWatch->Told().isEmpty());
    // Two hours on, as after a suspended computer.
    t.clock.Set(MakeLocal(2025, 7, 1, 16, 30, 0), MakeGmt(2025, 7, 1, 14, 30, 0));
    t.main->RunClocks();
    t.main->StopClocks();
    t.main->RunClocks();
    t.main->StopClocks();
    const QStringList expected = {
        "Japan: Call the office (due at 21:40 Japan time, 1 hour 50 minutes ago)",
        "Japan: And the second (due at 21:40 Japan time, 1 hour 50 minutes ago)"};
    EXPECT_EQ(t.main->alarmWatch->Told(), expected);
    // Without a tray, each in a box of the main window, after the tick.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.messages.informed, expected);
    for (QObject* owner : t.messages.owners)
        EXPECT_EQ(owner, t.main.get());
}

} // namespace
} // namespace zentavo::test
