// Services for programs that run the engine without a user: benchmarks and fuzz targets.
// Messages go to standard error (or nowhere), the clock stands still, the system zone
// cannot tell.
#pragma once

#include "core/services.h"

#include <cstdio>

namespace zentavo::test {

class QuietMessages : public Messages {
public:
    explicit QuietMessages(bool toStderr = true) : toStderr_(toStderr) {}
    void Inform(const QString& text) override {
        if (toStderr_)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    bool Ask(const QString&, Buttons = Buttons::YesNo) override { return false; }

private:
    bool toStderr_;
};

class StoppedClock : public Clock {
public:
    ClockReading Now() const override { return {}; }
};

class SilentZone : public SystemZone {
public:
    std::optional<bool> DaylightSavingNow() const override { return std::nullopt; }
};

} // namespace zentavo::test
