// The command-line companion: the engine's answers for scripts and terminals, from the
// same tables and settings as the program, which it only reads.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace zentavo {

class Clock;
class SystemZone;

namespace ztv {
enum ExitCode { kOk = 0, kTableError = 1, kBadArgument = 2, kNothingFound = 3, kNoAnswer = 4 };
} // namespace ztv

// Runs one command (arguments without the program name). Results go to out, messages to
// err; returns the exit code.
int RunZtv(const QStringList& arguments, QTextStream& out, QTextStream& err, const Clock& clock,
           const SystemZone& systemZone);

} // namespace zentavo
