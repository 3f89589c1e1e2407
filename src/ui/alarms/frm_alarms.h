// Alarms: the list of alarms (place, time there, days, message, next firing on the user's own
// clock) with Add, Edit and Remove, by keyboard (Insert, Enter, Delete) and mouse; and how long
// Snooze puts an alarm off.
#pragma once

#include <QDialog>

class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace zentavo {

class AlarmWatch;
class Program;

class FrmAlarms : public QDialog {
    Q_OBJECT
public:
    FrmAlarms(Program& program, AlarmWatch& watch, QWidget* parent);

    // Opens the window (one per parent, kept when closed), or brings it to the front.
    static FrmAlarms* Open(Program& program, AlarmWatch& watch, QWidget* parent);

    // Picks the place in Search City, then the rest in the alarm dialog; false after Cancel.
    bool AddAlarm();
    bool EditCurrent();
    void RemoveCurrent();

    QLabel* lblAlarms;
    QTreeWidget* lstAlarms;
    QPushButton *cmdAdd, *cmdEdit, *cmdRemove, *cmdClose;
    QLabel* lblSnooze;
    QSpinBox* txtSnooze; // minutes Snooze puts an alarm off

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();
    void UpdateButtons();
    // The position in the file's lines of the current row's alarm; -1 for none.
    int CurrentPosition() const;
    void SelectPosition(int position);

    Program& program_;
    AlarmWatch& watch_;
};

// Adds "A&larms..." at the end of the menu; it opens the window over the parent.
void AddAlarmsItem(QMenu* menu, Program& program, AlarmWatch& watch, QWidget* parent);

} // namespace zentavo
