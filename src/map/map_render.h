// Draws the world map into an image: countries filled cyan, city points yellow, country
// titles and city names by zoom level. A drawn image is kept, so that a pan or zoom in
// progress shows it moved or scaled instead of drawing the map again.
#pragma once

#include "map/map_view.h"
#include "map/world_map.h"

#include <QImage>

class QPainter;

namespace zentavo {

// Which layers and labels a view shows: country titles under half the full width, city
// points under a third (when wanted), city names under a ninth (when wanted, with the points).
struct MapContent {
    bool countryTitles = false;
    bool cities = false;
    bool cityNames = false;
};
MapContent ContentFor(const MapView& view, bool showCities, bool showNames);

// Draws the whole view onto the painter's device (of the view's size), background first.
void DrawMap(QPainter& painter, const WorldMapData& map, const MapView& view, MapContent content);
QImage RenderMap(const WorldMapData& map, const MapView& view, MapContent content);

// A drawn view and its image.
class MapImageCache {
public:
    // The image of the view, drawn again only when the view or the content changed.
    const QImage& Image(const WorldMapData& map, const MapView& view, MapContent content);
    // Draws the last image where its region lies in another view: a frame of a pan or zoom.
    void DrawFrame(QPainter& painter, const MapView& now) const;
    bool Valid() const { return !image_.isNull(); }
    void Clear() { image_ = QImage(); }

private:
    QImage image_;
    MapView view_;
    MapContent content_;
};

} // namespace zentavo
