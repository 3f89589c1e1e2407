// The General tab's control for the change alerts: how many days ahead a change of an
// entry's clock is told (0 = never).
#pragma once

class QBoxLayout;
class QSpinBox;

namespace zentavo {

class Program;

// Adds the labelled box to the layout; a change takes effect at once, as the tab's other
// controls do.
QSpinBox* AddDstAlertDaysControl(QBoxLayout* layout, Program& program);

} // namespace zentavo
