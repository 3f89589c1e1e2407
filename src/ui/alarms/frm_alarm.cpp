/*
 * The dialog for one alarm. The constructor builds the fields and wires the buttons. SetAlarm
 * fills them from an existing alarm. SetPlace and PickPlace set the alarm's place line and name,
 * with PickPlace going through Search City. accept checks place, time, days and message in that
 * order and stores the parsed alarm only when all pass. So Result() holds a complete alarm only
 * after the dialog was accepted; before that it holds whatever SetAlarm or SetPlace put there.
 */
#include "ui/alarms/frm_alarm.h"

#include "core/program.h"
#include "ui/msgbox/control_names.h"
#include "ui/msgbox/window_rules.h"
#include "ui/places/frm_search.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentavo {

FrmAlarm::FrmAlarm(Program& program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      program_(program) {
    setObjectName(QStringLiteral("frmAlarm"));
    setWindowTitle(QStringLiteral("Add Alarm"));
    setModal(true);
    lblPlace = Named(new QLabel(QStringLiteral("&Place:"), this), "lblPlace");
    txtPlace = Named(new QLineEdit(this), "txtPlace");
    // The place cannot be typed: it comes only through SetAlarm or SetPlace, which also set
    // alarm_.line, and accept judges the place by that line, never by this text.
    txtPlace->setReadOnly(true);
    txtPlace->setAccessibleName(QStringLiteral("Place"));
    lblPlace->setBuddy(txtPlace);
    cmdPlace = Named(new QPushButton(QStringLiteral("&Choose..."), this), "cmdPlace");
    cmdPlace->setAccessibleName(QStringLiteral("Choose the place"));
    lblTime = Named(new QLabel(QStringLiteral("&Time there (HH:MM):"), this), "lblTime");
    txtTime = Named(new QLineEdit(QStringLiteral("09:00"), this), "txtTime");
    txtTime->setAccessibleName(QStringLiteral("Time there"));
    lblTime->setBuddy(txtTime);
    lblDays = Named(new QLabel(QStringLiteral("&Days:"), this), "lblDays");
    cboDays = Named(new QComboBox(this), "cboDays");
    // Editable with NoInsert: the list offers common day sets, the user may type any other form
    // such as once:YYYY-MM-DD, and typed text is never added to the items.
    cboDays->setEditable(true);
    cboDays->setInsertPolicy(QComboBox::NoInsert);
    cboDays->addItems({QStringLiteral("daily"), QStringLiteral("weekdays"),
                       QStringLiteral("workdays"), QStringLiteral("Mon Wed Fri"),
                       QStringLiteral("Sat Sun")});
    cboDays->setToolTip(QStringLiteral("daily, weekdays (Monday to Friday there), workdays "
                                       "(weekdays that are no public holiday there), day names "
                                       "(Mon Wed Fri) or once:YYYY-MM-DD"));
    cboDays->setAccessibleName(QStringLiteral("Days"));
    lblDays->setBuddy(cboDays);
    lblMessage = Named(new QLabel(QStringLiteral("&Message:"), this), "lblMessage");
    txtMessage = Named(new QLineEdit(this), "txtMessage");
    txtMessage->setAccessibleName(QStringLiteral("Message"));
    lblMessage->setBuddy(txtMessage);
    cmdOK = Named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    // As the default button, Enter in any field runs accept and its checks.
    cmdOK->setDefault(true);
    cmdCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");

    auto* grid = new QGridLayout;
    grid->addWidget(lblPlace, 0, 0);
    grid->addWidget(txtPlace, 0, 1);
    grid->addWidget(cmdPlace, 0, 2);
    grid->addWidget(lblTime, 1, 0);
    grid->addWidget(txtTime, 1, 1);
    grid->addWidget(lblDays, 2, 0);
    grid->addWidget(cboDays, 2, 1);
    grid->addWidget(lblMessage, 3, 0);
    grid->addWidget(txtMessage, 3, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    SetTabOrder({txtPlace, cmdPlace, txtTime, cboDays, txtMessage, cmdOK, cmdCancel});
    txtTime->setFocus(); // the place is only shown; the time is what the user writes
    setMinimumWidth(420);

    connect(cmdPlace, &QPushButton::clicked, this, [this] { PickPlace(); });
    connect(cmdOK, &QPushButton::clicked, this, &FrmAlarm::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmAlarm::reject);
}

// The whole alarm is kept in alarm_, so its fields the dialog never shows, such as line, reach
// Result() unchanged; accept starts from this copy.
void FrmAlarm::SetAlarm(const Alarm& alarm) {
    setWindowTitle(QStringLiteral("Edit Alarm"));
    alarm_ = alarm;
    txtPlace->setText(alarm.place);
    txtTime->setText(AlarmTimeText(alarm));
    cboDays->setCurrentText(AlarmDaysText(alarm));
    txtMessage->setText(alarm.message);
}

// The name comes from the line table, so the box, alarm_.place and alarm_.line always name the
// same place.
void FrmAlarm::SetPlace(int line) {
    alarm_.line = line;
    alarm_.place = program_.lineTable.NameOf(line);
    txtPlace->setText(alarm_.place);
}

bool FrmAlarm::PickPlace() {
    FrmSearch search(program_, this);
    // A line below 1 means Search City gave no place; the alarm is then left as it was.
    const int line = search.PickPlace();
    if (line < 1)
        return false;
    SetPlace(line);
    return true;
}

void FrmAlarm::accept() {
    const MessageOwnerScope scope(*program_.messages, this);
    // Shows the text, then puts focus on the field at fault; accept returns without calling
    // QDialog::accept, so the dialog stays open.
    auto refuse = [this](QWidget* field, const QString& text) {
        program_.messages->Inform(text);
        field->setFocus();
    };
    // Works on a copy: a refused field leaves alarm_ untouched, and only the first failing check
    // is reported.
    Alarm a = alarm_;
    // A new alarm whose place was never chosen fails here, and focus goes to Choose, not to the
    // read-only box.
    if (!program_.lineTable.Valid(a.line))
        return refuse(cmdPlace, QStringLiteral("Choose the place of the alarm."));
    // Spaces around the time are dropped before parsing; the days text below is passed as typed.
    const std::optional<std::chrono::minutes> time = ParseAlarmTime(txtTime->text().trimmed());
    if (!time)
        return refuse(txtTime, QStringLiteral("Write the time as HH:MM, from 00:00 to 23:59."));
    a.time = *time;
    // ParseAlarmDays writes the days straight into the copy and returns false when it cannot read
    // them; the copy is then thrown away.
    if (!ParseAlarmDays(cboDays->currentText(), a))
        return refuse(cboDays, QStringLiteral("Write the days as daily, weekdays, day names such "
                                              "as Mon Wed Fri, or once:YYYY-MM-DD."));
    // The message is checked as typed, untrimmed, and the same text is stored.
    if (!AlarmMessageStorable(txtMessage->text()))
        return refuse(txtMessage, QStringLiteral("The message has characters that ALARMS.INI "
                                                 "(Windows-1252) cannot hold."));
    a.message = txtMessage->text();
    alarm_ = a;
    QDialog::accept();
}

} // namespace zentavo
