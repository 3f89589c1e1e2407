// The Alarms window driven as a user drives it, offscreen, from the main window's menu: the
// list, alarms added, edited and removed by mouse and by keyboard alone, the file written and
// watched; and the main window's tick showing an alarm once, late after a jump of the clock,
// in a box that waits for nobody, and again after Snooze.
#include "support/main_fixture.h"
#include "support/modal_helper.h"
#include "support/session_bus.h"

#include "platform/event_sound.h"
#include "ui/alarms/alarm_box.h"
#include "ui/alarms/alarm_watch.h"
#include "ui/alarms/frm_alarm.h"
#include "ui/alarms/frm_alarms.h"
#include "ui/main/frm_time_zone.h"
#include "ui/places/frm_search.h"

#include <QComboBox>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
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

// Plays nothing; writes down the sound names.
struct RecordingSound : EventSound {
    explicit RecordingSound(QStringList& played) : played(played) {}
    void Play(const QString& name) override { played.append(name); }
    QStringList& played;
};

QList<AlarmBox*> AlarmBoxes(const QWidget& main) {
    QList<AlarmBox*> shown;
    for (AlarmBox* box : main.findChildren<AlarmBox*>())
        if (box->isVisible())
            shown.append(box);
    return shown;
}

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
    // The line that cannot be used is told once, in a box of the main window, once the
    // event loop turns.
    ASSERT_TRUE(QTest::qWaitFor([&t] { return !t.messages.informed.isEmpty(); }));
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
    // A session bus without a notification server: the program's own boxes, which play the
    // sound themselves.
    SessionBus bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    QStringList played;
    t.main->alarmWatch->UseBus(bus.Connect(QStringLiteral("program")));
    t.main->alarmWatch->UseSound(std::make_unique<RecordingSound>(played));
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
    // Each in a box of its own over the main window, which waits for nobody.
    ASSERT_TRUE(QTest::qWaitFor([&t] { return AlarmBoxes(*t.main).size() == 2; }));
    const QList<AlarmBox*> boxes = AlarmBoxes(*t.main);
    EXPECT_EQ(boxes[0]->lblMessage->text(), expected[0]);
    EXPECT_EQ(boxes[1]->lblMessage->text(), expected[1]);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(t.messages.informed.isEmpty());
    EXPECT_EQ(played, QStringList({"alarm-clock-elapsed", "alarm-clock-elapsed"}));

    // Snooze on the first, Dismiss on the second: the first comes again 10 minutes later.
    QTest::mouseClick(boxes[0]->cmdSnooze, Qt::LeftButton);
    QTest::mouseClick(boxes[1]->cmdDismiss, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&t] { return AlarmBoxes(*t.main).isEmpty(); }));
    t.clock.Set(MakeLocal(2025, 7, 1, 16, 39, 59), MakeGmt(2025, 7, 1, 14, 39, 59));
    t.main->RunClocks();
    t.main->StopClocks();
    EXPECT_EQ(t.main->alarmWatch->Told().size(), 2);
    t.clock.Set(MakeLocal(2025, 7, 1, 16, 40, 0), MakeGmt(2025, 7, 1, 14, 40, 0));
    t.main->RunClocks();
    t.main->StopClocks();
    EXPECT_EQ(t.main->alarmWatch->Told(), expected + QStringList{"Japan: Call the office"});
    ASSERT_TRUE(QTest::qWaitFor([&t] { return AlarmBoxes(*t.main).size() == 1; }));
    EXPECT_EQ(played.size(), 3);
    AlarmBoxes(*t.main)[0]->close();
}

// A notification server of the test's own on the bus: it writes down each call and answers
// Notify with the next id; the test makes it send the user's answer.
class NotificationServer : public QDBusVirtualObject {
public:
    explicit NotificationServer(QDBusConnection bus) : bus_(std::move(bus)) {
        registered = bus_.registerVirtualObject(kPath, this) &&
                     bus_.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    ~NotificationServer() override { bus_.unregisterObject(kPath); }
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("Notify")) {
            notified.append(message.arguments());
            connection.send(message.createReply(QVariant::fromValue(uint(notified.size()))));
            return true;
        }
        if (message.member() == QLatin1String("CloseNotification")) {
            closed.append(message.arguments().value(0).toUInt());
            connection.send(message.createReply());
            return true;
        }
        return false;
    }
    // The user's click on an action of the notification.
    void Invoke(uint id, const QString& action) {
        QDBusMessage signal =
            QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.Notifications"),
                                       QStringLiteral("ActionInvoked"));
        signal << id << action;
        bus_.send(signal);
    }

    bool registered = false;
    QList<QVariantList> notified; // the arguments of each Notify
    QList<uint> closed;

