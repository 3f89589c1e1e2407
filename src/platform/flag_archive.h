// Flag pictures live in FLAG.ZIP beside the program; they are read straight into memory,
// so nothing is ever unpacked into the program folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace zentavo {

// The bytes of one member of the archive; no value when the archive or member is missing
// or cannot be read.
std::optional<QByteArray> ReadArchiveMember(const QString& zipPath, const QString& member);

// An archive kept open between reads: opening one reads its whole directory, which costs
// far more than reading a flag. It is opened again when the file at the path is another one
// or has changed since.
class OpenArchive {
public:
    OpenArchive();
    ~OpenArchive();
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;

    std::optional<QByteArray> Read(const QString& zipPath, const QString& member);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace zentavo
