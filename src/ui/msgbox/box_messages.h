// How the windows show the program's messages: every message through PositionedMsgBox over
// the window the user is working in, every question as a Yes/No box with No as default, or an
// OK/Cancel box with OK as default.
#pragma once

#include "core/services.h"

#include <QPointer>
#include <QWidget>

namespace zentavo {

class BoxMessages : public Messages {
public:
    // The window that owns messages when no other window of the program is active.
    void SetMainWindow(QWidget* window) { mainWindow_ = window; }

    void Inform(const QString& text) override;
    bool Ask(const QString& text, Buttons buttons = Buttons::YesNo) override;

    // The window a message is shown over: the window that raises it when one is set (see
    // MessageOwnerScope), else the open modal dialog, else the active window, else the main
    // window (none while it is not made yet).
    QWidget* Owner() const;

private:
    QPointer<QWidget> mainWindow_;
};

} // namespace zentavo
