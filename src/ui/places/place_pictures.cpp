/*
 * Draws the small pictures of the place windows with QPainter onto transparent pixmaps: a globe
 * icon, a red cross icon and a sun. Each function makes its own blank pixmap, paints it with
 * antialiasing and returns it, so they share no state and can be called in any order.
 */
#include "ui/places/place_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace zentavo {

namespace {

constexpr int kIconSize = 32;

// Fills the new square pixmap with transparency first, because a fresh QPixmap's pixels are
// undefined; only what is painted afterwards shows.
QPixmap Blank(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QIcon MapIcon() {
    QPixmap pixmap = Blank(kIconSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The globe is inset by 2.5 on every side, so its 1.5-wide outline stays inside the 32-pixel
    // square.
    const QRectF globe(2.5, 2.5, kIconSize - 5, kIconSize - 5);
    p.setPen(QPen(QColor(0, 60, 140), 1.5));
    p.setBrush(QColor(90, 160, 230));
    p.drawEllipse(globe);
    // Two patches of land and the lines of longitude and latitude.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 150, 60));
    p.drawEllipse(QRectF(8, 7, 9, 7));
    p.drawEllipse(QRectF(15, 16, 8, 9));
    p.setPen(QPen(QColor(0, 60, 140), 1));
    p.setBrush(Qt::NoBrush);
    // Narrowing the globe by 8 on the left and right gives an ellipse 11 wide and full height,
    // which reads as a meridian; the line below is the equator through the centre.
    p.drawEllipse(globe.adjusted(8, 0, -8, 0));
    p.drawLine(QPointF(globe.left(), globe.center().y()),
               QPointF(globe.right(), globe.center().y()));
    return QIcon(pixmap);
}

QIcon RemoveIcon() {
    QPixmap pixmap = Blank(kIconSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 20, 20), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(kIconSize - 8, kIconSize - 8));
    p.drawLine(QPointF(kIconSize - 8, 8), QPointF(8, kIconSize - 8));
    return QIcon(pixmap);
}

QPixmap SunPicture() {
    constexpr int size = 40;
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size / 2.0, size / 2.0);
    p.setPen(QPen(QColor(240, 150, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int ray = 0; ray < 12; ++ray) {
        // Twelve rays sit π/6 apart. Each runs from radius 11 to 18, so it clears the disc of
        // radius 9 and ends inside the 40-pixel square (20 + 18 = 38).
        const double a = ray * std::numbers::pi / 6;
        p.drawLine(centre + QPointF(11 * std::cos(a), 11 * std::sin(a)),
                   centre + QPointF(18 * std::cos(a), 18 * std::sin(a)));
    }
    p.setPen(QPen(QColor(230, 130, 0), 1.5));
    p.setBrush(QColor(255, 210, 0));
    p.drawEllipse(centre, 9, 9);
    return pixmap;
}

} // namespace zentavo
