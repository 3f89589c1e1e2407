#include "ui/alarms/alarm_watch.h"

#include "core/program.h"
#include "core/text_file.h"

#include <QMainWindow>
#include <QSystemTrayIcon>
#include <QTimer>

namespace zentavo {

AlarmWatch::AlarmWatch(Program& program, QMainWindow& window)
    : QObject(&window), program_(program), window_(window) {
    setObjectName(QStringLiteral("alarmWatch"));
}

void AlarmWatch::Read() {
    read_ = true;
    std::vector<AlarmProblem> problems;
    const QString name = QLatin1String(kAlarmsFileName);
    std::optional<AlarmBook> book =
        ReadAlarmFile(program_.PathOf(name), program_.lineTable, &problems);
    const MessageOwnerScope scope(*program_.messages, &window_);
    if (!book) {
        program_.messages->Inform(QStringLiteral("The alarms could not be read from ") +
                                  program_.PathOf(name) + QLatin1Char('.'));
        return;
    }
    book_ = std::move(*book);
    Schedule();
    if (!problems.empty())
        program_.messages->Inform(AlarmProblemsText(name, problems));
}

const AlarmBook& AlarmWatch::Book() {
    if (!read_)
        Read();
    return book_;
}

void AlarmWatch::Schedule() {
    tables_ = program_.lineTable.store.get();
    zoneHistory_ = program_.settings.useZoneHistory;
    ResolveAlarmPlaces(book_, program_.lineTable);
    positions_ = book_.AlarmPositions();
    std::vector<Alarm> alarms;
    alarms.reserve(positions_.size());
    for (int p : positions_)
        alarms.push_back(*book_.lines[static_cast<size_t>(p)].alarm);
    due_.clear();
    due_.reserve(alarms.size());
    schedule_.Reset(program_, std::move(alarms), program_.clock->Now().utc);
    Q_EMIT changed();
}

void AlarmWatch::Tick() {
    if (!read_)
        Read();
    if (tables_ != program_.lineTable.store.get() ||
        zoneHistory_ != program_.settings.useZoneHistory)
        Schedule();
    const GmtTime now = program_.clock->Now().utc;
    schedule_.Check(program_, now, due_);
    if (due_.empty())
        return;
    for (const AlarmSchedule::Due& d : due_)
        Show(AlarmNotification(program_, schedule_.Alarms()[static_cast<size_t>(d.alarm)], d.at,
                               now));
    Q_EMIT changed();
}

void AlarmWatch::Show(const QString& text) {
    told_.append(text);
    // The main window's tray icon, while it is shown.
    auto* tray = window_.findChild<QSystemTrayIcon*>();
    if (tray && tray->isVisible()) {
        tray->showMessage(QStringLiteral("Zentavo"), text, QSystemTrayIcon::Information);
        return;
    }
    // After the tick, which keeps the clocks running while the box is open.
    QTimer::singleShot(0, this, [this, text] {
        const MessageOwnerScope scope(*program_.messages, &window_);
        program_.messages->Inform(text);
    });
}

bool AlarmWatch::Save(AlarmBook book, QObject* owner) {
    QString reason;
    const QString path = program_.PathOf(QLatin1String(kAlarmsFileName));
    if (!WriteAlarmFile(path, book, &reason)) {
        const MessageOwnerScope scope(*program_.messages, owner);
        program_.messages->Inform(QStringLiteral("The alarms could not be saved: ") + reason +
                                  QLatin1Char('.'));
        return false;
    }
    book_ = std::move(book);
    read_ = true;
    Schedule();
    return true;
}

std::optional<GmtTime> AlarmWatch::NextOf(int position) {
    Book();
    for (size_t i = 0; i < positions_.size(); ++i)
        if (positions_[i] == position)
            return schedule_.Next(static_cast<int>(i));
    return std::nullopt;
}

} // namespace zentavo