private:
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
    QDBusConnection bus_;
};

TEST(FrmAlarms, ADesktopNotificationSnoozedComesBackTenMinutesLater) {
    SessionBus bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    NotificationServer server(bus.Connect(QStringLiteral("notification server")));
    ASSERT_TRUE(server.registered);
    AlarmsProgram t({"Alarm=Japan,21:31,daily,Call the office"});
    ASSERT_TRUE(t.loaded);
    QStringList played;
    t.main->alarmWatch->UseBus(bus.Connect(QStringLiteral("program")));
    t.main->alarmWatch->UseSound(std::make_unique<RecordingSound>(played));
    t.main->RunClocks(); // 21:30 in Japan
    t.main->StopClocks();
    t.clock.Set(MakeLocal(2025, 7, 1, 14, 31, 0), MakeGmt(2025, 7, 1, 12, 31, 0));
    t.main->RunClocks();
    t.main->StopClocks();
    ASSERT_TRUE(QTest::qWaitFor([&server] { return server.notified.size() == 1; }));
    const QVariantList call = server.notified[0];
    ASSERT_EQ(call.size(), 8);
    EXPECT_EQ(call[0].toString(), "Zentavo");
    EXPECT_EQ(call[3].toString(), "Alarm");
    EXPECT_EQ(call[4].toString(), "Japan: Call the office");
    EXPECT_EQ(call[5].toStringList(), QStringList({"snooze", "Snooze", "dismiss", "Dismiss"}));
    const QVariantMap hints = qdbus_cast<QVariantMap>(call[6]);
    EXPECT_EQ(hints.value(QStringLiteral("urgency")).toInt(), 2); // critical: stays until answered
    EXPECT_EQ(hints.value(QStringLiteral("sound-name")).toString(), "alarm-clock-elapsed");
    EXPECT_EQ(call[7].toInt(), 0);

    // Snooze: the program takes the notification away and the alarm comes again 10 minutes
    // later on its clock.
    server.Invoke(1, QStringLiteral("snooze"));
    ASSERT_TRUE(QTest::qWaitFor([&server] { return server.closed.contains(1U); }));
    t.clock.Set(MakeLocal(2025, 7, 1, 14, 41, 0), MakeGmt(2025, 7, 1, 12, 41, 0));
    t.main->RunClocks();
    t.main->StopClocks();
    ASSERT_TRUE(QTest::qWaitFor([&server] { return server.notified.size() == 2; }));
    EXPECT_EQ(server.notified[1][4].toString(), "Japan: Call the office");
    // Dismiss ends it. The server played the sound: the program neither did nor showed a box.
    server.Invoke(2, QStringLiteral("dismiss"));
    ASSERT_TRUE(QTest::qWaitFor([&server] { return server.closed.contains(2U); }));
    EXPECT_TRUE(played.isEmpty());
    EXPECT_TRUE(AlarmBoxes(*t.main).isEmpty());
    EXPECT_EQ(t.main->alarmWatch->Told(),
              QStringList({"Japan: Call the office", "Japan: Call the office"}));
}

