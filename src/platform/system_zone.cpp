/*
 * Reads offsets, daylight-saving state and Windows-style zone values from a QTimeZone, either the
 * one given at construction or the system zone fetched afresh on every call. StandardOffsetAt is
 * what the others build on: DaylightSavingAt compares the present offset with it, and ValuesAt
 * turns it into the bias. YearlyRule turns one change instant into a month, weekday, occurrence
 * and time. SystemClock reads the current time once and derives both its local and its GMT reading
 * from that single read.
 */
#include "platform/system_zone.h"

#include <QDateTime>
#include <algorithm>

namespace zentavo {

std::optional<int> QtSystemZone::StandardOffsetAt(const QDateTime& utc) const {
    const QTimeZone zone = Zone();
    if (!zone.isValid())
        return std::nullopt;
    // The year is taken in UTC, so the window runs from UTC midnight on 1 January to UTC midnight
    // a year later.
    const int year = utc.toUTC().date().year();
    const QDateTime from(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime to(QDate(year + 1, 1, 1), QTime(0, 0), Qt::UTC);
    // The offsets at both ends of the year and after every change within it are compared; for
    // Europe/Dublin these are 0 in winter and 3600 in summer, so 0 is the standard offset.
    int lowest = zone.offsetFromUtc(from);
    lowest = std::min(lowest, zone.offsetFromUtc(to.addSecs(-1)));
    if (zone.hasTransitions())
        for (const QTimeZone::OffsetData& t : zone.transitions(from, to))
            lowest = std::min(lowest, t.offsetFromUtc);
    return lowest;
}

std::optional<bool> QtSystemZone::DaylightSavingAt(const QDateTime& utc) const {
    const std::optional<int> standard = StandardOffsetAt(utc);
    if (!standard)
        return std::nullopt;
    // Strictly greater, so a zone with one offset all year always reads false.
    return Zone().offsetFromUtc(utc) > *standard;
}

namespace {

// The change at a UTC instant as a yearly rule, on the clock in force before it.
SystemTimeRule YearlyRule(const QDateTime& atUtc, int offsetBefore) {
    // For example, Copenhagen's 2024 start at 01:00 UTC plus the 3600 seconds in force before it
    // gives 02:00.
    const QDateTime wall = atUtc.toUTC().addSecs(offsetBefore);
    const QDate date = wall.date();
    const QTime time = wall.time();
    SystemTimeRule rule;
    rule.month = date.month();
    // Sunday's 7 becomes 0 and Monday to Saturday stay 1 to 6, the way Windows counts weekdays.
    rule.dayOfWeek = date.dayOfWeek() % 7; // Qt: 1 = Monday .. 7 = Sunday
    // A day within seven days of the month's end is the last such weekday (5): 31 March gives 31 +
    // 7 > 31, so 5; 6 October gives (6 - 1) / 7 + 1 = 1.
    rule.occurrence = date.day() + 7 > date.daysInMonth() ? 5 : (date.day() - 1) / 7 + 1;
    rule.hour = time.hour();
    rule.minute = time.minute();
    return rule;
}

} // namespace

std::optional<SystemZoneValues> QtSystemZone::ValuesAt(const QDateTime& utc) const {
    const QTimeZone zone = Zone();
    if (!zone.isValid())
        return std::nullopt;
    const std::optional<int> standard = StandardOffsetAt(utc);
    if (!standard)
        return std::nullopt;
    const int present = zone.offsetFromUtc(utc);

    SystemZoneValues v;
    // Windows biases are minutes with the sign reversed: a standard offset of +3600 seconds gives
    // -60.
    v.bias = -*standard / 60;
    v.activeTimeBias = -present / 60;
    v.zoneId = QString::fromUtf8(zone.id());
    v.standardName = zone.displayName(QTimeZone::StandardTime, QTimeZone::LongName);
    v.daylightName = zone.displayName(QTimeZone::DaylightTime, QTimeZone::LongName);
    v.standardStart = SystemTimeRule{};
    v.daylightStart = SystemTimeRule{};

    const int year = utc.toUTC().date().year();
    const QDateTime from(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime to(QDate(year + 1, 1, 1), QTime(0, 0), Qt::UTC);
    const QTimeZone::OffsetDataList changes =
        zone.hasTransitions() ? zone.transitions(from, to) : QTimeZone::OffsetDataList{};
    // A yearly rule is only made from exactly two changes between two different offsets; otherwise
    // the zeroed starts set above are returned.
    if (changes.size() != 2 || changes[0].offsetFromUtc == changes[1].offsetFromUtc)
        return v;
    // The change to the higher offset is the start of daylight saving, whichever of the two comes
    // first in the year.
    const bool firstIsStart = changes[0].offsetFromUtc > changes[1].offsetFromUtc;
    const QTimeZone::OffsetData& start = changes[firstIsStart ? 0 : 1];
    const QTimeZone::OffsetData& end = changes[firstIsStart ? 1 : 0];
    v.daylightStart = YearlyRule(start.atUtc, end.offsetFromUtc);
    // For example, Copenhagen's 2024 end at 01:00 UTC plus the 7200 seconds in force before it
    // gives 03:00.
    v.standardStart = YearlyRule(end.atUtc, start.offsetFromUtc);
    // The names as the zone uses them in each half of the year, so that a zone written with
    // negative daylight saving (Europe/Dublin) gets its summer name as the daylight name.
    v.daylightName = zone.displayName(start.atUtc, QTimeZone::LongName);
    v.standardName = zone.displayName(end.atUtc, QTimeZone::LongName);
    return v;
}

std::optional<SystemZoneValues> QtSystemZone::ValuesAt(GmtTime instant) const {
    // GmtTime counts seconds since the Unix epoch, which is what fromSecsSinceEpoch takes.
    return ValuesAt(QDateTime::fromSecsSinceEpoch(instant.time_since_epoch().count(), Qt::UTC));
}

std::optional<bool> QtSystemZone::DaylightSavingNow() const {
    return DaylightSavingAt(QDateTime::currentDateTimeUtc());
}

ClockReading SystemClock::Now() const {
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 utcSeconds = now.toSecsSinceEpoch();
    // The local wall-clock time is counted as if it were seconds since the epoch, offset included,
    // so that both readings come from the same instant.
    const qint64 localSeconds = utcSeconds + now.offsetFromUtc();
    return ClockReading{LocalTime{std::chrono::seconds{localSeconds}},
                        GmtTime{std::chrono::seconds{utcSeconds}}};
}

} // namespace zentavo
