// The main window's alarms: ALARMS.INI read at the first tick of the clock (its unusable lines
// told once), the next firings worked out when the alarms or the tables change, and each
// alarm shown when it is due: a tray notification, or without a tray a message box owned by
// the main window.
#pragma once

#include "alarms/alarm_schedule.h"

#include <QObject>
#include <QStringList>
#include <functional>

class QMainWindow;

namespace zentavo {

class Program;

class AlarmWatch : public QObject {
    Q_OBJECT
public:
    AlarmWatch(Program& program, QMainWindow& window);

    // From the clock's tick: reads the file the first time, works the firings out again when
    // the tables were loaded anew, and shows the alarms that are due. In steady state it
    // compares the present with the next firing and allocates nothing.
    void Tick();

    // The file's lines as read or last saved.
    const AlarmBook& Book();
    // Saves the lines whole and takes them; false when the file could not be written (the
    // user is told why, in a box owned by owner).
    bool Save(AlarmBook book, QObject* owner);
    // The next firing of the book's alarm at a position of its lines; none when it never
    // goes off again.
    std::optional<GmtTime> NextOf(int position);

    // Every alarm shown, as its text, in order.
    const QStringList& Told() const { return told_; }

Q_SIGNALS:
    void changed(); // the alarms or their next firings changed

private:
    void Read();
    void Schedule();
    void Show(const QString& text);

    Program& program_;
    QMainWindow& window_;
    AlarmBook book_;
    std::vector<int> positions_; // the line position of each scheduled alarm
    AlarmSchedule schedule_;
    std::vector<AlarmSchedule::Due> due_;
    QStringList told_;
    bool read_ = false;
    // What the firings were worked out for.
    const void* tables_ = nullptr;
    bool zoneHistory_ = false;
};

} // namespace zentavo
