/*
 * Shows a modal message box and returns the button that ended it, placed either over its owner's
 * window or at a given screen point. Both public functions go through ShowBox, which builds a
 * PlacedMessageBox on the stack, sets its title, plain text and buttons, arms an optional closing
 * timer and runs exec(). The box places itself once, in its first show event, after QMessageBox
 * has sized it, so the real size is known when the target rectangle is worked out and kept within
 * the screen's available area.
 */
#include "ui/msgbox/positioned_msg_box.h"

#include "core/placement.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace zentavo {

namespace {

// A QMessageBox that takes its place once Qt has given it its final size, before the window
// system first maps it, so it never shows up elsewhere first.
class PlacedMessageBox : public QMessageBox {
public:
    PlacedMessageBox(QWidget* owner, std::optional<QPoint> at) : QMessageBox(owner), at_(at) {}

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // sizes the box
        if (!placed_) {
            placed_ = true;
            Place();
        }
    }

private:
    void Place() {
        // The owner's top-level window decides screen and centring, so a box raised from a child
        // widget still centres over the whole window.
        QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        QScreen* screen = owner ? owner->screen() : nullptr;
        // The screen falls back from the owner's, to the one holding the given point, to the
        // primary; with no screen at all the box stays where Qt put it.
        if (!screen && at_)
            screen = QGuiApplication::screenAt(*at_);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        // The frame size, not the client size, since move() positions the frame's top-left corner.
        const QSize size = frameGeometry().size();
        QRect target;
        if (at_) {
            target = QRect(*at_, size);
        } else if (owner && owner->isVisible() && !owner->isMinimized()) {
            target = CenterOver(owner->frameGeometry(), size);
        } else if (owner && owner->isMinimized()) {
            // A minimised owner has no place on the screen: the box goes to the corner.
            target = QRect(area.topLeft() - QPoint(size.width(), size.height()), size);
        } else {
            target = CenterOver(area, size);
        }
        move(KeepOnScreen(target, area).topLeft());
    }

    std::optional<QPoint> at_;
    // Set on the first show only, so a box shown again later is not moved a second time.
    bool placed_ = false;
};

QMessageBox::StandardButton ShowBox(const QString& text, QMessageBox::StandardButtons buttons,
                                    const QString& title, QWidget* owner, std::optional<QPoint> at,
                                    int timeoutMs) {
    PlacedMessageBox box(owner, at);
    box.setObjectName(QStringLiteral("PositionedMsgBox"));
    box.setWindowTitle(title.isEmpty() ? kProgramTitle : title);
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageBoxText(text));
    // A caller passing NoButton still gets an Ok button, so the box can always be dismissed with a
    // button.
    box.setStandardButtons(buttons == QMessageBox::NoButton ? QMessageBox::Ok : buttons);
    box.setIcon(QMessageBox::NoIcon);
    if (timeoutMs > 0) {
        // With the box as the timer's context the single shot is dropped when the box is
        // destroyed, and the guard is null by then, so a late timeout never touches a freed box.
        QPointer<QMessageBox> guard(&box);
        QTimer::singleShot(timeoutMs, &box, [guard] {
            if (guard && guard->isVisible())
                guard->close();
        });
    }
    box.exec();
    // A box closed without a button answers with its escape button, as Windows does.
    QAbstractButton* pressed = box.clickedButton() ? box.clickedButton() : box.escapeButton();
    // With neither a clicked nor an escape button, the answer is NoButton.
    return pressed ? box.standardButton(pressed) : QMessageBox::NoButton;
}

} // namespace

QString MessageBoxText(const QString& text) {
    QString t = text;
    // CRLF pairs go first so each becomes one line break, not two: "a\r\nb" gives "a\nb"; lone CRs
    // are turned next.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QMessageBox::StandardButton PositionedMsgBox(const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             const QString& title, QWidget* owner, int timeoutMs) {
    return ShowBox(text, buttons, title, owner, std::nullopt, timeoutMs);
}

QMessageBox::StandardButton PositionedMsgBoxAt(const QString& text,
                                               QMessageBox::StandardButtons buttons,
                                               const QString& title, QPoint topLeft,
                                               int timeoutMs) {
    return ShowBox(text, buttons, title, nullptr, topLeft, timeoutMs);
}

} // namespace zentavo
