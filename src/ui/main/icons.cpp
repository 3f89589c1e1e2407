/*
 * Paints the program's pictures with QPainter at run time on transparent pixmaps. The clock face
 * is drawn at several fixed sizes and gathered into one QIcon. The question-mark disc is drawn at
 * the screen's device pixel ratio.
 */
#include "ui/main/icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace zentavo {

namespace {

QPixmap ClockFace(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const QPointF centre(s / 2, s / 2);
    // Pen widths and radii are fractions of the size, so every pixmap keeps the same proportions.
    // The radius is shrunk by the pen width so the outline stays inside the pixmap.
    p.setPen(QPen(QColor(0x00, 0x00, 0x80), s / 14));
    p.setBrush(QColor(0xFF, 0xFF, 0xB5));
    p.drawEllipse(centre, s / 2 - s / 14, s / 2 - s / 14);
    p.setPen(QPen(QColor(0x00, 0x00, 0xFF), s / 12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(0, -s * 0.32)); // minute hand at twelve
    p.drawLine(centre, centre + QPointF(s * 0.22, 0));  // hour hand at three
    return pixmap;
}

} // namespace

QPixmap HelpPicture(int size, qreal devicePixelRatio) {
    // Drawn in physical pixels and then marked with the ratio. For example, size 16 at ratio 1.5
    // gives a 24-pixel pixmap that lays out at 16 logical pixels.
    const int pixels = qRound(size * devicePixelRatio);
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = pixels;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0x00, 0xC0));
    p.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
    QFont font;
    font.setBold(true);
    font.setPixelSize(qRound(s * 0.7));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("?"));
    p.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon ClockIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128})
        icon.addPixmap(ClockFace(size));
    return icon;
}

} // namespace zentavo
