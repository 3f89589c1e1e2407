// A progress dialog per downloaded file, with Cancel, over the window that started the
// download. Each download gets a dialog of its own, destroyed when the download ends.
#pragma once

#include "net/update_check.h"

#include <QPointer>
#include <QProgressDialog>

namespace zentavo {

class DownloadProgressDialog : public DownloadProgress {
public:
    explicit DownloadProgressDialog(QWidget* owner) : owner_(owner) {}
    ~DownloadProgressDialog() override { End(); }

    void Begin(const QString& url, std::function<void()> cancel) override;
    void Advance(qint64 received, qint64 total) override;
    void End() override;

    QProgressDialog* dialog() const { return dialog_; }

private:
    QPointer<QWidget> owner_;
    QPointer<QProgressDialog> dialog_;
    bool cursorSet_ = false;
};

} // namespace zentavo
