/*
 * Shows the stale-tables message in a modal box, but only when StaleTablesNotice returns text. The
 * box has one accept button for each callback that was passed and always has Later. After the box
 * closes, the callback whose button was pressed runs.
 */
#include "ui/main/stale_tables_notice.h"

#include "clock/stale_tables.h"
#include "ui/msgbox/positioned_msg_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace zentavo {

void AskAboutStaleTables(Program& program, QWidget* owner,
                         const std::function<void()>& fromThisComputer,
                         const std::function<void()>& fromUpdateSite) {
    // An empty notice means the tables are still current, so no box is built and neither callback
    // runs.
    const QString notice = StaleTablesNotice(program);
    if (notice.isEmpty())
        return;
    QMessageBox box(owner);
    box.setObjectName(QStringLiteral("staleTablesNotice"));
    box.setWindowTitle(kProgramTitle);
    box.setIcon(QMessageBox::Information);
    box.setText(notice);
    QPushButton* computer = fromThisComputer ? box.addButton(QStringLiteral("From This &Computer"),
                                                             QMessageBox::AcceptRole)
                                             : nullptr;
    QPushButton* site = fromUpdateSite ? box.addButton(QStringLiteral("From the &Update Site"),
                                                       QMessageBox::AcceptRole)
                                       : nullptr;
    QPushButton* later = box.addButton(QStringLiteral("&Later"), QMessageBox::RejectRole);
    // Later is both the default and the escape button, so Enter, Escape or closing the box runs
    // neither callback.
    box.setDefaultButton(later);
    box.setEscapeButton(later);
    box.exec();
    // Each button pointer is null when its callback was empty. Checking it first keeps a null
    // clickedButton from matching a button that was never added.
    if (computer && box.clickedButton() == computer)
        fromThisComputer();
    else if (site && box.clickedButton() == site)
        fromUpdateSite();
}

} // namespace zentavo
