// What the map's labels say about the point under the mouse: its coordinates, the nearest
// city with its population, that city's sunrise and sunset today, and the distance from the
// place the map was opened for.
#pragma once

#include "map/world_map.h"

#include <QPointF>
#include <QString>
#include <optional>

namespace zentavo {

class Program;

struct PointerInfo {
    QString latitude, longitude;            // "Lat 55.68", "Lon 12.57"
    QString countryNum, country, city, pop; // "--" away from cities
    QString sun = QStringLiteral("---");    // "Sunrise : 4:25\rSunset  : 21:58", "Sun up all day"
    QString distance;                       // empty when there is no place to measure from
    int cityIndex = -1;
    int line = 0; // the table line the city belongs to
};

// Everything the labels show for a point of the map (longitude, latitude) in a view of the
// given width. The reference is the place the map was opened for, in degrees (longitude,
// latitude); none when that place is not on the map, and then no distance is given.
PointerInfo DescribePoint(Program& program, const WorldMapData& map, QPointF point,
                          double visibleWidth, const QString& mapCityText,
                          std::optional<QPointF> reference);

// "Distance from Paris: 345 km", or "Dist.<name>:345km" for names over 20 characters.
QString DistanceText(const QString& name, long km);

// "1,234,567"
QString PopulationText(qint64 pop);

// The clock offset of a line now, daylight saving included.
double PresentOffset(Program& program, int line);

} // namespace zentavo
