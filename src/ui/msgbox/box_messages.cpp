#include "ui/msgbox/box_messages.h"

#include "ui/msgbox/positioned_msg_box.h"

#include <QApplication>

namespace zentavo {

QWidget* BoxMessages::Owner() const {
    if (auto* widget = qobject_cast<QWidget*>(owner))
        return widget->window();
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return mainWindow_.data();
}

void BoxMessages::Inform(const QString& text) {
    PositionedMsgBox(text, QMessageBox::Ok, QString(), Owner());
}

bool BoxMessages::Ask(const QString& text) {
    QMessageBox box(Owner());
    box.setWindowTitle(kProgramTitle);
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageBoxText(text));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool BoxMessages::AskOkCancel(const QString& text) {
    QMessageBox box(Owner());
    box.setWindowTitle(kProgramTitle);
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageBoxText(text));
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

} // namespace zentavo
