// The main window's change alerts: a row whose place changes its clocks soon says so in its
// tooltip (after the row's difference to row 1), and the tray tells each change once a day. Worked out when the clock's tick finds
// a new local day, other places or another setting, never every second.
#pragma once

#include "changes/change_alerts.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <chrono>
#include <functional>

namespace zentavo {

class FrmTimeZone;
class Program;

class ChangeAlertWatch : public QObject {
    Q_OBJECT
public:
    ChangeAlertWatch(Program& program, FrmTimeZone& window);

    // Called from every refresh of the rows: looks again only when something it depends on
    // has changed since the last look.
    void Check();

    // Every notification shown, as "place: text", in order.
    const QStringList& Told() const { return told_; }

    // Shows a notification; unset: the tray's balloon while the tray icon is shown.
    std::function<void(const QString& text)> notifier;

private:
    void Look();

    Program& program_;
    FrmTimeZone& window_;
    AlertDiary diary_;
    QStringList told_;
    // What the last look depended on.
    std::chrono::local_days day_{};
    std::array<int, 9> lines_{};
    std::array<QString, 9> differences_; // the rows' differences to row 1, shared, not copied
    int days_ = -1;
    bool looked_ = false;
};

} // namespace zentavo
