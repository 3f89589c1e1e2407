// Accessible names for the controls that carry no caption of their own: a screen reader names
// a check box by the label the window draws beside it, a list or a field by the label before
// it, a picture button by its tooltip. Worked out when a window is shown, for every window of
// the program, so that no window has to name its controls one by one.
#pragma once

#include <QAnyStringView>
#include <QString>

class QObject;
class QString;
class QWidget;

namespace zentavo {

// The object name of a control in a row set: Indexed("lblCity", 3) is "lblCity(3)".
QString Indexed(QAnyStringView name, int index);

// Gives a control its object name and hands it back: Named(new QLabel(text, this), "lblPlace").
template <class W> W* Named(W* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// What a screen reader would call the control: its own name or caption, else its buddy
// label's text, else the caption the layout puts beside it (after a check box or radio button
// without text, before any other control), else its tooltip; mnemonics and a final colon
// left out. Empty when there is none.
QString ControlName(const QWidget* control);

// Gives every control of the window that takes the focus and has no name of its own the name
// ControlName finds. A name set by hand stays; a name given here is worked out again at the
// next call, as the captions may have changed meanwhile.
void NameControls(QWidget* window);

// From now on, for as long as owner lives, names the controls of every window as it is shown.
void NameControlsOfEveryWindow(QObject* owner);

} // namespace zentavo
