/*
 * Owns the tray icon's menu, where disabled line actions sit above a separator that comes before
 * the caller's own items. Update asks UpdateTrayLines whether lines_ changed and only then calls
 * ShowLines. ShowLines also runs once at construction, and it sets the tooltip and resizes and
 * relabels the line items.
 */
#include "ui/main/tray_clocks.h"

#include "ui/msgbox/positioned_msg_box.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

namespace zentavo {

TrayClocks::TrayClocks(Program& program, QSystemTrayIcon& icon, const QList<QAction*>& ownItems)
    : QObject(&icon), program_(program), icon_(icon), menu_(new QMenu) {
    menu_->setObjectName(QStringLiteral("mnuTray"));
    separator_ = menu_->addSeparator();
    menu_->addActions(ownItems);
    icon_.setContextMenu(menu_);
    // Opened between two minutes, the menu shows the times of this one.
    connect(menu_, &QMenu::aboutToShow, this, &TrayClocks::Update);
    ShowLines();
}

TrayClocks::~TrayClocks() {
    // The icon does not own its menu.
    delete menu_;
}

void TrayClocks::Update() {
    if (UpdateTrayLines(program_, lines_))
        ShowLines();
}

void TrayClocks::ShowLines() {
    // An empty tooltip falls back to the program title.
    icon_.setToolTip(lines_.tooltip.isEmpty() ? kProgramTitle : lines_.tooltip);
    const qsizetype count = lines_.lines.size();
    // Reuses the existing actions and only adds or deletes the difference. For example, 8 items
    // and 5 lines delete the last three.
    while (lineItems_.size() > count)
        delete lineItems_.takeLast();
    while (lineItems_.size() < count) {
        auto* item = new QAction(menu_);
        item->setEnabled(false);
        // Inserting each action before the separator keeps the lines in order above the caller's
        // items.
        menu_->insertAction(separator_, item);
        lineItems_.append(item);
    }
    for (qsizetype i = 0; i < count; ++i)
        lineItems_[i]->setText(
            QString(lines_.lines[i]).replace(QLatin1Char('&'), QLatin1String("&&")));
    // With no lines, the separator is hidden so the menu starts with the caller's items.
    separator_->setVisible(count > 0);
}

} // namespace zentavo
