/*
 * Builds the label texts for a map point: coordinates to two decimals, then the nearest city found
 * by CityNear for the visible width with its fields, its sunrise and sunset when it belongs to a
 * table line, and the distance from the reference place.
 */
#include "map/map_pointer.h"

#include "core/local_time.h"
#include "core/program.h"
#include "history/zone_history.h"
#include "map/sun_distance.h"

#include <QLocale>

namespace zentavo {

QString DistanceText(const QString& name, long km) {
    // Names up to 20 characters get the long form; longer ones are packed without spaces.
    if (name.size() <= 20)
        return QStringLiteral("Distance from ") + name + QStringLiteral(": ") +
               QString::number(km) + QStringLiteral(" km");
    return QStringLiteral("Dist.") + name + QLatin1Char(':') + QString::number(km) +
           QStringLiteral("km");
}

QString PopulationText(qint64 pop) {
    // A fixed US English locale groups with commas whatever the user's locale: 1234567 gives
    // "1,234,567".
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(pop);
}

double PresentOffset(Program& program, int line) {
    LineTime t;
    t.line = line;
    // The line's time is worked out for this moment, so the sum returned holds the daylight saving
    // in force now.
    t.gmt = ComputeOwnPlaceNow(program);
    ComputePlaceTime(program, t);
    return t.offset + t.dstAmount;
}

PointerInfo DescribePoint(Program& program, const WorldMapData& map, QPointF point,
                          double visibleWidth, const QString& mapCityText,
                          std::optional<QPointF> reference) {
    PointerInfo info;
    info.latitude = QStringLiteral("Lat ") + QString::number(point.y(), 'f', 2);
    info.longitude = QStringLiteral("Lon ") + QString::number(point.x(), 'f', 2);
    info.cityIndex = CityNear(map, point, visibleWidth);
    // No city near: every city field shows "--" and sun keeps its "---".
    if (info.cityIndex < 0) {
        info.countryNum = info.country = info.city = info.pop = QStringLiteral("--");
    } else {
        const MapCity& c = map.cities.cities[static_cast<size_t>(info.cityIndex)];
        info.countryNum = c.id;
        info.country = c.country;
        info.city = c.name;
        info.pop = PopulationText(c.pop);
        info.line = LineForCity(program.lineTable, c);
        // A city with no table line gets no sun times.
        if (info.line > 0) {
            double sunrise = 0, sunset = 0;
            const SunDay day = SunTimes(*program.clock, point.y(), point.x(),
                                        PresentOffset(program, info.line), sunrise, sunset);
            info.sun = SunText(day, sunrise, sunset);
        }
    }
    // Distance needs both a place name and its position on the map.
    if (!mapCityText.isEmpty() && reference) {
        const long km = MapDistance(point.y(), point.x(), reference->y(), reference->x());
        info.distance = DistanceText(PlaceShortName(mapCityText), km);
    }
    return info;
}

} // namespace zentavo
