// What the program changes in its own environment to start (the window system it asks Qt
// for, no D-Bus autolaunch) and gives back once it has started, so the programs it runs later
// (the report editor) get the user's environment; and the end signals turned into a call in
// the event loop.
#pragma once

#include <QByteArray>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QObject;

namespace zentavo {

class StartEnvironment {
public:
    // Window placement, minimising to the tray and placed message boxes need X11, so the
    // program asks for it (XWayland under a Wayland session) unless a platform was chosen.
    // Without a session bus, D-Bus would start one for the display (dbus-launch
    // --autolaunch) the moment the menu bar and the tray icon look for their desktop
    // services: a fork at start and a daemon left running, for a bus on which no such
    // service can be. The program asks for none while it starts.
    StartEnvironment(int argc, char** argv);
    ~StartEnvironment() { Restore(); }
    StartEnvironment(const StartEnvironment&) = delete;
    StartEnvironment& operator=(const StartEnvironment&) = delete;

    // Gives the platform choice back: Qt reads it once, when the application is made.
    void RestorePlatform() { Restore("QT_QPA_PLATFORM"); }
    // Gives everything back; the environment is the user's again.
    void Restore();

private:
    void Set(const char* name, const QByteArray& value);
    void Restore(const char* name);

    // Each variable changed, with its value before (none: it was not set).
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// SIGTERM, SIGHUP and SIGINT (the session ending, a kill) call onEnd in the event loop of
// context's thread. Both ends of the pipe behind it are close-on-exec.
bool CatchEndSignals(QObject* context, std::function<void()> onEnd);

} // namespace zentavo
