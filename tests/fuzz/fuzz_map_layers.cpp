// Feeds arbitrary bytes to the map layer reader: the input is split at the first two
// "\xff\xfe" pairs into a .shp, its .shx and its .dbf, read as the country layer and as the
// city layer; every country is then asked for a point.
#include "map/world_map.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

using namespace zentavo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QByteArray all(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QByteArray parts[3];
    qsizetype from = 0;
    for (int i = 0; i < 3; ++i) {
        const qsizetype at = i < 2 ? all.indexOf("\xff\xfe", from) : -1;
        parts[i] = all.mid(from, at < 0 ? -1 : at - from);
        if (at < 0) {
            from = all.size();
            break;
        }
        from = at + 2;
    }
    const char* names[] = {"Layer.shp", "Layer.shx", "Layer.dbf"};
    for (int i = 0; i < 3; ++i) {
        QFile f(dir.filePath(QString::fromLatin1(names[i])));
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(parts[i]);
    }
    QString error;
    CountryLayer countries;
    if (LoadCountryLayer(dir.filePath(QStringLiteral("Layer.shp")), countries, error))
        for (const MapCountry& c : countries.countries)
            CountryAt(countries, c.labelPoint);
    WorldMapData map;
    if (LoadCityLayer(dir.filePath(QStringLiteral("Layer.shp")), map.cities, error)) {
        map.Prepare();
        for (const MapCity& c : map.cities.cities)
            CityNear(map, c.pos, 3.6);
        FindCityForPlace(map.cities, QStringLiteral("France, Paris "));
    }
    return 0;
}
