// The outside world as the engine sees it: how messages reach the user, what time it is,
// and what the computer's own time zone says. Injected, so tests can fix each of them.
#pragma once

#include "core/civil_time.h"

#include <QObject>
#include <QString>
#include <optional>

namespace zentavo {

class Messages {
public:
    virtual ~Messages() = default;
    // The window that raises the messages while it is set (MessageOwnerScope): their boxes
    // belong to it, not to whichever window happens to be active. None: the active window.
    QObject* owner = nullptr;
    // Shows a message with an OK button. Line breaks in the text are carriage returns.
    virtual void Inform(const QString& text) = 0;
    // The buttons of a question: Yes and No, No being the default, or OK and Cancel, OK being
    // the default.
    enum class Buttons { YesNo, OkCancel };
    // Asks a question; true for Yes or OK.
    virtual bool Ask(const QString& text, Buttons buttons = Buttons::YesNo) = 0;
};

// Makes a window the owner of the messages shown while the scope lives.
class MessageOwnerScope {
public:
    MessageOwnerScope(Messages& messages, QObject* owner)
        : messages_(messages), previous_(messages.owner) {
        messages.owner = owner;
    }
    ~MessageOwnerScope() { messages_.owner = previous_; }
    MessageOwnerScope(const MessageOwnerScope&) = delete;
    MessageOwnerScope& operator=(const MessageOwnerScope&) = delete;

private:
    Messages& messages_;
    QObject* previous_;
};

// One reading of the computer's clock: the wall-clock time of its own zone and GMT.
struct ClockReading {
    LocalTime local;
    GmtTime utc;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual ClockReading Now() const = 0;
};

// A yearly rule in the form Windows keeps it (SYSTEMTIME with the year 0): the occurrence of
// a weekday in a month, 5 meaning the last one, and the time on the clock before the change.
// A non-zero year is a fixed date instead. All zeros: the zone has no daylight saving.
struct SystemTimeRule {
    int year = 0;
    int month = 0;      // 1..12
    int dayOfWeek = 0;  // 0 = Sunday .. 6 = Saturday
    int occurrence = 0; // 1..4, 5 = last
    int hour = 0, minute = 0, second = 0, milliseconds = 0;

    bool IsZero() const {
        return year == 0 && month == 0 && dayOfWeek == 0 && occurrence == 0 && hour == 0 &&
               minute == 0 && second == 0 && milliseconds == 0;
    }
    bool operator==(const SystemTimeRule&) const = default;
};

// The six values Windows keeps about its own zone. A value the system could not give is
// left empty. Bias is minutes with UTC = standard local time + Bias (Copenhagen: -60).
struct SystemZoneValues {
    std::optional<int> bias;
    std::optional<int> activeTimeBias; // differs from bias while daylight saving is in force
    std::optional<QString> standardName;
    std::optional<QString> daylightName;
    std::optional<SystemTimeRule> standardStart; // end of daylight saving, daylight clock
    std::optional<SystemTimeRule> daylightStart; // start of daylight saving, standard clock
    // Beyond the six: the zone's IANA name ("Europe/London"), which a Linux system knows.
    std::optional<QString> zoneId;
};

class SystemZone {
public:
    virtual ~SystemZone() = default;
    // Whether the computer's own time zone is in daylight saving at this moment; no value
    // when the system cannot tell.
    virtual std::optional<bool> DaylightSavingNow() const = 0;
    // The zone's six values at the instant (its rules being those of the instant's year);
    // no value when the system cannot tell.
    virtual std::optional<SystemZoneValues> ValuesAt(GmtTime instant) const {
        (void)instant;
        return std::nullopt;
    }
};

} // namespace zentavo
