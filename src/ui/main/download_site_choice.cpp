/*
 * Runs before a download reaches the network. With a site named, the user answers OK or Cancel to
 * a question that shows it, clipped by ShownText to 200. With none named, an input dialog takes an
 * address, which UsableSiteAddress must accept. Only an accepted address is stored in
 * program.downloadSite.
 */
#include "ui/main/download_site_choice.h"

#include "core/program.h"
#include "net/download_site.h"

#include <QInputDialog>
#include <QUrl>

namespace zentavo {

bool ConfirmDownloadSite(Program& program, QWidget* owner) {
    const MessageOwnerScope scope(*program.messages, owner);
    QString site = DownloadSite(program);
    if (!site.isEmpty())
        return program.messages->Ask(QStringLiteral("The time zone changes are downloaded from\r") +
                                         ShownText(site, 200) +
                                         QStringLiteral("\rDo you want to go on?"),
                                     Messages::Buttons::OkCancel);

    QInputDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("dlgDownloadSite"));
    dialog.setWindowTitle(QStringLiteral("Download Time Zone Changes"));
    dialog.setLabelText(QStringLiteral(
        "This copy of the program names no download site. Give the address of the home page of "
        "a site you trust that offers the timezone tables (https://...):"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setOkButtonText(QStringLiteral("&Download"));
    // Cancel or closing the dialog stops the download and leaves program.downloadSite unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    site = dialog.textValue().trimmed();
    // A blank or all-space entry counts as a cancel, with no message.
    if (site.isEmpty())
        return false;
    if (!UsableSiteAddress(QUrl(site))) {
        program.messages->Inform(
            QStringLiteral("The program downloads only from an https:// address, or from an "
                           "http:// address on this computer: ") +
            ShownText(site, 200));
        return false;
    }
    // Stored only after the address has passed the check, so a refused address never reaches later
    // downloads.
    program.downloadSite = site;
    return true;
}

} // namespace zentavo
