// The tray icon's clocks: its tooltip and the top of its menu show the tray lines (entry 1
// and entries 3 to 9, hours and minutes). Updated with the clock's tick; the icon is told
// only when a line changed, once a minute.
#pragma once

#include "clock/tray_lines.h"

#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace zentavo {

class Program;

class TrayClocks : public QObject {
public:
    // ownItems follow the lines in the icon's menu, after a separator.
    TrayClocks(Program& program, QSystemTrayIcon& icon, const QList<QAction*>& ownItems);
    ~TrayClocks() override;

    // After the entries were computed: takes their times over into the tooltip and the menu.
    void Update();

    QMenu* Menu() const { return menu_; }

private:
    void ShowLines();

    Program& program_;
    QSystemTrayIcon& icon_;
    QMenu* menu_;
    QAction* separator_;
    QList<QAction*> lineItems_;
    TrayLines lines_;
};

} // namespace zentavo
