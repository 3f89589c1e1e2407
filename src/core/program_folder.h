// The program folder: where the tables lie and the settings are kept.
#pragma once

#include <QString>

namespace zentavo {

// The folder of the executable when it is writable. An installed copy, whose folder is not
// writable, keeps its files in the user's data folder instead, seeded from the shipped ones.
QString ProgramFolder();

// Copies every file of the shipped folder that the user's folder lacks; with
// refreshTables, the zone, city and flag tables are copied even when present.
void SeedProgramFolder(const QString& shipped, const QString& user, bool refreshTables);

} // namespace zentavo
