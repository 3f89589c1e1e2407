/*
 * Shows the program's messages and questions in Qt message boxes, over the window the user works
 * in.
 */
#include "ui/msgbox/box_messages.h"

#include "ui/msgbox/positioned_msg_box.h"

#include <QApplication>

namespace zentavo {

QWidget* BoxMessages::Owner() const {
    // A widget that raises the message gives its top-level window, not the widget itself.
    if (auto* widget = qobject_cast<QWidget*>(owner))
        return widget->window();
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // The QPointer yields null before the main window is set or once it is gone.
    return mainWindow_.data();
}

void BoxMessages::Inform(const QString& text) {
    PositionedMsgBox(text, QMessageBox::Ok, QString(), Owner());
}

bool BoxMessages::Ask(const QString& text, Buttons buttons) {
    const bool okCancel = buttons == Buttons::OkCancel;
    const QMessageBox::StandardButton yes = okCancel ? QMessageBox::Ok : QMessageBox::Yes;
    const QMessageBox::StandardButton no = okCancel ? QMessageBox::Cancel : QMessageBox::No;
    QMessageBox box(Owner());
    box.setWindowTitle(kProgramTitle);
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageBoxText(text));
    box.setStandardButtons(yes | no);
    // A Yes/No box defaults to No, so Enter does not agree; OK/Cancel defaults to OK. Escape
    // always answers no.
    box.setDefaultButton(okCancel ? yes : no);
    box.setEscapeButton(no);
    // Any way of closing the box other than the yes button answers false.
    return box.exec() == yes;
}

} // namespace zentavo
