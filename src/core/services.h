// The outside world as the engine sees it: how messages reach the user, what time it is,
// and what the computer's own time zone says. Injected, so tests can fix each of them.
#pragma once

#include "core/civil_time.h"

#include <QString>
#include <optional>

namespace zentavo {

class Messages {
public:
    virtual ~Messages() = default;
    // Shows a message with an OK button. Line breaks in the text are carriage returns.
    virtual void Inform(const QString& text) = 0;
    // Asks a Yes/No question, No being the default; true for Yes.
    virtual bool Ask(const QString& text) = 0;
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

class SystemZone {
public:
    virtual ~SystemZone() = default;
    // Whether the computer's own time zone is in daylight saving at this moment; no value
    // when the system cannot tell.
    virtual std::optional<bool> DaylightSavingNow() const = 0;
};

} // namespace zentavo
