/*
 * Loads the country and city layers of the world map from lists of candidate files, prepares them
 * for drawing, and answers point and name searches on them. LoadWorldMap and its variants turn
 * folders or paths into candidate lists. LoadLayers reads the country layer and then the city
 * layer through LoadFirst, and only when both succeed does it call WorldMapData::Prepare, which
 * builds the city index, the population order and the full extent. CityNear and CountryAt work
 * from map coordinates, while FindCityForPlace and LineForCity match map cities against place
 * texts and table lines.
 */
#include "map/world_map.h"

#include "core/line_table.h"
#include "core/program.h"
#include "core/tables.h"

#include <QFileInfo>

#include <algorithm>

namespace zentavo {

void WorldMapData::Prepare() {
    SimplifyCountries(country);
    // The index is built from the city vector as it now stands, and CityNear uses the indices it
    // returns to look up cities, so the cities must not be reordered after this.
    index = CityIndex(cities.cities);
    byPopulation.resize(cities.cities.size());
    for (size_t i = 0; i < byPopulation.size(); ++i)
        byPopulation[i] = static_cast<int>(i);
    // The stable sort keeps cities of equal population in file order; populations {5, 9, 5} give
    // the order {1, 0, 2}.
    std::stable_sort(byPopulation.begin(), byPopulation.end(), [this](int a, int b) {
        return cities.cities[static_cast<size_t>(a)].pop >
               cities.cities[static_cast<size_t>(b)].pop;
    });
    fullExtent = country.extent;
    // When one side has no extent, the other side is used alone instead of being united with an
    // empty rectangle.
    if (!cities.extent.isNull())
        fullExtent = fullExtent.isNull() ? cities.extent : fullExtent.united(cities.extent);
    const QRectF world(-180, -90, 360, 180);
    // Clipping to the world rectangle keeps a stray coordinate from widening the view; an extent
    // wholly outside it comes out empty, which the next test catches.
    fullExtent = fullExtent.intersected(world);
    if (fullExtent.width() <= 0 || fullExtent.height() <= 0)
        fullExtent = world; // nothing to measure the world by
}

namespace {

// Both layer kinds are counted through one overloaded name, so that LoadFirst can compare
// candidates of either type.
size_t Loaded(const CountryLayer& layer) {
    return layer.countries.size();
}
size_t Loaded(const CityLayer& layer) {
    return layer.cities.size();
}

// Reads a layer from the first of the paths that gives it whole; when none does, the one
// that gave the most shapes, with what it lost in the warning. The error names the first
// file that failed.
template <class Layer, class Loader>
bool LoadFirst(const QStringList& paths, Layer& layer, Loader load, QString& error,
               QString& warning) {
    // The error is cleared on each call, so the city search in LoadLayers does not inherit text
    // from the country search.
    error.clear();
    bool found = false;
    for (const QString& path : paths) {
        // Each path loads into a fresh layer, so a failed read never touches the layer already
        // kept.
        Layer candidate;
        QString failure;
        if (!load(path, candidate, failure)) {
            // Only the first failure's text is kept; later failing paths do not overwrite it.
            if (error.isEmpty())
                error = failure;
            continue;
        }
        const QString loss = LossText(path, static_cast<int>(Loaded(candidate)), candidate.records);
        // A candidate replaces the kept layer only when it is the first success or has strictly
        // more shapes, so on a tie the earlier path stays. For example, if the first path gives 90
        // of 100 shapes, the second 95 of 100 and the third fails, the second is kept, its loss
        // becomes the warning, and the call returns true.
        if (!found || Loaded(candidate) > Loaded(layer)) {
            // How the layer was read, then what it lost.
            warning = candidate.note;
            if (!loss.isEmpty())
                warning += (warning.isEmpty() ? QString() : QStringLiteral("\r")) + loss;
            layer = std::move(candidate);
            found = true;
        }
        // As soon as one path loads whole, no later path is read.
        if (loss.isEmpty())
            return true;
    }
    // When no path loaded whole, the result is true if any path loaded at all, and the largest
    // partial layer is the one kept.
    return found;
}

bool LoadLayers(const QStringList& countryPaths, const QStringList& cityPaths, WorldMapData& map,
                QString& message) {
    // The map is reset first, so data from an earlier load into the same object cannot leak into
    // this result.
    map = WorldMapData{};
    message.clear();
    QString error, countryLoss, cityLoss;
    if (!LoadFirst(countryPaths, map.country, LoadCountryLayer, error, countryLoss)) {
        message = QStringLiteral("Sorry, country map was not found\r") + error;
        map = WorldMapData{};
        return false;
    }
    if (!LoadFirst(cityPaths, map.cities, LoadCityLayer, error, cityLoss)) {
        message = QStringLiteral("Sorry, city map was not found\r") + error;
        // The country layer already read is dropped too, so on false neither layer remains.
        map = WorldMapData{};
        return false;
    }
    // Warnings are added only after both layers have loaded, country first, one per line; the
    // message stays empty when both loaded whole.
    for (const QString& loss : {countryLoss, cityLoss})
        if (!loss.isEmpty())
            message += (message.isEmpty() ? QString() : QStringLiteral("\r")) + loss;
    // Prepare runs only on success, because it needs both layers.
    map.Prepare();
    return true;
}

// The file in every folder that holds it, else its path in the first folder.
QStringList Candidates(const QStringList& folders, const QString& fileName) {
    QStringList paths;
    // Every folder that holds the file becomes a candidate, in folder order, so LoadFirst tries
    // earlier folders first.
    for (const QString& folder : folders) {
        const QString path = folder + QLatin1Char('/') + fileName;
        if (QFileInfo::exists(path))
            paths.append(path);
    }
    // When no folder has the file, one path is still given, so the loader reports a failure that
    // names a file.
    if (paths.isEmpty())
        paths.append(FindMapFile(folders, fileName));
    return paths;
}

} // namespace

bool LoadWorldMapFrom(const QString& countryShp, const QString& citiesShp, WorldMapData& map,
                      QString& message) {
    return LoadLayers({countryShp}, {citiesShp}, map, message);
}

bool LoadWorldMap(const Program& program, WorldMapData& map, QString& message) {
    return LoadWorldMapFromFolders(WorldMapFolders(program), map, message);
}

bool LoadWorldMapFromFolders(const QStringList& folders, WorldMapData& map, QString& message) {
    return LoadLayers(Candidates(folders, QStringLiteral("Country.shp")),
                      Candidates(folders, QStringLiteral("Cities.shp")), map, message);
}

int CityNear(const WorldMapData& map, QPointF point, double visibleWidth) {
    // A view 36 degrees wide gives a radius of 0.36 degrees.
    const double radius = visibleWidth / 100;
    int best = -1;
    double best2 = 0;
    // The world goes on across the 180th meridian: a city just beyond it is as near.
    for (const double turn : {0.0, 360.0, -360.0}) {
        const int i = map.index.Nearest(point.x() + turn, point.y(), radius);
        if (i < 0)
            continue;
        // The distance is measured from the shifted point, so a city found across the meridian is
        // measured the short way round.
        const QPointF d = map.cities.cities[static_cast<size_t>(i)].pos - point - QPointF(turn, 0);
        const double d2 = QPointF::dotProduct(d, d);
        // A tie in distance goes to the lower city index, so the result does not depend on which
        // shift found the city.
        if (best < 0 || d2 < best2 || (d2 == best2 && i < best)) {
            best = i;
            best2 = d2;
        }
    }
    return best;
}

namespace {

// Even-odd ray cast: each edge that a horizontal ray running right from p crosses flips the
// result.
bool InRing(const QPolygonF& ring, QPointF p) {
    bool inside = false;
    const qsizetype n = ring.size();
    for (qsizetype i = 0, j = n - 1; i < n; j = i++) {
        const QPointF& a = ring[i];
        const QPointF& b = ring[j];
        // The half-open test (one end above p, the other not) counts a vertex on the ray once and
        // skips horizontal edges, so the division never sees b.y equal to a.y.
        if ((a.y() > p.y()) != (b.y() > p.y()) &&
            p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
            inside = !inside;
    }
    return inside;
}

} // namespace

int CountryAt(const CountryLayer& layer, QPointF point) {
    for (size_t i = 0; i < layer.countries.size(); ++i) {
        const MapCountry& c = layer.countries[i];
        // The bounding box test skips countries that cannot hold the point before any ring is
        // walked.
        if (!c.bounds.contains(point))
            continue;
        // Holes are rings of their own: a point inside an odd number of rings is inside.
        bool inside = false;
        for (const QPolygonF& ring : c.rings)
            if (ring.boundingRect().contains(point) && InRing(ring, point))
                inside = !inside;
        // The first country in layer order that holds the point wins, so where outlines overlap
        // the earlier country is returned.
        if (inside)
            return static_cast<int>(i);
    }
    return -1;
}

namespace {

void SplitPlace(const QString& text, QString& country, QString& city) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) {
        country = text;
        city.clear();
    } else {
        country = text.left(comma);
        // The city starts two characters after the comma, past the comma and the blank: "France,
        // Paris" gives "France" and "Paris".
        city = text.mid(comma + 2);
    }
}

} // namespace

