/*
 * Sets the computer's clock through the timedate1 service's SetTime call and reports one of three
 * outcomes. Without a bus connection, or when the error reply shows that no service answers, the
 * clock is set through the setDirectly function instead. Any other error leads to a second call
 * that reads the service's NTP property, so that a refusal by a synchronized system can be told
 * apart from a plain refusal.
 */
#include "platform/clock_setter.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <time.h>

namespace zentavo {

namespace {

const QString kService = QStringLiteral("org.freedesktop.timedate1");
const QString kPath = QStringLiteral("/org/freedesktop/timedate1");

// These errors mean that nothing answers on the bus, not that the service refused. Two of them
// come only as error names, so they are compared as text.
bool ServiceAbsent(const QDBusError& e) {
    switch (e.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::Disconnected:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
        return true;
    default:
        return e.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
               e.name() == QLatin1String("org.freedesktop.systemd1.NoSuchUnit");
    }
}

// Asks the service whether it keeps the clock synchronized itself; done gets the answer
// (false when the service does not say).
void AskNtp(const QDBusConnection& bus, QObject* context, std::function<void(bool)> done) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    // Properties.Get takes the interface name and the property name; here the interface name is
    // the same as the service name.
    get << kService << QStringLiteral("NTP");
    // Parented to context, so the watcher goes when context does, and the connection ends with it.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(get, 5000), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, done] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        // An error reply, a reply with no arguments or a value that is not true all give false.
        done(reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
             qvariant_cast<QDBusVariant>(reply.arguments().first()).variant().toBool());
    });
}

} // namespace

bool SetClockDirectly(GmtTime instant) {
    timespec ts{};
    // Whole seconds only; tv_nsec stays 0.
    ts.tv_sec = static_cast<time_t>(instant.time_since_epoch().count());
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

void SystemClockSetter::SetClock(GmtTime instant, QObject* context,
                                 std::function<void(ClockSetResult)> done) {
    // Becomes null when context is destroyed, so the reply handler can tell that it must not call
    // done.
    QPointer<QObject> guard(context);
    if (!bus_.isConnected()) {
        // An empty setDirectly counts as a refusal.
        const bool ok = setDirectly && setDirectly(instant);
        // Posted to the event loop rather than called here, so done never runs before SetClock
        // returns, nor after context is gone.
        QTimer::singleShot(
            0, context, [done, ok] { done(ok ? ClockSetResult::Set : ClockSetResult::Refused); });
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("SetTime"));
    // SetTime takes microseconds: 1,700,000,000 s becomes 1,700,000,000,000,000 µs, well within
    // qlonglong.
    const qlonglong usec = static_cast<qlonglong>(instant.time_since_epoch().count()) * 1000000;
    call << usec << false << true; // absolute time, and polkit may ask the user
    call.setInteractiveAuthorizationAllowed(true);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, callTimeoutMs), context);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, context,
        [watcher, done, instant, bus = bus_, guard, direct = setDirectly]() {
            watcher->deleteLater();
            if (!guard)
                return;
            const QDBusMessage reply = watcher->reply();
            if (reply.type() == QDBusMessage::ReplyMessage) {
                done(ClockSetResult::Set);
                return;
            }
            const QDBusError error = watcher->error();
            if (ServiceAbsent(error)) {
                done(direct && direct(instant) ? ClockSetResult::Set : ClockSetResult::Refused);
                return;
            }
            if (error.name() ==
                QLatin1String("org.freedesktop.timedate1.AutomaticTimeSyncEnabled")) {
                done(ClockSetResult::RefusedSynchronized);
                return;
            }
            // Any other error may still come from synchronization, so the NTP property decides
            // which refusal to report.
            AskNtp(bus, guard, [done](bool ntp) {
                done(ntp ? ClockSetResult::RefusedSynchronized : ClockSetResult::Refused);
            });
        });
}

} // namespace zentavo
