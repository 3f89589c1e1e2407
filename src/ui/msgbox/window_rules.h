// How the windows meet the screen and each other: a window placed from saved settings stays on
// a screen, combo boxes are as wide as their items, and a modal dialog steps aside for a window
// it opens.
#pragma once

#include <QPoint>

#include <functional>
#include <initializer_list>

class QColor;
class QComboBox;
class QFontMetrics;
class QLineEdit;
class QString;
class QDialog;
class QWidget;

namespace zentavo {

// Moves the window to a saved top-left corner, shifted when needed so that the whole window
// lies on the screen that holds most of it, or on the primary screen.
void PlaceOnScreen(QWidget* window, QPoint savedTopLeft);

// Makes the combo box as wide as its longest item, up to maxChars average characters; the
// items cut at that width are shown whole in the box's tooltip. Call again when the items
// change.
void FitComboToItems(QComboBox* combo, int maxChars = 40);

// Keeps a text box at least wide enough for the widest text it takes (a year: "0000"), so that
// a window made small, or a magnified screen, never cuts it.
void FitBoxToText(QLineEdit* box, const QString& widest);

// The one window of that objectName that the parent owns: made by make() the first time,
// centred over the parent's window and kept on its screen; then shown and brought to the
// front. Closing hides it, so it comes back as the user left it.
QWidget* OpenOwnedWindow(QWidget* parent, const QString& name,
                         const std::function<QWidget*()>& make);

// Gives a caption a colour of its own (the blue titles and field names): the colour as given
// where the widget's background leaves it readable, else lighter or darker until it is (4.5:1,
// ReadableColour). Only the widget's own text: a group box's title, not the boxes inside it.
void SetCaptionColour(QWidget* widget, const QColor& wanted);
// A place under the user's label ("label — place") made to fit a width in that font: the
// label is shortened first, with an ellipsis, and left out when even that leaves no room;
// the place is cut only when it does not fit alone. Text without a label is cut at its end.
QString FitLabelledName(const QFontMetrics& metrics, int width, const QString& text);

// Tab goes through the widgets in the order given, as the screen reads them: for windows whose
// widgets were made in another order.
void SetTabOrder(std::initializer_list<QWidget*> widgets);

// A modal dialog that steps aside for a window it opens: the dialog hides, the window is shown
// modal in its stead (the windows behind stay blocked as they were), and when the window
// closes the dialog comes back, modal again, as the user left it.
class StepAside {
public:
    // Runs the dialog modally in place of its exec(): its answer, once it is given.
    int Exec(QDialog& dialog);
    // Called while Exec runs: hides the dialog and shows the window that show() opens; show()
    // returns that window, or null when it opened none (it told why).
    void For(QDialog& dialog, std::function<QWidget*()> show);

private:
    std::function<QWidget*()> pending_;
};

} // namespace zentavo
