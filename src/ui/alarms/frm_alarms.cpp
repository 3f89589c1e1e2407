/*
 * The Alarms window lists the watch's book and edits it through the watch. Each alarm line becomes
 * a row that carries its position among the file's lines. Refresh rebuilds the list whenever the
 * watch signals changed, and keeps the current row by that position. Add, Edit and Remove run
 * Search City and the alarm dialog, hand the result to the watch by position, and select the
 * position the watch returns. Insert and Delete on the list reach these through the event filter.
 * The snooze box writes the setting directly.
 */
#include "ui/alarms/frm_alarms.h"

#include "core/clock_text.h"
#include "core/program.h"
#include "history/zone_history.h"
#include "ui/alarms/alarm_watch.h"
#include "ui/alarms/frm_alarm.h"
#include "ui/msgbox/control_names.h"
#include "ui/msgbox/list_choice.h"
#include "ui/msgbox/window_rules.h"
#include "ui/places/frm_search.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zentavo {

namespace {

using namespace std::chrono;

// Rows keep the line position, not their row number, because lines without an alarm get no row.
// Example: lines [comment, alarm, alarm] give rows 0 and 1 holding positions 1 and 2.
constexpr int kPositionRole = Qt::UserRole;

// "Sat 2027-01-09 10:00" on the user's own clock (entry 1; GMT without one).
QString OwnClockText(Program& program, GmtTime at) {
    // Entry 1's line is the user's own place; when the table rejects it, the GMT time is shown as
    // it stands.
    const int own = program.entry(1).line;
    const LocalTime t = program.lineTable.Valid(own) ? PlaceClockAt(program, own, at)
                                                     : LocalTime{at.time_since_epoch()};
    // Flooring to days gives the local date. iso_encoding runs 1 to 7, so wd - 1 indexes
    // weekdayShort from Monday at 0; Saturday gives 6, hence index 5.
    const local_days d = floor<days>(t);
    const unsigned wd = weekday{d}.iso_encoding(); // 1 = Monday
    return program.settings.weekdayShort[wd - 1] + QLatin1Char(' ') +
           IsoDateText(year_month_day{d}) + QLatin1Char(' ') + HourMinuteText(t);
}

} // namespace

