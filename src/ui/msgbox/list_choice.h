// A list whose line is taken with a button (Select, Edit): a double-click on a line, or Enter
// while the list has the focus and a line is current, presses that button, as users of every
// desktop expect; the button takes the chosen line, as when it is clicked. Enter in the list no longer falls through to the window's default button
// (Search City's is Search, which would throw the results away).
#pragma once

class QAbstractButton;
class QAbstractItemView;

namespace zentavo {

// For as long as the list lives. The button is pressed only when it is enabled.
void TakeLineWith(QAbstractItemView* list, QAbstractButton* button);

} // namespace zentavo
