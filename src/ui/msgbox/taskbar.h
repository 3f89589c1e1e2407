// Whether a window has an entry in the desktop's taskbar. The main window gives its entry up
// while its tray icon stands in for it.
#pragma once

class QWidget;

namespace zentavo {

// Asks the window manager to leave the window out of the taskbar, or to list it again.
// Does nothing where the desktop offers no such choice.
void SetSkipTaskbar(QWidget* window, bool skip);

} // namespace zentavo
