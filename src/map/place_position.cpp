/*
 * Turns a line of the tables into latitude and longitude. A city is found by its name in the city
 * layer; a zone line is looked up by its zone in the zone database's tab files, whose ISO 6709
 * coordinates are then parsed. Any failure gives no value.
 */
#include "map/place_position.h"

#include "core/program.h"
#include "history/iana_zone.h"
#include "history/zone_history.h"
#include "map/map_layers.h"

#include <QFile>

namespace zentavo {

namespace {

// Both files are a few tens of kilobytes.
constexpr qint64 kMaxTabBytes = 1024 * 1024;

// Degrees of [+-]DD(D)MM[SS] with `degreeDigits` digits of degrees.
std::optional<double> Angle(QByteArrayView text, int degreeDigits, double limit) {
    // The first character is the sign, and the count of remaining digits tells whole minutes from
    // minutes with seconds. For example, "-0730" has four digits with two of degrees, so it reads
    // as 7 degrees 30 minutes and gives -7.5.
    const qsizetype digits = text.size() - 1;
    if (digits != degreeDigits + 2 && digits != degreeDigits + 4)
        return std::nullopt;
    if (text[0] != '+' && text[0] != '-')
        return std::nullopt;
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    const auto number = [&](qsizetype at, int n) {
        int v = 0;
        for (int i = 0; i < n; ++i)
            v = v * 10 + (text[at + i] - '0');
        return v;
    };
    const int d = number(1, degreeDigits), m = number(1 + degreeDigits, 2);
    const int s = digits == degreeDigits + 4 ? number(3 + degreeDigits, 2) : 0;
    if (m > 59 || s > 59)
        return std::nullopt;
    const double value = d + m / 60.0 + s / 3600.0;
    // The whole value is checked against the limit even when each field is in range, so a latitude
    // of +9100 fails.
    if (value > limit)
        return std::nullopt;
    return text[0] == '-' ? -value : value;
}

} // namespace

std::optional<PlacePoint> ParseIso6709(QByteArrayView text) {
    qsizetype split = -1;
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i] == '+' || text[i] == '-') {
            split = i;
            break;
        }
    if (split < 0)
        return std::nullopt;
    const auto lat = Angle(text.first(split), 2, 90);
    const auto lon = Angle(text.sliced(split), 3, 180);
    if (!lat || !lon)
        return std::nullopt;
    return PlacePoint{*lat, *lon};
}

std::optional<PlacePoint> ZoneLocation(const QString& zoneInfoFolder, const QByteArray& zone) {
    if (zone.isEmpty())
        return std::nullopt;
    for (const char* name : {"zone1970.tab", "zone.tab"}) {
        QFile file(zoneInfoFolder + QLatin1Char('/') + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxTabBytes)
            continue;
        const QByteArray data = file.readAll();
        // codes<TAB>coordinates<TAB>zone[<TAB>comment]
        for (const QByteArray& line : data.split('\n')) {
            if (line.startsWith('#'))
                continue;
            const QList<QByteArray> f = line.split('\t');
            // Trimming lets a zone field with a trailing carriage return or space still match. A
            // matching line whose coordinates fail to parse does not end the search.
            if (f.size() >= 3 && f[2].trimmed() == zone)
                if (const auto point = ParseIso6709(f[1]))
                    return point;
        }
    }
    return std::nullopt;
}

std::optional<PlacePoint> PlacePosition(Program& program, const CityLayer& cities, int line) {
    if (!program.lineTable.Valid(line))
        return std::nullopt;
    const Line& l = program.lineTable[line];
    if (!l.isCity)
        return ZoneLocation(ZoneInfoFolder(), ZoneHistoryOf(program).ZoneIdOf(program.lineTable, line));
    const QStringView name = l.Name();
    // The length check makes the name exactly country, comma, space and city, so a longer name
    // sharing both ends cannot match. The first matching city in the layer wins, and its point
    // holds longitude as x and latitude as y.
    for (const MapCity& c : cities.cities)
        if (name.size() == c.country.size() + 2 + c.name.size() && name.startsWith(c.country) &&
            name.sliced(c.country.size()).startsWith(u", ") && name.endsWith(c.name))
            return PlacePoint{c.pos.y(), c.pos.x()};
    return std::nullopt;
}

} // namespace zentavo
