// The main window's alarms: ALARMS.INI read at the first tick of the clock and again whenever
// it changes on disk (its unusable lines told once for each change of the file, after the
// tick), the next firings worked out when the alarms or the tables change, and each alarm
// shown when it is due: a desktop notification, or without a notification server a box of
// the program's own that plays the alarm's sound. Both offer Snooze and Dismiss.
//
// Changes made in the Alarms window are applied to the file as it is at that moment, so a
// line added by hand while the window was open is never lost.
#pragma once

#include "alarms/alarm_schedule.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class QFileSystemWatcher;
class QMainWindow;

namespace zentavo {

class AlarmBox;
class DesktopNotifications;
class EventSound;
class Program;

class AlarmWatch : public QObject {
    Q_OBJECT
public:
    AlarmWatch(Program& program, QMainWindow& window);
    ~AlarmWatch() override;

    // The session bus the notifications go to, and what plays the sound of the program's own
    // box (by default the user's session bus, met when the first alarm goes off, and the
    // desktop's event sounds).
    void UseBus(const QDBusConnection& bus);
    void UseSound(std::unique_ptr<EventSound> sound);

    // From the clock's tick: reads the file the first time, works the firings out again when
    // the tables were loaded anew, and shows the alarms that are due, snoozed ones included.
    // In steady state it compares the present with the next firing and allocates nothing.
    // It never opens a modal box: what it has to tell comes after the tick.
    void Tick();

    // The file's lines as read or last saved.
    const AlarmBook& Book();
    // Changes the file as it is now (read again first): adds an alarm at the end, replaces or
    // removes the alarm the window shows at a position of Book()'s lines. The position of
    // the alarm added or replaced afterwards (or of the line after the one removed), or -1
    // when nothing was saved (the user is told why, in a box owned by owner): the file
    // could not be written or read, or it no longer holds the alarm.
    int Add(const Alarm& alarm, QObject* owner);
    int Replace(int position, const Alarm& alarm, QObject* owner);
    int Remove(int position, QObject* owner);

    // The next firing of the book's alarm at a position of its lines; none when it never
    // goes off again.
    std::optional<GmtTime> NextOf(int position);

    // Every alarm shown, as its text, in order.
    const QStringList& Told() const { return told_; }

Q_SIGNALS:
    void changed(); // the alarms or their next firings changed

private:
    struct Notice {
        int key = 0;
        Alarm alarm;
        QString text;
        QPointer<AlarmBox> box;
    };
    struct Snoozed {
        GmtTime at{};
        Alarm alarm;
    };

    // Reads the file; false when it cannot be read (told after the tick).
    bool Read();
    // Takes a book just read, unless it is what the watch holds already.
    void Adopt(AlarmBook book, const QStringList& lines, const std::vector<AlarmProblem>& problems);
    void Watch();
    void Schedule();
    int Change(int position, const std::optional<Alarm>& alarm, QObject* owner);
    void Show(const Alarm& alarm, const QString& text);
    void ShowBox(int key);
    void Answer(int key, bool snooze);
    // Shows a message once the tick has returned.
    void TellLater(const QString& text);

    Program& program_;
    QMainWindow& window_;
    AlarmBook book_;
    QStringList lines_;          // the file's lines behind book_
    std::vector<int> positions_; // the line position of each scheduled alarm
    AlarmSchedule schedule_;
    std::vector<AlarmSchedule::Due> due_;
    std::vector<Snoozed> snoozed_;
    GmtTime nextSnooze_ = GmtTime::max();
    std::vector<Notice> notices_;
    int nextKey_ = 1;
    QStringList told_;
    bool read_ = false;
    QString unreadable_; // why the file could not be read, as last told
    QFileSystemWatcher* watcher_ = nullptr;
    bool rereadPending_ = false;
    DesktopNotifications* notifications_ = nullptr;
    std::unique_ptr<EventSound> sound_;
    // What the firings were worked out for.
    const void* tables_ = nullptr;
    bool zoneHistory_ = false;
};

} // namespace zentavo
