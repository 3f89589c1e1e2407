#include "map/map_render.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <unordered_map>

namespace zentavo {

namespace {

const QColor kSea(255, 255, 255);
const QColor kCountryFill(0, 255, 255);
const QColor kCountryOutline(70, 70, 70);
const QColor kCityMarker(255, 255, 0);
const QColor kCountryTitle(255, 0, 0);
const QColor kCityName(0, 0, 0);
constexpr double kMarkerDiameter = 4; // a size of 3 points on the screen

// A ring in pixels, leaving out points that land within half a pixel of the last one kept:
// at the full extent most of a coastline's points fall on the same pixel.
QPolygonF RingInPixels(const QPolygonF& ring, const MapView& view) {
    QPolygonF out;
    out.reserve(ring.size());
    const double upp = view.UnitsPerPixel();
    const QPointF c = view.Center();
    const double cx = view.Pixels().width() / 2.0, cy = view.Pixels().height() / 2.0;
    QPointF last(1e300, 1e300);
    for (const QPointF& p : ring) {
        const QPointF px(cx + (p.x() - c.x()) / upp, cy - (p.y() - c.y()) / upp);
        if (std::fabs(px.x() - last.x()) < 0.5 && std::fabs(px.y() - last.y()) < 0.5)
            continue;
        out.append(px);
        last = px;
    }
    if (!out.isEmpty() && out.size() < ring.size() && out.back() != out.front())
        out.append(out.front());
    return out;
}

// Keeps labels from covering each other: a label goes only where no other one lies. The
// labels taken are filed by the cells of a grid they touch, so a new one is checked against
// its neighbours only.
class LabelSpace {
public:
    // Whether no label taken lies over the rectangle.
    bool Free(const QRectF& r) const {
        const int x0 = Cell(r.left()), x1 = Cell(r.right());
        const int y0 = Cell(r.top()), y1 = Cell(r.bottom());
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) {
                const auto cell = cells_.find(Key(x, y));
                if (cell == cells_.end())
                    continue;
                for (size_t i : cell->second)
                    if (taken_[i].intersects(r))
                        return false;
            }
        return true;
    }

    bool Take(const QRectF& r) {
        if (!Free(r))
            return false;
        const int x0 = Cell(r.left()), x1 = Cell(r.right());
        const int y0 = Cell(r.top()), y1 = Cell(r.bottom());
        taken_.push_back(r);
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                cells_[Key(x, y)].push_back(taken_.size() - 1);
        return true;
    }

private:
    static constexpr double kCell = 64; // pixels
    static int Cell(double v) { return static_cast<int>(std::floor(v / kCell)); }
    static qint64 Key(int x, int y) { return (static_cast<qint64>(x) << 32) ^ (y & 0xFFFFFFFF); }

    std::vector<QRectF> taken_;
    std::unordered_map<qint64, std::vector<size_t>> cells_;
};

// The city marker drawn once and then copied to every city: the same dot for a fraction of
// the work of drawing each one.
const QImage& Marker() {
    static const QImage marker = [] {
        const int size = static_cast<int>(std::ceil(kMarkerDiameter)) + 2;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(kCityMarker);
        p.drawEllipse(QPointF(size / 2.0, size / 2.0), kMarkerDiameter / 2, kMarkerDiameter / 2);
        return image;
    }();
    return marker;
}

void DrawLabel(QPainter& painter, const QFontMetricsF& metrics, LabelSpace& space, QPointF at,
               const QString& text, double dy) {
    if (text.isEmpty())
        return;
    // Where even the label's middle is taken it cannot go: said before the text is measured,
    // which is most of a label's cost where cities crowd.
    if (!space.Free(
            QRectF(at.x() - 3, at.y() + dy - metrics.ascent() - 1, 6, metrics.height() + 2)))
        return;
    const double w = metrics.horizontalAdvance(text);
    QRectF box(at.x() - w / 2, at.y() + dy - metrics.ascent(), w, metrics.height());
    if (!space.Take(box.adjusted(-2, -1, 2, 1)))
        return;
    painter.drawText(QPointF(box.left(), at.y() + dy), text);
}

} // namespace

MapContent ContentFor(const MapView& view, bool showCities, bool showNames) {
    const double visible = view.VisibleExtent().width();
    const double full = view.FullExtent().width();
    MapContent c;
    c.countryTitles = visible < full / 2;
    c.cities = showCities && visible < full / 3;
    c.cityNames = c.cities && showNames && visible < full / 9;
    return c;
}

