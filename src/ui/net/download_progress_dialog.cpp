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
    QObject::connect(dialog_, &QProgressDialog::canceled, dialog_,
                     [cancel = std::move(cancel)] { cancel(); });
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
    if (dialog_) {
        dialog_->disconnect();
        dialog_->hide();
        dialog_->deleteLater();
        dialog_ = nullptr;
    }
    if (cursorSet_) {
        QGuiApplication::restoreOverrideCursor();
        cursorSet_ = false;
    }
}

} // namespace zentavo
