// The message box through which the program speaks: centred over the window that raised
// it (or placed at a given point), kept on the screen, optionally closing by itself.
#pragma once

#include <QMessageBox>
#include <QPoint>
#include <QString>

namespace zentavo {

// The title every box shows when its caller gives none.
inline const QString kProgramTitle = QStringLiteral("Zentavo");

// Shows a message box centred over the owner's window, moved into the available area of the
// owner's screen. An empty title shows the program's title; a time-out above 0 closes the
// box after that many milliseconds. Carriage returns in the text are line breaks. Returns
// the button pressed (the escape button when the box was closed).
QMessageBox::StandardButton PositionedMsgBox(const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             const QString& title, QWidget* owner,
                                             int timeoutMs = 0);

// The same with the box's top-left corner at a screen point, kept on the screen.
QMessageBox::StandardButton PositionedMsgBoxAt(const QString& text,
                                               QMessageBox::StandardButtons buttons,
                                               const QString& title, QPoint topLeft,
                                               int timeoutMs = 0);

// A message text with its carriage returns made into line breaks.
QString MessageBoxText(const QString& text);

} // namespace zentavo
