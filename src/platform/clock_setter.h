// Setting the computer's clock. A desktop user may not set it directly, so the clock is set
// the way the desktop's own date settings do it: by asking the system's time service
// (org.freedesktop.timedate1 on the system bus), which lets polkit ask the user for the
// right. Only where that service is absent is the clock set directly.
#pragma once

#include "core/civil_time.h"

#include <QDBusConnection>
#include <QObject>
#include <functional>

namespace zentavo {

enum class ClockSetResult {
    Set,
    Refused,             // no right, or the system refused for another reason
    RefusedSynchronized, // refused because the system keeps its clock synchronized itself
};

class ClockSetter {
public:
    virtual ~ClockSetter() = default;
    // Sets the clock to the GMT instant. done runs once with the outcome, at once or later
    // from the event loop, but never once context is gone.
    virtual void SetClock(GmtTime instant, QObject* context,
                          std::function<void(ClockSetResult)> done) = 0;
};

// Sets CLOCK_REALTIME; true on success.
bool SetClockDirectly(GmtTime instant);

// The system's time service over D-Bus, clock_settime where the service is absent.
class SystemClockSetter : public ClockSetter {
public:
    explicit SystemClockSetter(QDBusConnection bus = QDBusConnection::systemBus())
        : bus_(std::move(bus)) {}
    void SetClock(GmtTime instant, QObject* context,
                  std::function<void(ClockSetResult)> done) override;

    // How long polkit may take to ask the user.
    int callTimeoutMs = 120000;
    // Sets the clock where the service is absent.
    std::function<bool(GmtTime)> setDirectly = SetClockDirectly;

private:
    QDBusConnection bus_;
};

} // namespace zentavo
