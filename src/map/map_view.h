// What part of the world the map shows and where it lands on the screen: longitude and
// latitude drawn as plain x and y (north up), the visible extent widened to the window's
// shape, zooming and panning in map units.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>

namespace zentavo {

class MapView {
public:
    MapView() = default;
    MapView(const QRectF& fullExtent, QSize pixels);

    QRectF FullExtent() const { return full_; }
    QSize Pixels() const { return pixels_; }
    // The part of the map the window shows: the requested extent, widened in one direction
    // so that it has the window's shape.
    QRectF VisibleExtent() const;
    double UnitsPerPixel() const { return unitsPerPixel_; }
    QPointF Center() const { return center_; }

    void SetPixels(QSize pixels);
    // Shows at least the rectangle, centred (and at least the narrowest view).
    void SetExtent(const QRectF& extent);
    // The rectangle scaled by a factor about its centre (0.5 halves its width and height).
    static QRectF Scaled(const QRectF& rect, double factor);
    void CenterAt(QPointF point);
    // Moves the map by a distance in pixels, as a drag does.
    void PanByPixels(QPointF delta);
    // Zooms by a factor (0.8 shows 80% of the width) about a pixel, whose point of the map
    // stays under it; no closer than the narrowest view and no farther than the full extent.
    void ZoomAt(QPointF pixel, double factor);

    // The narrowest view in degrees across its shorter side: closer in, the map's data hold
    // no more detail, and a view stops at it however far it is zoomed.
    static constexpr double kNarrowest = 0.05;

    QPointF ToMap(QPointF pixel) const;
    QPointF ToPixel(QPointF map) const;

    // Whether the visible extent is at least as wide as the full extent (rounding aside).
    bool AtFullWidth() const;

    bool operator==(const MapView&) const = default;

private:
    double LeastUnitsPerPixel() const;

    QRectF full_;
    QSize pixels_{1, 1};
    QPointF center_;
    double unitsPerPixel_ = 1;
    QRectF requested_; // kept so that a resize shows the same region again
};

} // namespace zentavo
