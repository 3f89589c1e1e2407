/*
 * Keeps the alarms file read, schedules its alarms and shows each one as it falls due. Read parses
 * the file and is run again by a file-system watcher. Adopt keeps the result and rebuilds the
 * schedule only when the file's lines differ. Tick checks the schedule and the snoozed alarms and
 * passes each due alarm to Show. Show sends a desktop notification, and ShowBox opens an AlarmBox
 * with a sound when that notification fails. Answers from either path reach Answer, which drops
 * the notice and queues a snooze. Add, Replace and Remove reread the file, apply one edit where
 * the alarm now stands and write the file back.
 */
#include "ui/alarms/alarm_watch.h"

#include "alarms/desktop_notifications.h"
#include "core/program.h"
#include "platform/event_sound.h"
#include "ui/alarms/alarm_box.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zentavo {

using namespace std::chrono;

AlarmWatch::AlarmWatch(Program& program, QMainWindow& window)
    : QObject(&window), program_(program), window_(window) {
    setObjectName(QStringLiteral("alarmWatch"));
}

AlarmWatch::~AlarmWatch() = default;

void AlarmWatch::UseBus(const QDBusConnection& bus) {
    // Any earlier notifications object is deleted, so only the newest bus delivers failed and
    // answered.
    delete notifications_;
    notifications_ = new DesktopNotifications(bus, this);
    connect(notifications_, &DesktopNotifications::failed, this, &AlarmWatch::ShowBox);
    connect(notifications_, &DesktopNotifications::answered, this,
            [this](int key, const QString& action) {
                Answer(key, action == DesktopNotifications::kSnooze);
            });
}

void AlarmWatch::UseSound(std::unique_ptr<EventSound> sound) {
    sound_ = std::move(sound);
}

void AlarmWatch::TellLater(const QString& text) {
    // After the tick, which keeps the clocks running while the box is open.
    QTimer::singleShot(0, this, [this, text] {
        const MessageOwnerScope scope(*program_.messages, &window_);
        program_.messages->Inform(text);
    });
}

bool AlarmWatch::Read() {
    // read_ is set before the read, so Book and Tick do not retry on every call after a failed
    // read. The watcher reruns Read instead.
    read_ = true;
    // The watch is set up before the file is parsed, so a file that is missing or broken now is
    // reread once it is created or fixed.
    Watch();
    std::vector<AlarmProblem> problems;
    const QString name = QLatin1String(kAlarmsFileName);
    const QString path = program_.PathOf(name);
    QString reason;
    std::optional<AlarmBook> book = ReadAlarmFile(path, program_.lineTable, &problems, &reason);
    if (!book) {
        // Told once while the file stays unreadable for the same reason.
        if (std::exchange(unreadable_, reason) != reason)
            TellLater(QStringLiteral("The alarms could not be read from ") + path +
                      QStringLiteral(": ") + reason + QLatin1Char('.'));
        // On failure book_ and lines_ keep the last good alarms, so the schedule keeps running on
        // them.
        return false;
    }
    unreadable_.clear();
    const QStringList lines = AlarmBookLines(*book);
    Adopt(std::move(*book), lines, problems);
    return true;
}

void AlarmWatch::Adopt(AlarmBook book, const QStringList& lines,
                       const std::vector<AlarmProblem>& problems) {
    // The file's problems are told once for each change of them, across starts too.
    const QString fingerprint = AlarmProblemsFingerprint(lines, problems);
    // The fingerprint is stored even when there are no problems, so a file that goes from faulty
    // to clean and back to the same faults is told again.
    if (fingerprint != program_.settings.alarmProblemsTold) {
        program_.settings.alarmProblemsTold = fingerprint;
        if (!problems.empty())
            TellLater(AlarmProblemsText(QLatin1String(kAlarmsFileName), problems));
    }
    // An empty held book always goes on to Schedule, so even a first read of an empty file sets up
    // the schedule and emits changed.
    if (lines == lines_ && !book_.lines.empty())
        return; // as held: the firings worked out stand
    book_ = std::move(book);
    lines_ = lines;
    Schedule();
}

