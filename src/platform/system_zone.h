// The computer's own time zone, as the operating system knows it.
#pragma once

#include "core/services.h"

#include <QTimeZone>

namespace zentavo {

// Reads the system zone through QTimeZone. The standard offset is the lower of the year's
// offsets, so a zone written with negative daylight saving (Europe/Dublin) reads the usual
// way round.
class QtSystemZone : public SystemZone {
public:
    QtSystemZone() = default;
    explicit QtSystemZone(QTimeZone zone) : zone_(std::move(zone)), fixed_(true) {}

    std::optional<bool> DaylightSavingNow() const override;
    std::optional<SystemZoneValues> ValuesAt(GmtTime instant) const override;

    // Standard and present offsets in seconds at the instant; no value when unknown.
    std::optional<bool> DaylightSavingAt(const QDateTime& utc) const;
    std::optional<int> StandardOffsetAt(const QDateTime& utc) const;

    // The six values Windows would hold for this zone at the instant: the standard offset is
    // the lower of the year's offsets; the start of daylight saving is the year's change to
    // the higher offset, timed on the standard clock, and its end the change back, timed on
    // the daylight clock. A zone without exactly two changes that year has all-zero starts.
    //
    //   Europe/Copenhagen, 2024: Bias -60, DaylightStart March, Sunday, 5 (last), 02:00;
    //                            StandardStart October, Sunday, 5, 03:00.
    //   Australia/Sydney, 2024:  Bias -600, DaylightStart October, Sunday, 1, 02:00;
    //                            StandardStart April, Sunday, 1, 03:00.
    std::optional<SystemZoneValues> ValuesAt(const QDateTime& utc) const;

    QTimeZone Zone() const { return fixed_ ? zone_ : QTimeZone::systemTimeZone(); }

private:
    QTimeZone zone_;
    bool fixed_ = false;
};

// The computer's clock, read once for both the local wall-clock time and GMT.
class SystemClock : public Clock {
public:
    ClockReading Now() const override;
};

} // namespace zentavo
