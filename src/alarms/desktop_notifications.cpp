/*
 * Posts alarm notifications to the desktop notification server over D-Bus and reports what becomes
 * of them through signals. The reply to Notify gives the server's id, which is stored against the
 * caller's key in keys_. Close and the ActionInvoked and NotificationClosed handlers look ids up
 * in that map. An id leaves keys_ on the first of Close, an action or a close, so a key is
 * answered at most once; later signals for it, and signals for ids that are not in keys_, are
 * ignored.
 */
#include "alarms/desktop_notifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace zentavo {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// A uchar so that QtDBus sends it as a D-Bus byte, the type the urgency hint takes; 2 is the
// specification's critical level.
constexpr uchar kCriticalUrgency = 2;

} // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    if (!bus_.isConnected())
        return;
    // Without a bus nothing is subscribed and Notify fails each call at once;
    // QDBusConnection::connect takes the slot as a signature string that must match the slot's
    // parameters.
    bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(OnActionInvoked(uint, QString)));
    bus_.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                 SLOT(OnClosed(uint, uint)));
}

void DesktopNotifications::Notify(int key, const QString& summary, const QString& body) {
    if (!bus_.isConnected()) {
        Q_EMIT failed(key);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints{
        {QStringLiteral("urgency"), QVariant::fromValue(kCriticalUrgency)},
        {QStringLiteral("sound-name"), QStringLiteral("alarm-clock-elapsed")},
        {QStringLiteral("category"), QStringLiteral("x-zentavo.alarm")},
    };
    // The arguments follow the Notify method: the app name, replaces id 0 for a new notification,
    // no icon, the summary and body, the actions as key and label pairs, the hints and the
    // timeout.
    call << QStringLiteral("Zentavo") << 0U << QString() << summary << body
         << QStringList{kSnooze, QStringLiteral("Snooze"), kDismiss, QStringLiteral("Dismiss")}
         << hints << 0; // 0: never expires
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, key](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                if (reply.isError() || reply.value() == 0) {
                    Q_EMIT failed(key);
                    return;
                }
                keys_.insert(reply.value(), key);
                Q_EMIT posted(key);
            });
}

void DesktopNotifications::Close(int key) {
    // keys_.key searches the values and gives 0 when none matches. The entry is removed before the
    // call, so the NotificationClosed that follows finds no id and emits no answered.
    const uint id = keys_.key(key, 0);
    if (id == 0)
        return;
    keys_.remove(id);
    bus_.asyncCall(QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                  QStringLiteral("CloseNotification"))
                   << id);
}

void DesktopNotifications::OnActionInvoked(uint id, const QString& action) {
    const auto it = keys_.constFind(id);
    if (it == keys_.constEnd())
        return;
    const int key = *it;
    keys_.erase(it);
    // A server may close a critical notification only when told to.
    bus_.asyncCall(QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                  QStringLiteral("CloseNotification"))
                   << id);
    // Any action other than snooze, a server's default action among them, counts as dismiss.
    Q_EMIT answered(key, action == kSnooze ? kSnooze : kDismiss);
}

void DesktopNotifications::OnClosed(uint id, uint) {
    const auto it = keys_.constFind(id);
    if (it == keys_.constEnd())
        return;
    const int key = *it;
    keys_.erase(it);
    Q_EMIT answered(key, QString());
}

} // namespace zentavo