void AlarmWatch::Watch() {
    if (!watcher_) {
        watcher_ = new QFileSystemWatcher(this);
        // The folder too: an editor that saves by renaming replaces the file the watch was on.
        const auto changed = [this] {
            // The flag collapses a burst of file and folder signals into a single Read on the next
            // pass of the event loop.
            if (rereadPending_)
                return;
            rereadPending_ = true;
            QTimer::singleShot(0, this, [this] {
                rereadPending_ = false;
                Read();
            });
        };
        connect(watcher_, &QFileSystemWatcher::fileChanged, this, changed);
        connect(watcher_, &QFileSystemWatcher::directoryChanged, this, changed);
    }
    const QString path = program_.PathOf(QLatin1String(kAlarmsFileName));
    // The folder is added once. The file is added only when it exists, and it is added again by a
    // later Watch after a rename-save has dropped it from the watcher.
    if (watcher_->directories().isEmpty())
        watcher_->addPath(program_.folder);
    if (watcher_->files().isEmpty() && QFileInfo(path).isFile())
        watcher_->addPath(path);
}

const AlarmBook& AlarmWatch::Book() {
    if (!read_)
        Read();
    return book_;
}

void AlarmWatch::Schedule() {
    // These record what the schedule was built from, so Tick rebuilds it when the line table or
    // the zone-history setting changes.
    tables_ = program_.lineTable.store.get();
    zoneHistory_ = program_.settings.useZoneHistory;
    ResolveAlarmPlaces(book_, program_.lineTable);
    // Scheduled alarm i is book line positions_[i]. NextOf uses this mapping in reverse.
    positions_ = book_.AlarmPositions();
    std::vector<Alarm> alarms;
    alarms.reserve(positions_.size());
    for (int p : positions_)
        alarms.push_back(*book_.lines[static_cast<size_t>(p)].alarm);
    // due_ holds indexes into the old alarm list, so it is emptied before the list is replaced.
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
    // nextSnooze_ is the earliest snooze time, or GmtTime::max() when nothing is snoozed, so the
    // scan below runs only when a snoozed alarm is due.
    if (nextSnooze_ <= now) {
        // Snoozed alarms come back in the order they were snoozed.
        nextSnooze_ = GmtTime::max();
        std::vector<Snoozed> waiting;
        for (Snoozed& s : snoozed_) {
            if (s.at <= now)
                Show(s.alarm, AlarmNotification(program_, s.alarm, s.at, now));
            else {
                nextSnooze_ = std::min(nextSnooze_, s.at);
                waiting.push_back(std::move(s));
            }
        }
        snoozed_ = std::move(waiting);
    }
    if (due_.empty())
        return;
    for (const AlarmSchedule::Due& d : due_) {
        const Alarm& alarm = schedule_.Alarms()[static_cast<size_t>(d.alarm)];
        Show(alarm, AlarmNotification(program_, alarm, d.at, now));
    }
    Q_EMIT changed();
}

void AlarmWatch::Show(const Alarm& alarm, const QString& text) {
    told_.append(text);
    // Keys only increase, so each notice has its own key. Failures and answers are matched back to
    // their notice through it.
    const int key = nextKey_++;
    notices_.push_back({key, alarm, text, {}});
    // The session bus is met only once an alarm goes off, not at every start.
    if (!notifications_)
        UseBus(QDBusConnection::sessionBus());
    // The notification answers later, through the event loop: the tick goes on at once.
    notifications_->Notify(key, QStringLiteral("Alarm"), text);
}

void AlarmWatch::ShowBox(int key) {
    const auto it = std::find_if(notices_.begin(), notices_.end(),
                                 [key](const Notice& n) { return n.key == key; });
    // A key with no notice has already been answered, so nothing is shown.
    if (it == notices_.end())
        return;
    auto* box = new AlarmBox(it->text, program_.settings.alarmSnoozeMinutes, &window_);
    it->box = box;
    connect(box, &AlarmBox::answered, this, [this, key](bool snooze) { Answer(key, snooze); });
    box->Open();
    // A sound given through UseSound is used as it is. Otherwise a desktop sound is made for the
    // first box.
    if (!sound_)
        sound_ = MakeDesktopEventSound();
    sound_->Play(kAlarmSoundName);
}