FrmAlarms::FrmAlarms(Program& program, AlarmWatch& watch, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      program_(program), watch_(watch) {
    setObjectName(QStringLiteral("frmAlarms"));
    setWindowTitle(QStringLiteral("Alarms"));
    setModal(false);
    lblAlarms = Named(new QLabel(QStringLiteral("A&larms:"), this), "lblAlarms");
    lstAlarms = Named(new QTreeWidget(this), "lstAlarms");
    lstAlarms->setRootIsDecorated(false);
    lstAlarms->setAllColumnsShowFocus(true);
    lstAlarms->setHeaderLabels({QStringLiteral("Place"), QStringLiteral("Time there"),
                                QStringLiteral("Days"), QStringLiteral("Message"),
                                QStringLiteral("Next, your time")});
    lstAlarms->setAccessibleName(QStringLiteral("Alarms"));
    lstAlarms->setToolTip(QStringLiteral(
        "Insert adds an alarm, Enter or a double click edits it, Delete removes it"));
    // The filter catches Insert and Delete on the list.
    lstAlarms->installEventFilter(this);
    lblAlarms->setBuddy(lstAlarms);
    cmdAdd = Named(new QPushButton(QStringLiteral("&Add..."), this), "cmdAdd");
    cmdEdit = Named(new QPushButton(QStringLiteral("&Edit..."), this), "cmdEdit");
    cmdRemove = Named(new QPushButton(QStringLiteral("&Remove"), this), "cmdRemove");
    cmdClose = Named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    cmdClose->setDefault(true);
    lblSnooze = Named(new QLabel(QStringLiteral("&Snooze for"), this), "lblSnooze");
    txtSnooze = Named(new QSpinBox(this), "txtSnooze");
    txtSnooze->setRange(1, Settings::kMaxSnoozeMinutes);
    txtSnooze->setSuffix(QStringLiteral(" minutes"));
    // Set before the valueChanged connection below, so filling the box in does not run that
    // handler.
    txtSnooze->setValue(program_.settings.alarmSnoozeMinutes);
    txtSnooze->setAccessibleName(QStringLiteral("Snooze for, minutes"));
    txtSnooze->setToolTip(QStringLiteral("How long Snooze puts an alarm off"));
    lblSnooze->setBuddy(txtSnooze);

    auto* buttons = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(cmdAdd), static_cast<QWidget*>(cmdEdit),
                       static_cast<QWidget*>(cmdRemove)})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* snooze = new QHBoxLayout;
    snooze->addWidget(lblSnooze);
    snooze->addWidget(txtSnooze);
    snooze->addStretch();
    auto* list = new QVBoxLayout;
    list->addWidget(lblAlarms);
    list->addWidget(lstAlarms);
    list->addLayout(snooze);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(list, 1);
    layout->addLayout(buttons);
    SetTabOrder({lstAlarms, cmdAdd, cmdEdit, cmdRemove, txtSnooze, cmdClose});
    lstAlarms->setFocus(); // the window opens on its list
    resize(760, 320);

    connect(cmdAdd, &QPushButton::clicked, this, [this] { AddAlarm(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { EditCurrent(); });
    connect(cmdRemove, &QPushButton::clicked, this, &FrmAlarms::RemoveCurrent);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    TakeLineWith(lstAlarms, cmdEdit);
    connect(lstAlarms, &QTreeWidget::currentItemChanged, this, &FrmAlarms::UpdateButtons);
    connect(txtSnooze, &QSpinBox::valueChanged, this,
            [this](int minutes) { program_.settings.alarmSnoozeMinutes = minutes; });
    // The watch's changed signal rebuilds the list; the direct call after it fills the list the
    // first time.
    connect(&watch_, &AlarmWatch::changed, this, &FrmAlarms::Refresh);
    Refresh();
}

FrmAlarms* FrmAlarms::Open(Program& program, AlarmWatch& watch, QWidget* parent) {
    return static_cast<FrmAlarms*>(OpenOwnedWindow(parent, QStringLiteral("frmAlarms"), [&] {
        return new FrmAlarms(program, watch, parent);
    }));
}

void FrmAlarms::Refresh() {
    const AlarmBook& book = watch_.Book(); // first: the first reading tells of its change
    // Read before clear() destroys the items, so the same alarm can be made current again.
    const int current = CurrentPosition();
    lstAlarms->clear();
    for (size_t i = 0; i < book.lines.size(); ++i) {
        if (!book.lines[i].alarm)
            continue;
        const Alarm& a = *book.lines[i].alarm;
        // Asked by the line's position; an alarm that never fires again shows "never".
        const std::optional<GmtTime> next = watch_.NextOf(static_cast<int>(i));
        auto* item = new QTreeWidgetItem(
            lstAlarms, {a.place, AlarmTimeText(a), AlarmDaysText(a), a.message,
                        next ? OwnClockText(program_, *next) : QStringLiteral("never")});
        item->setData(0, kPositionRole, static_cast<int>(i));
    }
    for (int c = 0; c < lstAlarms->columnCount(); ++c)
        lstAlarms->resizeColumnToContents(c);
    // The former position may have moved or vanished; SelectPosition settles on the nearest row at
    // or before it.
    SelectPosition(current);
    // Called directly, since setCurrentItem emits no change when the current item stays the same,
    // for instance an empty list staying empty.
    UpdateButtons();
}

void FrmAlarms::UpdateButtons() {
    const bool any = lstAlarms->currentItem() != nullptr;
    cmdEdit->setEnabled(any);
    cmdRemove->setEnabled(any);
}

int FrmAlarms::CurrentPosition() const {
    const QTreeWidgetItem* item = lstAlarms->currentItem();
    return item ? item->data(0, kPositionRole).toInt() : -1;
}

// Positions grow along the rows, so this ends on the last row whose position is at most the one
// asked, or on the first row when none is. Example: rows at 1, 4 and 7 give 4 for 5, and 1 for 0
// or -1. An empty list leaves no current row.
void FrmAlarms::SelectPosition(int position) {
    QTreeWidgetItem* pick = nullptr;
    for (int r = 0; r < lstAlarms->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = lstAlarms->topLevelItem(r);
        if (!pick || item->data(0, kPositionRole).toInt() <= position)
            pick = item;
    }
    lstAlarms->setCurrentItem(pick);
}

bool FrmAlarms::AddAlarm() {
    FrmSearch search(program_, this);
    const int line = search.PickPlace();
    if (line < 1)
        return false;
    FrmAlarm dialog(program_, this);
    dialog.SetPlace(line);
    // The place is already set and the time has its default, so typing starts in the message.
    dialog.txtMessage->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // On -1 the watch has already told the user why, and the selection is left alone.
    const int position = watch_.Add(dialog.Result(), this);
    if (position < 0)
        return false;
    SelectPosition(position);
    return true;
}

bool FrmAlarms::EditCurrent() {
    const int position = CurrentPosition();
    if (position < 0)
        return false;
    FrmAlarm dialog(program_, this);
    // Rows exist only for lines that hold an alarm, so the current row's position names an alarm
    // line of the book the list was built from.
    dialog.SetAlarm(*watch_.Book().lines[static_cast<size_t>(position)].alarm);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Replace reads the file again first, so the returned position can differ from the one passed
    // if the file changed meanwhile.
    const int now = watch_.Replace(position, dialog.Result(), this);
    if (now < 0)
        return false;
    SelectPosition(now);
    return true;
}

void FrmAlarms::RemoveCurrent() {
    const int position = CurrentPosition();
    if (position < 0)
        return;
    // SelectPosition moves to the last row at or before the position returned, or to the first
    // row.
    const int next = watch_.Remove(position, this);
    if (next >= 0)
        SelectPosition(next);
}

bool FrmAlarms::eventFilter(QObject* watched, QEvent* event) {
    // Only Insert and Delete on the list are consumed; every other key and object goes on to
    // QDialog.
    if (watched == lstAlarms && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Insert) {
            AddAlarm();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            RemoveCurrent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AddAlarmsItem(QMenu* menu, Program& program, AlarmWatch& watch, QWidget* parent) {
    QAction* item = menu->addAction(QStringLiteral("A&larms..."));
    item->setObjectName(QStringLiteral("mnuAlarms"));
    // The lambda holds program and watch by reference, so both must outlive the action. The
    // connection ends with parent, its context object.
    QObject::connect(item, &QAction::triggered, parent,
                     [&program, &watch, parent] { FrmAlarms::Open(program, watch, parent); });
}

} // namespace zentavo
