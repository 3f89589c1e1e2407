#include "platform/unzip_flag.h"

#include "core/program.h"
#include "platform/flag_archive.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace zentavo {

QPixmap ReadFlagPicture(Program& program, const QString& name) {
    const QString member = name.trimmed();
    if (member.isEmpty())
        return {};
    if (!program.flagArchive)
        program.flagArchive = std::make_shared<OpenArchive>();
    const std::optional<QByteArray> bytes =
        program.flagArchive->Read(program.PathOf(QStringLiteral("FLAG.ZIP")), member);
    if (!bytes)
        return {};
    // The name's suffix says the format: asked for it alone, the picture readers of other
    // formats are not loaded to guess. A picture whose suffix does not say what it is is
    // guessed.
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer, QFileInfo(member).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull() && !image.loadFromData(*bytes))
        return {};
    return QPixmap::fromImage(image);
}

QString FlagFailureText(const QString& name) {
    return QStringLiteral("Flag could not be unzipped : ") + name.trimmed();
}

QPixmap UnzipFlag(Program& program, const QString& name) {
    QPixmap picture = ReadFlagPicture(program, name);
    if (picture.isNull())
        program.messages->Inform(FlagFailureText(name));
    return picture;
}

} // namespace zentavo