void AlarmWatch::Answer(int key, bool snooze) {
    const auto it = std::find_if(notices_.begin(), notices_.end(),
                                 [key](const Notice& n) { return n.key == key; });
    if (it == notices_.end())
        return;
    if (snooze) {
        // The snooze counts from the answer, not from the firing. With 10 minutes, an answer at
        // 12:03 brings the alarm back at 12:13.
        const GmtTime at =
            program_.clock->Now().utc + minutes{program_.settings.alarmSnoozeMinutes};
        snoozed_.push_back({at, it->alarm});
        nextSnooze_ = std::min(nextSnooze_, at);
    }
    // With the notice gone, any later answer or failure for the same key is ignored.
    notices_.erase(it);
}

int AlarmWatch::Add(const Alarm& alarm, QObject* owner) {
    // A position of -1 means the alarm is appended. Change also returns -1 when it refuses.
    return Change(-1, alarm, owner);
}

int AlarmWatch::Replace(int position, const Alarm& alarm, QObject* owner) {
    return Change(position, alarm, owner);
}

int AlarmWatch::Remove(int position, QObject* owner) {
    return Change(position, std::nullopt, owner);
}

int AlarmWatch::Change(int position, const std::optional<Alarm>& alarm, QObject* owner) {
    const QString path = program_.PathOf(QLatin1String(kAlarmsFileName));
    const MessageOwnerScope scope(*program_.messages, owner);
    auto refuse = [this](const QString& why) {
        program_.messages->Inform(QStringLiteral("The alarms were not saved: ") + why);
        return -1;
    };
    // The alarm the window showed at that position, looked for again in the file as it is now.
    std::optional<Alarm> shown;
    // position indexes book_ as last adopted, which is the list the window showed.
    if (position >= 0) {
        Book();
        if (position >= static_cast<int>(book_.lines.size()) ||
            !book_.lines[static_cast<size_t>(position)].alarm)
            return -1;
        shown = book_.lines[static_cast<size_t>(position)].alarm;
    }
    std::vector<AlarmProblem> problems;
    QString reason;
    // The file is read afresh because it may have been edited since the window's list was built.
    std::optional<AlarmBook> now = ReadAlarmFile(path, program_.lineTable, &problems, &reason);
    if (!now)
        return refuse(path + QStringLiteral(" cannot be read: ") + reason + QLatin1Char('.'));
    // The fresh read is adopted even if the change is refused below, so the window then shows the
    // file as it is.
    Adopt(*now, AlarmBookLines(*now), problems);
    AlarmBook book = std::move(*now);
    int at = static_cast<int>(book.lines.size());
    if (shown) {
        // Where the file holds it now, as written: the nearest copy to where it was.
        const QString text = AlarmLineText(*shown);
        at = -1;
        for (int i = 0; i < static_cast<int>(book.lines.size()); ++i) {
            const std::optional<Alarm>& there = book.lines[static_cast<size_t>(i)].alarm;
            if (there && AlarmLineText(*there) == text &&
                (at < 0 || std::abs(i - position) < std::abs(at - position)))
                at = i;
        }
        if (at < 0)
            return refuse(QLatin1String(kAlarmsFileName) +
                          QStringLiteral(" was changed meanwhile and no longer holds the alarm "
                                         "of ") +
                          shown->place + QStringLiteral(" at ") + AlarmTimeText(*shown) +
                          QStringLiteral("; the list now shows the file as it is."));
    }
    // For an add, at equals the size and line is the end iterator, which only the push_back branch
    // meets.
    const auto line = book.lines.begin() + at;
    if (!alarm)
        book.lines.erase(line);
    else if (shown)
        line->alarm = alarm;
    else
        book.lines.push_back({alarm, {}});
    QString why;
    if (!WriteAlarmFile(path, book, &why))
        return refuse(why + QLatin1Char('.'));
    problems.clear();
    const QStringList lines = AlarmBookLines(book);
    // The written book is parsed again from its own lines, so the problems and fingerprint match
    // what a later Read of the file will find.
    AlarmBookFromLines(lines, program_.lineTable, &problems);
    Adopt(std::move(book), lines, problems);
    // Watch adds the file again if writing replaced it on disk.
    Watch();
    // The result is the changed line's index. For a removal this is the index it had, and for an
    // add it is the new last line.
    return at;
}

std::optional<GmtTime> AlarmWatch::NextOf(int position) {
    // Book makes sure the file has been read and positions_ is filled before it is searched.
    Book();
    for (size_t i = 0; i < positions_.size(); ++i)
        if (positions_[i] == position)
            return schedule_.Next(static_cast<int>(i));
    return std::nullopt;
}

} // namespace zentavo
