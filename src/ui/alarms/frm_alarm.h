// One alarm, added or edited: its place (chosen in Search City), its time on the place's
// clock, the days it goes off and its message.
#pragma once

#include "alarms/alarm_file.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zentavo {

class Program;

class FrmAlarm : public QDialog {
    Q_OBJECT
public:
    FrmAlarm(Program& program, QWidget* parent);

    // The alarm the dialog starts from: its caption becomes "Edit Alarm".
    void SetAlarm(const Alarm& alarm);
    void SetPlace(int line);
    // The alarm as the fields give it; whole once the dialog was accepted.
    const Alarm& Result() const { return alarm_; }

    // Lets the user choose the place in Search City; false after Cancel.
    bool PickPlace();

    // OK: closes only when every field can be used; otherwise says what is wrong.
    void accept() override;

    QLabel* lblPlace;
    QLineEdit* txtPlace;
    QPushButton* cmdPlace;
    QLabel* lblTime;
    QLineEdit* txtTime;
    QLabel* lblDays;
    QComboBox* cboDays;
    QLabel* lblMessage;
    QLineEdit* txtMessage;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    Program& program_;
    Alarm alarm_;
};

} // namespace zentavo
