// The keys every window of the program answers alike, for the application as a whole so that
// no window has to add them one by one: F1 opens the help, Ctrl+Q quits the program, and Esc
// closes a window that is no dialog (a dialog's Esc is its Cancel already). The main window
// itself stays on Esc: closing it ends the program.
#pragma once

#include <functional>

class QWidget;

namespace zentavo {

// From now on, for as long as mainWindow lives, answers the keys in it and in every window it
// owns (the windows made with it, or with a window of it, as their parent).
void AnswerKeysOfEveryWindow(QWidget* mainWindow, std::function<void()> help,
                             std::function<void()> quit);

} // namespace zentavo
