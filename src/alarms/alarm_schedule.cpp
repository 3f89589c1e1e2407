#include "alarms/alarm_schedule.h"

#include "holidays/holiday_table.h"

#include "core/clock_text.h"
#include "core/program.h"
#include "history/zone_history.h"

#include <algorithm>

namespace zentavo {

using namespace std::chrono;

std::optional<GmtTime> FiringOn(Program& program, const Alarm& alarm, local_days date) {
    if (!program.lineTable.Valid(alarm.line) || !alarm.OnDate(date))
        return std::nullopt;
    if (alarm.repeat == AlarmRepeat::Workdays && IsPlacePublicHoliday(program, alarm.line, date))
        return std::nullopt;
    const LocalTime wanted = date + alarm.time;
    LineTime t;
    t.line = alarm.line;
    t.fromLocal = true;
    t.repeatedHourIsDst = true; // a time that shows twice: the first
    t.local = wanted;
    // An alarm rings when the place's clock really shows its time, whatever the setting.
    ComputePlaceTime(program, t, OutsideSource::Zone);
    if (PlaceClockAt(program, alarm.line, t.gmt, OutsideSource::Zone) == wanted)
        return t.gmt;
    // The clocks jump over the time: the first minute after the jump, the first moment the
    // clock shows a later time. Offsets stay within a day of GMT.
    const GmtTime asGmt{wanted.time_since_epoch()};
    minutes low{-26 * 60}, high{26 * 60}; // the clock is before the time at low, not at high
    while (high - low > minutes{1}) {
        const minutes mid = low + (high - low) / 2;
        (PlaceClockAt(program, alarm.line, asGmt + mid, OutsideSource::Zone) >= wanted ? high
                                                                                       : low) = mid;
    }
    return asGmt + high;
}

std::optional<GmtTime> NextFiring(Program& program, const Alarm& alarm, GmtTime after) {
    if (!program.lineTable.Valid(alarm.line))
        return std::nullopt;
    if (alarm.repeat == AlarmRepeat::Once) {
        const std::optional<GmtTime> at = FiringOn(program, alarm, alarm.once);
        return at && *at > after ? at : std::nullopt;
    }
    // From the day before the place's present date: its firing may still lie ahead after a
    // clock that went back. A week on covers every set of days; working days may be weeks
    // apart where the holidays of a new year run into each other.
    const local_days today =
        floor<days>(PlaceClockAt(program, alarm.line, after, OutsideSource::Zone));
    const days ahead{alarm.repeat == AlarmRepeat::Workdays ? 40 : 8};
    for (local_days d = today - days{1}; d <= today + ahead; d += days{1})
        if (const std::optional<GmtTime> at = FiringOn(program, alarm, d); at && *at > after)
            return at;
    return std::nullopt;
}

std::vector<AlarmFiring> NextFirings(Program& program, const std::vector<Alarm>& alarms,
                                     GmtTime after, int count) {
    std::vector<std::optional<GmtTime>> next;
    next.reserve(alarms.size());
    for (const Alarm& a : alarms)
        next.push_back(NextFiring(program, a, after));
    std::vector<AlarmFiring> firings;
    while (static_cast<int>(firings.size()) < count) {
        int best = -1;
        for (size_t i = 0; i < next.size(); ++i)
            if (next[i] && (best < 0 || *next[i] < *next[static_cast<size_t>(best)]))
                best = static_cast<int>(i);
        if (best < 0)
            break;
        const auto b = static_cast<size_t>(best);
        const GmtTime at = *next[b];
        firings.push_back(
            {at, PlaceClockAt(program, alarms[b].line, at, OutsideSource::Zone), best});
        next[b] = NextFiring(program, alarms[b], at);
    }
    return firings;
}

namespace {

QString Count(long long n, const char* one, const char* many) {
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

// "12 minutes", "1 hour 5 minutes", "3 days"
QString AgoText(seconds late) {
    const long long m = duration_cast<minutes>(late).count();
    if (m < 60)
        return Count(m, "minute", "minutes");
    if (m < 48 * 60) {
        QString text = Count(m / 60, "hour", "hours");
        if (m % 60)
            text += QLatin1Char(' ') + Count(m % 60, "minute", "minutes");
        return text;
    }
    return Count(m / (24 * 60), "day", "days");
}

} // namespace

QString AlarmNotification(Program& program, const Alarm& alarm, GmtTime due, GmtTime now) {
    QString text = alarm.place + QStringLiteral(": ") + alarm.message;
    if (now - due < minutes{1})
        return text;
    const qsizetype comma = alarm.place.lastIndexOf(QStringLiteral(", "));
    const QString town = comma < 0 ? alarm.place : alarm.place.mid(comma + 2);
    text += QStringLiteral(" (due at %1 %2 time, %3 ago)")
                .arg(HourMinuteText(PlaceClockAt(program, alarm.line, due, OutsideSource::Zone)),
                     town, AgoText(now - due));
    return text;
}

void AlarmSchedule::Reset(Program& program, std::vector<Alarm> alarms, GmtTime now) {
    alarms_ = std::move(alarms);
    next_.assign(alarms_.size(), kNever);
    Recompute(program, now);
}

std::optional<GmtTime> AlarmSchedule::Next(int alarm) const {
    const GmtTime at = next_.at(static_cast<size_t>(alarm));
    return at == kNever ? std::nullopt : std::optional<GmtTime>(at);
}

void AlarmSchedule::Recompute(Program& program, GmtTime now) {
    last_ = now;
    earliest_ = kNever;
    for (size_t i = 0; i < alarms_.size(); ++i) {
        next_[i] = NextFiring(program, alarms_[i], now).value_or(kNever);
        earliest_ = std::min(earliest_, next_[i]);
    }
}

void AlarmSchedule::Check(Program& program, GmtTime now, std::vector<Due>& due) {
    due.clear();
    if (now < last_) { // the clock was set back: nothing is due, the firings move
        Recompute(program, now);
        return;
    }
    last_ = now;
    if (now < earliest_)
        return;
    earliest_ = kNever;
    for (size_t i = 0; i < alarms_.size(); ++i) {
        if (next_[i] <= now) {
            due.push_back({static_cast<int>(i), next_[i]});
            next_[i] = NextFiring(program, alarms_[i], now).value_or(kNever);
        }
        earliest_ = std::min(earliest_, next_[i]);
    }
}

} // namespace zentavo
