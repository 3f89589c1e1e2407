// The program folder: where the tables lie and the settings are kept.
#pragma once

#include <QString>

namespace zentavo {

// The folder of the executable when it holds the tables and is writable. A copy whose folder
// cannot be written, and an installed copy (programs in PREFIX/bin, the shipped files in
// PREFIX/share/zentavo), keep their files in the user's data folder instead, seeded from
// the shipped ones.
QString ProgramFolder();

// Where the shipped files are: beside the executable, or PREFIX/share/zentavo for an
// installed copy.
QString ShippedFolder();

// The folder a reader of the program's files (ztv) uses: the same as ProgramFolder, but it
// never seeds or copies anything. An installed copy whose user folder has not been seeded
// yet is read from the shipped files directly.
QString ReadingProgramFolder();

// Where an installed copy keeps the user's tables and settings.
QString UserDataFolder();

// Copies every file of the shipped folder that the user's folder lacks. When the shipped
// tables are newer (their TimezonetableVersion sorts after the user's), the zone, city and
// flag tables are copied again and the user's settings take the new version.
void SeedProgramFolder(const QString& shipped, const QString& user);

} // namespace zentavo
