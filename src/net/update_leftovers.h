// What an update check cut short by a crash or a power cut leaves in the program folder.
// Kept apart from the check itself, so that the start of the program needs no network code.
#pragma once

#include <QString>

namespace zentavo {

// The prefix of the scratch folders downloaded tables are tried in.
inline constexpr char kScratchFolderPrefix[] = "update-";

// Removes scratch folders of update checks older than a day; younger ones may belong to a
// check running right now in another copy of the program.
void RemoveOldScratchFolders(const QString& folder);

} // namespace zentavo
