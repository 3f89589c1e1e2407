// Alarms shown by the desktop's notification server (org.freedesktop.Notifications on the
// session bus): critical urgency, so the notification stays until it is answered, the actions
// Snooze and Dismiss, and the sound name alarm-clock-elapsed, which the server plays.
// Every call is asynchronous: a server that is slow or absent never holds up the caller.
#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

namespace zentavo {

class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    // The action keys the notification offers, and how the user answers.
    static inline const QString kSnooze = QStringLiteral("snooze");
    static inline const QString kDismiss = QStringLiteral("dismiss");

    explicit DesktopNotifications(QDBusConnection bus, QObject* parent = nullptr);

    // Sends the alarm's notification under the caller's key; posted(key) or failed(key)
    // follows once the server answered, or failed(key) at once without a bus.
    void Notify(int key, const QString& summary, const QString& body);
    // Takes the notification of that key off the screen, if it is still there.
    void Close(int key);

Q_SIGNALS:
    void posted(int key);
    void failed(int key);
    // The user answered: kSnooze, kDismiss, or an empty text when the notification went away
    // without an answer (closed, or its server left the bus).
    void answered(int key, const QString& action);

private Q_SLOTS:
    void OnActionInvoked(uint id, const QString& action);
    void OnClosed(uint id, uint reason);

private:
    QDBusConnection bus_;
    QHash<uint, int> keys_; // notification id to key
};

} // namespace zentavo
