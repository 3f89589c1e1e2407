// Flag pictures live in FLAG.ZIP beside the program; they are read straight into memory,
// so nothing is ever unpacked into the program folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zentavo {

// The bytes of one member of the archive; no value when the archive or member is missing
// or cannot be read.
std::optional<QByteArray> ReadArchiveMember(const QString& zipPath, const QString& member);

} // namespace zentavo