int FindCityForPlace(const CityLayer& layer, const QString& placeText) {
    QString country, city;
    SplitPlace(placeText, country, city);
    country = country.left(27).trimmed();
    city = city.left(28).trimmed();
    // Without a country there is nothing to match. An empty city, by contrast, only matches an
    // empty name exactly, but it is contained in any name in the test below.
    if (country.isEmpty())
        return -1;
    int best = -1;
    for (size_t i = 0; i < layer.cities.size(); ++i) {
        const MapCity& c = layer.cities[i];
        if (c.country.compare(country, Qt::CaseInsensitive) == 0 &&
            c.name.compare(city, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
        // Among partial matches the most populous is kept, and an equal population keeps the
        // earlier city. An exact match returns at once, even after a partial one was recorded.
        if (c.country.contains(country, Qt::CaseInsensitive) &&
            c.name.contains(city, Qt::CaseInsensitive) &&
            (best < 0 || c.pop > layer.cities[static_cast<size_t>(best)].pop))
            best = static_cast<int>(i);
    }
    return best;
}

QString PlaceShortName(const QString& placeText) {
    const qsizetype comma = placeText.indexOf(QLatin1Char(','));
    // "France, Paris" gives "Paris"; text without a comma is returned whole, trimmed.
    return (comma < 0 ? placeText : placeText.mid(comma + 2)).trimmed();
}

namespace {

// Whether the line's text (its columns, a blank and its name) holds the text.
bool LineContains(const Line& line, QStringView text) {
    // A line that is not a city is searched as its raw zone text.
    if (!line.isCity)
        return line.ZoneLine().contains(text);
    // For a city line the columns are the fixed-width prefix and the name is searched apart from
    // them, so a match that spans the blank joining the two is handled below.
    const QStringView columnsPart = line.ZoneLine().left(columns::kPrefixLength);
    if (columnsPart.contains(text) || line.Name().contains(text))
        return true;
    // A one-character text either lies within one part or is the blank itself.
    if (text.size() < 2)
        return text == u" ";
    // A match across the blank between the columns and the name.
    const qsizetype reach = text.size() - 1;
    const QString seam =
        columnsPart.right(reach).toString() + QLatin1Char(' ') + line.Name().left(reach).toString();
    return seam.contains(text);
}

} // namespace

int FirstLineContaining(const LineTable& table, QStringView text) {
    // Lines are numbered from 1 up to CityCount, which leaves 0 free to mean no match.
    for (int i = 1; i <= table.CityCount(); ++i)
        if (LineContains(table[i], text))
            return i;
    return 0;
}

int LineForCity(const LineTable& table, const MapCity& city) {
    // The name is built as the lists write it, "Country, City", or as the country alone for a city
    // without a name.
    const QString name =
        city.name.isEmpty() ? city.country : city.country + QStringLiteral(", ") + city.name;
    int line = FindLineByName(table, name);
    // Each fallback runs only while nothing has been found and is skipped for an empty part,
    // because an empty text is contained in the first line.
    if (line == 0 && !city.name.isEmpty())
        line = FirstLineContaining(table, city.name);
    if (line == 0 && !city.country.isEmpty())
        line = FirstLineContaining(table, city.country);
    return line;
}

} // namespace zentavo
