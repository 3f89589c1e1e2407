// Flag pictures, read from FLAG.ZIP straight into memory.
#pragma once

#include <QPixmap>
#include <QString>

namespace zentavo {

class Program;

// The picture of a member of FLAG.ZIP; a null pixmap when the archive or the member is
// missing or the member is not a picture.
QPixmap ReadFlagPicture(Program& program, const QString& name);

// The same, telling the user "Flag could not be unzipped : " and the name when it fails.
QPixmap UnzipFlag(Program& program, const QString& name);

// The message for a flag that could not be read.
QString FlagFailureText(const QString& name);

} // namespace zentavo
