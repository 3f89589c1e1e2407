/*
 * Prints start-up timings to stdout, measured from the launch instant in ZENTAVO_STARTUP_T0 in
 * nanoseconds since the epoch on the system clock. StartupMark prints the elapsed milliseconds at
 * a named step. WatchFirstPaint installs an application-wide event filter that prints the time of
 * the first paint in the given window and then removes itself.
 */
#include "ui/main/startup_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace zentavo {

namespace {

// Parented to the watched window, so the probe is deleted with it even if no paint ever arrives.
class FirstPaintProbe : public QObject {
public:
    FirstPaintProbe(QWidget* window, long long launchNs)
        : QObject(window), window_(window), launchNs_(launchNs) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A paint of any child widget counts, because window() maps the child to its top-level
        // window.
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count();
            // For example, a launch at 1000000000 ns and a paint at 1250300000 ns prints
            // "first-paint-ms 250.3".
            std::fprintf(stdout, "first-paint-ms %.1f\n",
                         static_cast<double>(now - launchNs_) / 1e6);
            std::fflush(stdout);
            // Removing the filter makes the line print only once; returning false still lets the
            // paint happen.
            qApp->removeEventFilter(this);
            // _Exit ends the process at once, without destructors or atexit handlers, after the
            // line has been flushed.
            if (qEnvironmentVariableIsSet("ZENTAVO_STARTUP_EXIT"))
                std::_Exit(0);
        }
        return false;
    }

private:
    QWidget* window_;
    long long launchNs_;
};

} // namespace

void StartupMark(const char* step) {
    // Read once, on the first call. An unset or non-numeric variable gives 0, which turns every
    // mark off.
    static const long long launchNs = qEnvironmentVariable("ZENTAVO_STARTUP_T0").toLongLong();
    if (launchNs == 0)
        return;
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    std::fprintf(stdout, "mark %-24s %.1f\n", step, static_cast<double>(now - launchNs) / 1e6);
    std::fflush(stdout);
}

void WatchFirstPaint(QWidget* window) {
    bool ok = false;
    const long long launchNs = qEnvironmentVariable("ZENTAVO_STARTUP_T0").toLongLong(&ok);
    // Only a value that fails to parse skips the probe; an unset variable also fails to parse.
    if (!ok)
        return;
    qApp->installEventFilter(new FirstPaintProbe(window, launchNs));
}

} // namespace zentavo
