// The program's identity towards the desktop, and what its command line answers before any
// window system is needed: --help and --version print and end the program even where there is
// no display.
#pragma once

#include <QString>
#include <optional>

class QTextStream;

namespace zentavo {

// The desktop entry's name without ".desktop": the window's application id under Wayland and
// its class under X11, by which the desktop finds the program's icon and menu entry.
QString DesktopFileName();

// Names the application, its version and its desktop entry to Qt.
void SetApplicationIdentity();

// Answers -h/--help and -v/--version on out and gives the exit code; nothing when the
// program is to start. Every other argument is left to Qt (-platform NAME and the like).
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, QTextStream& out);

} // namespace zentavo
