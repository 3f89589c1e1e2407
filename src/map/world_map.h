// The world map's data as the window uses it: both layers, the city index and the full
// extent, and the searches on them: the city near a point, the country under a point, the
// city a place name names, and the table line a map city belongs to.
#pragma once

#include "map/city_index.h"
#include "map/map_layers.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace zentavo {

class LineTable;
class Program;

struct WorldMapData {
    CountryLayer country;
    CityLayer cities;
    CityIndex index;
    std::vector<int> byPopulation; // city indices, most populous first (labels go in this order)
    QRectF fullExtent;             // of both layers, within the world

    // Builds the index, the population order and the simplified country rings after the
    // layers were read.
    void Prepare();
    bool Empty() const { return country.countries.empty() && cities.cities.empty(); }
};

// Reads each layer from the first WorldMap folder whose file gives it whole (else the file
// that gave the most shapes). On failure the message to show ("Sorry, country map was not
// found" or "Sorry, city map was not found", then the file and what is wrong with it) and
// false; the data are left empty. On success the message tells how a layer with a damaged
// index was read and what a layer lost, a line each, and is empty when both loaded whole.
bool LoadWorldMap(const Program& program, WorldMapData& map, QString& message);
bool LoadWorldMapFromFolders(const QStringList& folders, WorldMapData& map, QString& message);
bool LoadWorldMapFrom(const QString& countryShp, const QString& citiesShp, WorldMapData& map,
                      QString& message);

// The city nearest to the point within a radius of a hundredth of the view's width, the
// distance measured either way round the world across the 180th meridian; -1 if none.
int CityNear(const WorldMapData& map, QPointF point, double visibleWidth);

// The country whose outline holds the point; -1 over the sea.
int CountryAt(const CountryLayer& layer, QPointF point);

// The city a place name of the lists stands for ("France, Paris " as the lists hand it to
// the map): the country is the text before the first comma, the city the text from two
// characters after it. A city whose country and name both equal them (ignoring case) comes
// first; otherwise the most populous city whose country and name contain them. -1 if none.
int FindCityForPlace(const CityLayer& layer, const QString& placeText);

// The name the distance is measured from: the city part of the place text.
QString PlaceShortName(const QString& placeText);

// The first line (1-based) whose whole text contains the text, compared case-sensitively;
// 0 if none.
int FirstLineContaining(const LineTable& table, QStringView text);

// The table line a map city belongs to: "Country, City" exactly, else the first line that
// contains the city's name, else the first one with the country's name; 0 if none.
int LineForCity(const LineTable& table, const MapCity& city);

} // namespace zentavo
