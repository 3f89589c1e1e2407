// TIMEZONE.INI: everything that survives from one run to the next. Read once while the main
// window loads (after the tables), written once when it closes; nothing else touches the file.
#pragma once

#include <QString>
#include <QStringList>

namespace zentavo {

class Program;

// File name of the settings in the program folder.
inline constexpr const char* kSettingsFileName = "TIMEZONE.INI";

// Sets every setting to its default, overlays what TIMEZONE.INI holds (a missing or
// unreadable file keeps the defaults) and derives the working values: week-day numbers,
// AM/PM style, the parsed format, the versions and the daylight-saving amounts of the lines.
// Entry names land in entry 1 (MyLocal) and 3..9 (Local1..Local7), their labels from
// Label1..Label9 (written after every other line, only those set); favorites are resolved
// against the loaded line table.
void ReadSettings(Program& program);

// The lines of TIMEZONE.INI for the settings as they stand, in the order they are written.
QStringList SettingsLines(const Program& program);

// Rewrites TIMEZONE.INI whole or not at all. The caller stores the window position in
// settings.mainTop/mainLeft first. On failure the old file stays as it was, the user is told
// "Error while saving Timezone.ini : ", the error code and the reason in parentheses ("the
// disk is full"), and the result is false.
bool WriteSettings(Program& program);

} // namespace zentavo
