// The program's version and its About text.
#pragma once

#include <QString>

namespace zentavo {

class Program;

// "1.8", with the revision when it is not 0.
QString VersionText();

// The About message, lines separated by carriage returns.
QString AboutText(const Program& program);

} // namespace zentavo
