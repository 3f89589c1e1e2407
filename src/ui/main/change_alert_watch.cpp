/*
 * Works out the main window's change alerts for its nine rows. Check builds what the result
 * depends on (the local day, each entry's line, the alert-days setting and the rows' difference
 * texts) and calls Look only when one of them differs from the last call. Look writes each row's
 * tooltip on its city and time labels, then asks diary_ which alerts to tell for that day. Each
 * one told is appended to told_ and goes to notifier, or else to the tray's balloon.
 */
#include "ui/main/change_alert_watch.h"

#include "core/program.h"
#include "ui/main/frm_time_zone.h"

#include <QLabel>
#include <QSystemTrayIcon>

namespace zentavo {

using namespace std::chrono;

ChangeAlertWatch::ChangeAlertWatch(Program& program, FrmTimeZone& window)
    : QObject(&window), program_(program), window_(window) {
    setObjectName(QStringLiteral("changeAlertWatch"));
}

void ChangeAlertWatch::Check() {
    // The local calendar day, so a new look comes at local midnight rather than at UTC midnight.
    const local_days day = floor<days>(program_.clock->Now().local);
    std::array<int, 9> lines{};
    for (int e = 1; e <= 9; ++e)
        lines[static_cast<size_t>(e - 1)] = program_.entry(e).line;
    const int alertDays = program_.settings.dstAlertDays;
    const std::array<QString, 9>& differences = window_.Speech().difference;
    // looked_ starts false, so the first call always looks, even when every compared value matches
    // its default.
    if (looked_ && day == day_ && lines == lines_ && alertDays == days_ &&
        differences == differences_)
        return;
    differences_ = differences;
    looked_ = true;
    day_ = day;
    lines_ = lines;
    days_ = alertDays;
    Look();
}

void ChangeAlertWatch::Look() {
    const std::vector<EntryAlert> alerts = EntryAlerts(program_, program_.clock->Now().utc);
    for (int k = 0; k < 9; ++k) {
        QString alert;
        // When several alerts name the same entry, the last one in the list gives the tooltip.
        for (const EntryAlert& a : alerts)
            if (a.entry == k + 1)
                alert = a.text;
        QString tip = differences_[static_cast<size_t>(k)];
        // Example: difference "+5:00" and alert "Clocks go back Sunday" give the two texts on
        // separate lines; with no difference text, the alert stands alone.
        if (!alert.isEmpty())
            tip = tip.isEmpty() ? alert : tip + QLatin1Char('\n') + alert;
        for (QLabel* label :
             {window_.lblCity[static_cast<size_t>(k)], window_.lblTime[static_cast<size_t>(k)]})
            if (label && label->toolTip() != tip)
                label->setToolTip(tip);
    }
    QSystemTrayIcon* tray = window_.trayIcon();
    // With no notifier and no shown tray icon, the tooltips are still set but the diary is not
    // asked at all.
    if (!notifier && (!tray || !tray->isVisible()))
        return;
    for (const EntryAlert& a : diary_.ToTell(alerts, year_month_day{day_})) {
        const QString text = a.place + QStringLiteral(": ") + a.text;
        told_.append(text);
        if (notifier)
            notifier(text);
        else
            tray->showMessage(QStringLiteral("Zentavo"), text, QSystemTrayIcon::Information);
    }
}

} // namespace zentavo
