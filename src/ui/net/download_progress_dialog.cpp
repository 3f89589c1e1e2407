#include "ui/net/download_progress_dialog.h"

#include <QGuiApplication>

namespace zentavo {

void DownloadProgressDialog::Begin(const QString& url, std::function<void()> cancel) {
    End();
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    cursorSet_ = true;
    dialog_ = new QProgressDialog(owner_);
    dialog_->setObjectName(QStringLiteral("frmDownload"));
    dialog_->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);
    dialog_->setWindowTitle(QStringLiteral("Download"));
    dialog_->setLabelText(QStringLiteral("Downloading ") + url);
    dialog_->setCancelButtonText(QStringLiteral("&Cancel"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setRange(0, 0); // busy until the size is known
    dialog_->setMinimumDuration(300);
    // Queued: ending the download destroys the dialog, which must not happen inside its
    // own signal; once the dialog is gone, a Cancel still queued is dropped with it.
    QObject::connect(
        dialog_, &QProgressDialog::canceled, dialog_, [cancel = std::move(cancel)] { cancel(); },
        Qt::QueuedConnection);
}

void DownloadProgressDialog::Advance(qint64 received, qint64 total) {
    if (!dialog_)
        return;
    if (total > 0) {
        // The dialog counts in int; kilobytes keep every allowed file in range.
        dialog_->setRange(0, static_cast<int>(total / 1024) + 1);
        dialog_->setValue(static_cast<int>(received / 1024));
    }
}

void DownloadProgressDialog::End() {
    // Destroyed here and now, with the timer that would show it after its minimum
    // duration: a deferred delete could wait in the nested loop of the next message box
    // while that timer brings the dialog back over it.
    delete dialog_.data();
    dialog_ = nullptr;
    if (cursorSet_) {
        QGuiApplication::restoreOverrideCursor();
        cursorSet_ = false;
    }
}

} // namespace zentavo