TEST(FrmAlarms, TheAlarmBoxComesOverTheUsersWindowOrMidScreenAndGivesTheFocusBack) {
    SessionBus bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    AlarmsProgram t({"Alarm=Japan,21:31,daily,First", "Alarm=Japan,21:32,daily,Second"});
    ASSERT_TRUE(t.loaded);
    QStringList played;
    t.main->alarmWatch->UseBus(bus.Connect(QStringLiteral("program")));
    t.main->alarmWatch->UseSound(std::make_unique<RecordingSound>(played));
    t.main->show();
    t.main->RunClocks();
    t.main->StopClocks();
    auto goOff = [&t](int minute) {
        t.clock.Set(MakeLocal(2025, 7, 1, 14, minute, 0), MakeGmt(2025, 7, 1, 12, minute, 0));
        t.main->RunClocks();
        t.main->StopClocks();
        return QTest::qWaitFor([&t] { return AlarmBoxes(*t.main).size() == 1; });
    };
    auto near = [](QPoint a, QPoint b) { return (a - b).manhattanLength() <= 2; };

    // The user works in the Alarms window: the box comes over it, and the focus goes back
    // there after Dismiss.
    FrmAlarms* w = t.Open();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_TRUE(goOff(31));
    AlarmBox* box = AlarmBoxes(*t.main)[0];
    EXPECT_TRUE(near(box->frameGeometry().center(), w->frameGeometry().center()))
        << box->frameGeometry().center().x() << "," << box->frameGeometry().center().y();
    QTest::mouseClick(box->cmdDismiss, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));

    // With the main window minimised and nothing else open: the middle of the screen.
    w->close();
    t.main->showMinimized();
    ASSERT_TRUE(goOff(32));
    box = AlarmBoxes(*t.main)[0];
    const QRect screen = box->screen()->availableGeometry();
    EXPECT_TRUE(near(box->frameGeometry().center(), screen.center()))
        << box->frameGeometry().center().x() << "," << box->frameGeometry().center().y();
    box->close();
    t.main->showNormal();
}

TEST(FrmAlarms, SnoozeTimeIsSetInTheWindow) {
    AlarmsProgram t({"Alarm=Japan,21:30,daily,Now"});
    ASSERT_TRUE(t.loaded);
    FrmAlarms* w = t.Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtSnooze->value(), 10);
    EXPECT_EQ(w->lblSnooze->buddy(), w->txtSnooze);
    w->txtSnooze->setFocus();
    QTest::keyClick(w->txtSnooze, Qt::Key_PageUp); // ten minutes more
    for (int k = 0; k < 5; ++k)
        QTest::keyClick(w->txtSnooze, Qt::Key_Up);
    EXPECT_EQ(t.program.settings.alarmSnoozeMinutes, 25);
    w->close();
    // Kept in TIMEZONE.INI.
    t.main->close();
    EXPECT_TRUE(t.Read(QStringLiteral("TIMEZONE.INI")).contains(QStringLiteral("AlarmSnooze=25")));
}

// Messages whose box, while open, runs an event loop of its own, as a modal box does: until
// the main window showed the next second of the injected clock.
struct OpenBoxMessages : RecordingMessages {
    std::function<void()> whileOpen;
    void Inform(const QString& text) override {
        RecordingMessages::Inform(text);
        if (whileOpen)
            whileOpen();
    }
};

TEST(FrmAlarms, ABadLineAtStartIsToldAfterTheTickWhileTheClockRunsOnAndOncePerChange) {
    AlarmsProgram t({"Alarm=Atlantis,09:00,daily,Nowhere", "; my note"});
    ASSERT_TRUE(t.loaded);
    OpenBoxMessages messages;
    t.program.messages = &messages;
    bool advanced = false;
    messages.whileOpen = [&] {
        const QString before = t.main->lblTime[0]->text();
        t.clock.Set(MakeLocal(2025, 7, 1, 14, 30, 1), MakeGmt(2025, 7, 1, 12, 30, 1));
        advanced = QTest::qWaitFor([&] { return t.main->lblTime[0]->text() != before; }, 5000);
    };
    t.main->StartTick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.informed.isEmpty(); }));
    EXPECT_EQ(messages.informed, QStringList({"ALARMS.INI line 1: the tables have no such place; "
                                              "the line is kept as it is."}));
    EXPECT_TRUE(advanced) << "the clock stood still while the box was open";
    EXPECT_TRUE(t.main->lblTime[0]->text().contains(QStringLiteral("14.30.01")))
        << t.main->lblTime[0]->text().toStdString();
    messages.whileOpen = nullptr;

    // The next start, with the file as it was: nothing to tell. The event loop turns once
    // past where the box would come.
    t.main->close();
    t.program.settings.alarmProblemsTold.clear(); // as the new start reads it from the file
    t.main = std::make_unique<FrmTimeZone>(t.program);
    ASSERT_TRUE(t.main->Load());
    t.program.mainWindow = t.main.get();
    t.main->StartTick();
    bool turned = false;
    QTimer::singleShot(0, [&turned] { turned = true; });
    ASSERT_TRUE(QTest::qWaitFor([&turned] { return turned; }));
    EXPECT_EQ(messages.informed.size(), 1);

    // Changed by hand while the program runs: read again and told again.
    t.Write(QStringLiteral("ALARMS.INI"), {"Alarm=Atlantis,10:00,daily,Nowhere", "; my note"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.informed.size() == 2; }));
    t.main->close();
    t.program.messages = &t.messages;
}

