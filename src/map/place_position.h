// Where a place of the tables lies, for its sunrise and sunset: a city at its own point of the
// map's city layer, a zone line at its IANA zone's reference location in the zone database
// (zone1970.tab, else zone.tab, which also has the zones the newer file folds into others).
// Japan is Asia/Tokyo at +353916+1394441: 35.654444 north, 139.744722 east.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zentavo {

class Program;
struct CityLayer;

struct PlacePoint {
    double latitude = 0, longitude = 0; // degrees, north and east positive
};

// The reference location of an IANA zone in the folder's zone1970.tab or zone.tab.
std::optional<PlacePoint> ZoneLocation(const QString& zoneInfoFolder, const QByteArray& zone);

// A coordinate pair of those files: ±DDMM±DDDMM or ±DDMMSS±DDDMMSS.
std::optional<PlacePoint> ParseIso6709(QByteArrayView text);

// The point of a line: a city's point of the layer (named "Country, City" exactly); a zone
// line's IANA zone location. None for a city the layer lacks or a zone the database lacks.
std::optional<PlacePoint> PlacePosition(Program& program, const CityLayer& cities, int line);

} // namespace zentavo