void DrawMap(QPainter& painter, const WorldMapData& map, const MapView& view, MapContent content) {
    const QSize size = view.Pixels();
    painter.fillRect(QRect(QPoint(0, 0), size), kSea);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QRectF visible = view.VisibleExtent();

    // The fills go without antialiasing and the antialiased outline drawn over them hides
    // their stepped edges: the same picture for a third of the work of antialiased fills.
    // The outlines go as plain lines, ring by ring: stroking the filled paths costs twice as
    // much for the same lines.
    std::vector<QPainterPath> paths;
    std::vector<QPolygonF> outlines;
    paths.reserve(map.country.countries.size());
    for (const MapCountry& c : map.country.countries) {
        if (!c.bounds.intersects(visible))
            continue;
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (const QPolygonF& ring : RingsAtScale(c, view.UnitsPerPixel())) {
            QPolygonF px = RingInPixels(ring, view);
            const QRectF box = px.boundingRect();
            if (px.size() >= 3 && (box.width() >= 1.5 || box.height() >= 1.5)) {
                path.addPolygon(px);
            } else if (!px.isEmpty()) { // an island smaller than a pixel stays a dot
                const QRectF dot(box.center() - QPointF(0.5, 0.5), QSizeF(1, 1));
                path.addRect(dot);
                px = QPolygonF(dot);
            }
            if (!px.isEmpty())
                outlines.push_back(std::move(px));
        }
        paths.push_back(std::move(path));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCountryFill);
    for (const QPainterPath& path : paths)
        painter.drawPath(path);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen outline(kCountryOutline, 0); // a cosmetic hairline
    outline.setCosmetic(true);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    for (const QPolygonF& ring : outlines)
        painter.drawPolyline(ring);

    LabelSpace space;
    if (content.cities) {
        const QImage& marker = Marker();
        const QPointF half(marker.width() / 2.0, marker.height() / 2.0);
        for (const MapCity& city : map.cities.cities)
            if (visible.contains(city.pos)) {
                const QPointF at = view.ToPixel(city.pos) - half;
                painter.drawImage(QPoint(qRound(at.x()), qRound(at.y())), marker);
            }
    }
    if (content.countryTitles) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(11);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(kCountryTitle);
        const QFontMetricsF metrics(font, painter.device());
        for (const MapCountry& c : map.country.countries)
            if (visible.contains(c.labelPoint))
                DrawLabel(painter, metrics, space, view.ToPixel(c.labelPoint), c.title,
                          metrics.ascent() / 2);
    }
    if (content.cityNames) {
        QFont font(QStringLiteral("Book Antiqua"));
        font.setPointSizeF(9);
        painter.setFont(font);
        painter.setPen(kCityName);
        const QFontMetricsF metrics(font, painter.device());
        for (int i : map.byPopulation) {
            const MapCity& city = map.cities.cities[static_cast<size_t>(i)];
            if (visible.contains(city.pos))
                DrawLabel(painter, metrics, space, view.ToPixel(city.pos), city.name,
                          -kMarkerDiameter);
        }
    }
}

QImage RenderMap(const WorldMapData& map, const MapView& view, MapContent content) {
    QImage image(view.Pixels(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    DrawMap(painter, map, view, content);
    return image;
}

const QImage& MapImageCache::Image(const WorldMapData& map, const MapView& view,
                                   MapContent content) {
    if (image_.isNull() || !(view_ == view) || content_.countryTitles != content.countryTitles ||
        content_.cities != content.cities || content_.cityNames != content.cityNames) {
        image_ = RenderMap(map, view, content);
        view_ = view;
        content_ = content;
    }
    return image_;
}

void MapImageCache::DrawFrame(QPainter& painter, const MapView& now) const {
    painter.fillRect(QRect(QPoint(0, 0), now.Pixels()), kSea);
    if (image_.isNull())
        return;
    const QRectF old = view_.VisibleExtent();
    const QPointF topLeft = now.ToPixel(QPointF(old.left(), old.bottom()));
    const QPointF bottomRight = now.ToPixel(QPointF(old.right(), old.top()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(topLeft, bottomRight), image_);
}

} // namespace zentavo