TEST(FrmAlarms, LinesAddedByHandWhileTheWindowIsOpenAreShownAndNeverLost) {
    AlarmsProgram t({"Alarm=Japan,21:40,daily,First"});
    ASSERT_TRUE(t.loaded);
    FrmAlarms* w = t.Open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(AlarmsProgram::Rows(*w).size(), 1);

    // Added by hand, and the window saves before it has seen the change.
    t.Write(QStringLiteral("ALARMS.INI"),
            {"Alarm=Japan,21:40,daily,First", "; mine", "Alarm=Nepal,08:15,daily,By hand"});
    w->lstAlarms->setCurrentItem(w->lstAlarms->topLevelItem(0));
    QTest::mouseClick(w->cmdRemove, Qt::LeftButton);
    EXPECT_EQ(t.Read(QStringLiteral("ALARMS.INI")),
              QStringList({"; mine", "Alarm=Nepal,08:15,daily,By hand"}));
    EXPECT_EQ(AlarmsProgram::Rows(*w),
              QStringList({"Nepal|08:15|daily|By hand|Wed 2025-07-02 04:30"}));

    // Added by hand again: the window shows it without being touched.
    t.Write(QStringLiteral("ALARMS.INI"),
            {"; mine", "Alarm=Nepal,08:15,daily,By hand", "Alarm=India,20:00,daily,Also by hand"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return AlarmsProgram::Rows(*w).size() == 2; }));
    EXPECT_EQ(AlarmsProgram::Rows(*w)[1], "India|20:00|daily|Also by hand|Tue 2025-07-01 16:30");

    // Changed by hand under the window: the alarm it shows is gone, so nothing is saved.
    const QStringList edited = {"; mine", "Alarm=Nepal,09:15,daily,By hand",
                                "Alarm=India,20:00,daily,Also by hand"};
    t.Write(QStringLiteral("ALARMS.INI"), edited);
    w->lstAlarms->setCurrentItem(w->lstAlarms->topLevelItem(0));
    QTest::mouseClick(w->cmdRemove, Qt::LeftButton);
    EXPECT_EQ(t.Read(QStringLiteral("ALARMS.INI")), edited);
    ASSERT_FALSE(t.messages.informed.isEmpty());
    EXPECT_EQ(t.messages.informed.back(),
              "The alarms were not saved: ALARMS.INI was changed meanwhile and no longer holds "
              "the alarm of Nepal at 08:15; the list now shows the file as it is.");
    EXPECT_EQ(t.messages.owners.back(), w);
    EXPECT_EQ(AlarmsProgram::Rows(*w)[0], "Nepal|09:15|daily|By hand|Wed 2025-07-02 05:30");
    w->close();
}

TEST(FrmAlarms, AFileThatIsNoRegularFileIsToldAndNeverRead) {
    AlarmsProgram t({});
    ASSERT_TRUE(t.loaded);
    const QString path = t.program.PathOf(QStringLiteral("ALARMS.INI"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
    FrmAlarms* w = t.Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(AlarmsProgram::Rows(*w).isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&t] { return !t.messages.informed.isEmpty(); }));
    EXPECT_EQ(t.messages.informed[0],
              "The alarms could not be read from " + path + ": it is not a regular file.");
    // Nor is anything written through the link.
    PickInSearchByKeys(QStringLiteral("Japan"));
    WhenAlarmDialog([](FrmAlarm* d) { QTest::mouseClick(d->cmdOK, Qt::LeftButton); });
    QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
    EXPECT_EQ(t.messages.informed.back(),
              "The alarms were not saved: " + path + " cannot be read: it is not a regular file.");
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), QStringLiteral("/dev/zero"));
    w->close();
}

} // namespace
} // namespace zentavo::test
