/*
 * Shows the program's HTML guide in a text browser that acts as its own window. A missing first
 * page is reported through the program's messages; otherwise the page loads and the window comes
 * forward.
 */
#include "ui/main/help_window.h"

#include "core/program.h"

#include <QFileInfo>
#include <QUrl>

namespace zentavo {

HelpWindow::HelpWindow(Program& program, QWidget* parent)
    : QTextBrowser(parent), program_(program) {
    setObjectName(QStringLiteral("frmHelp"));
    // Without this flag a browser given a parent would be drawn inside that parent rather than as
    // a separate window.
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Zentavo Help"));
    setOpenExternalLinks(true);
    resize(640, 560);
}

QString HelpWindow::HelpPath(const Program& program) {
    return program.PathOf(QStringLiteral("help/index.html"));
}

void HelpWindow::ShowHelp() {
    const QString path = HelpPath(program_);
    if (!QFileInfo::exists(path)) {
        program_.messages->Inform(QStringLiteral("The help file ") + path +
                                  QStringLiteral(" was not found."));
        return;
    }
    setSource(QUrl::fromLocalFile(path));
    showNormal();
    raise();
    activateWindow();
}

} // namespace zentavo
