#include "platform/system_zone.h"

#include <QDateTime>
#include <algorithm>

namespace zentavo {

std::optional<int> QtSystemZone::StandardOffsetAt(const QDateTime& utc) const {
    const QTimeZone zone = Zone();
    if (!zone.isValid())
        return std::nullopt;
    const int year = utc.toUTC().date().year();
    const QDateTime from(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime to(QDate(year + 1, 1, 1), QTime(0, 0), Qt::UTC);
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
    return Zone().offsetFromUtc(utc) > *standard;
}

std::optional<bool> QtSystemZone::DaylightSavingNow() const {
    return DaylightSavingAt(QDateTime::currentDateTimeUtc());
}

ClockReading SystemClock::Now() const {
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 utcSeconds = now.toSecsSinceEpoch();
    const qint64 localSeconds = utcSeconds + now.offsetFromUtc();
    return ClockReading{LocalTime{std::chrono::seconds{localSeconds}},
                        GmtTime{std::chrono::seconds{utcSeconds}}};
}

} // namespace zentavo
