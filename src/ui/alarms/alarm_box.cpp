/*
 * Builds a non-modal, stay-on-top dialog with an alarm's text and Snooze and Dismiss buttons,
 * places it once, and reports the answer. Open records the user's window before showing the box.
 * showEvent centres the box over that window, or over the primary screen's available area, and
 * keeps it on that area. done hands the focus back to the recorded window, emits answered with
 * whether Snooze was chosen, and schedules the box's deletion.
 */
#include "ui/alarms/alarm_box.h"

#include "core/placement.h"
#include "ui/msgbox/control_names.h"
#include "ui/msgbox/positioned_msg_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zentavo {

namespace {

// Snooze ends the dialog with Accepted so that done can tell it apart from reject, which both
// Dismiss and the close button produce.
constexpr int kSnoozeResult = QDialog::Accepted;

// The window the user is working in: the active one, else none.
QWidget* UserWindow(const QWidget* box) {
    // The box itself is left out, and so is any hidden or minimised window, because such a window
    // has no frame on screen to centre over.
    QWidget* active = QApplication::activeWindow();
    return active && active != box && active->isVisible() && !active->isMinimized() ? active
                                                                                    : nullptr;
}

} // namespace

AlarmBox::AlarmBox(const QString& text, int snoozeMinutes, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("AlarmBox"));
    setWindowTitle(kProgramTitle + QStringLiteral(" alarm"));
    setModal(false);
    lblMessage = Named(new QLabel(MessageBoxText(text), this), "lblMessage");
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setWordWrap(true);
    cmdSnooze = Named(new QPushButton(QStringLiteral("&Snooze"), this), "cmdSnooze");
    cmdSnooze->setToolTip(QStringLiteral("Again in %1 minutes").arg(snoozeMinutes));
    cmdDismiss = Named(new QPushButton(QStringLiteral("&Dismiss"), this), "cmdDismiss");
    cmdDismiss->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSnooze);
    buttons->addWidget(cmdDismiss);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);
    connect(cmdSnooze, &QPushButton::clicked, this, [this] { done(kSnoozeResult); });
    connect(cmdDismiss, &QPushButton::clicked, this, &QDialog::reject);
}

void AlarmBox::Open() {
    // This is taken before show(), because once the box is shown it can become the active window
    // itself.
    userWindow_ = UserWindow(this);
    show();
    raise();
}

void AlarmBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event); // sizes the box
    // Only the first show places the box. Later shows leave it where it is, including where the
    // user moved it.
    if (placed_)
        return;
    placed_ = true;
    // Over the window the user is in; a minimised or hidden window has no place on the
    // screen, so then the middle of the screen.
    QWidget* over = userWindow_ ? userWindow_.data() : nullptr;
    QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = frameGeometry().size();
    const QRect target = over ? CenterOver(over->frameGeometry(), size) : CenterOver(area, size);
    move(KeepOnScreen(target, area).topLeft());
}

void AlarmBox::done(int result) {
    // done can be reached more than once, for example through a button and then the close button.
    // Only the call that hides a visible box emits answered and deletes it, so answered fires
    // once.
    const bool first = isVisible();
    QDialog::done(result);
    if (!first)
        return;
    if (userWindow_ && userWindow_->isVisible()) {
        userWindow_->raise();
        userWindow_->activateWindow();
    }
    Q_EMIT answered(result == kSnoozeResult);
    // The box is deleted through deleteLater rather than delete, because done runs inside the
    // button's own clicked handler.
    deleteLater();
}

} // namespace zentavo
