/*
 * Keeps a centre and a scale in map units per pixel, and works the visible extent and both pixel
 * conversions out of them. The rectangle last asked for is kept, so a new window size fits it
 * again; zooming and panning move the centre and scale directly and then record what they show as
 * that rectangle.
 */
#include "map/map_view.h"

#include <algorithm>
#include <cmath>

namespace zentavo {

MapView::MapView(const QRectF& fullExtent, QSize pixels) : full_(fullExtent) {
    // Pixels come first because SetExtent divides by them; no extent has been asked for yet, so
    // SetPixels fits nothing here.
    SetPixels(pixels);
    SetExtent(full_);
}

QRectF MapView::VisibleExtent() const {
    const double w = pixels_.width() * unitsPerPixel_, h = pixels_.height() * unitsPerPixel_;
    return QRectF(center_.x() - w / 2, center_.y() - h / 2, w, h);
}

void MapView::SetPixels(QSize pixels) {
    // At least one pixel each way, so SetExtent and LeastUnitsPerPixel never divide by zero.
    pixels_ = QSize(std::max(pixels.width(), 1), std::max(pixels.height(), 1));
    if (requested_.isValid())
        SetExtent(requested_);
}

void MapView::SetExtent(const QRectF& extent) {
    QRectF r = extent.normalized();
    if (!(r.width() > 0) && !(r.height() > 0))
        return; // a point shows nothing sensible; keep the view
    if (!std::isfinite(r.width()) || !std::isfinite(r.height()))
        return;
    requested_ = r;
    center_ = r.center();
    unitsPerPixel_ = std::max(
        {r.width() / pixels_.width(), r.height() / pixels_.height(), LeastUnitsPerPixel()});
}

double MapView::LeastUnitsPerPixel() const {
    return kNarrowest / std::min(pixels_.width(), pixels_.height());
}

void MapView::ZoomAt(QPointF pixel, double factor) {
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    const double widest =
        std::max(full_.width() / pixels_.width(), full_.height() / pixels_.height());
    const double upp = std::max(unitsPerPixel_ * factor, LeastUnitsPerPixel());
    if (factor > 1 && upp >= widest) {
        SetExtent(full_);
        return;
    }
    const QPointF under = ToMap(pixel);
    // The centre's offset from the fixed point scales with the zoom: with the point under the
    // pixel at x = 10 and the centre at 0, halving the scale puts the centre at 5, so the point
    // stays at its pixel.
    center_ = under + (center_ - under) * (upp / unitsPerPixel_);
    unitsPerPixel_ = upp;
    requested_ = VisibleExtent();
}

QRectF MapView::Scaled(const QRectF& rect, double factor) {
    const QPointF c = rect.center();
    const double w = rect.width() * factor, h = rect.height() * factor;
    return QRectF(c.x() - w / 2, c.y() - h / 2, w, h);
}

void MapView::CenterAt(QPointF point) {
    SetExtent(QRectF(point.x() - requested_.width() / 2, point.y() - requested_.height() / 2,
                     requested_.width(), requested_.height()));
}

void MapView::PanByPixels(QPointF delta) {
    // Dragging right moves the view west, hence the minus; pixel y grows downward while latitude
    // grows upward, so y keeps its sign.
    const QPointF d(-delta.x() * unitsPerPixel_, delta.y() * unitsPerPixel_);
    requested_.translate(d);
    center_ += d;
}

QPointF MapView::ToMap(QPointF pixel) const {
    return QPointF(center_.x() + (pixel.x() - pixels_.width() / 2.0) * unitsPerPixel_,
                   center_.y() - (pixel.y() - pixels_.height() / 2.0) * unitsPerPixel_);
}

QPointF MapView::ToPixel(QPointF map) const {
    return QPointF(pixels_.width() / 2.0 + (map.x() - center_.x()) / unitsPerPixel_,
                   pixels_.height() / 2.0 - (map.y() - center_.y()) / unitsPerPixel_);
}

bool MapView::AtFullWidth() const {
    return VisibleExtent().width() >= full_.width() * (1 - 1e-9);
}

} // namespace zentavo
