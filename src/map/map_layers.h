// The two layers of the world map, read from their shapefiles: country outlines and city
// points with the fields the map shows. Any file content gives either layers or a message
// naming the file; nothing the files hold can crash the reader.
#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace zentavo {

class Program;

struct MapCountry {
    QString id, name, title; // "ID", "NAME", "TITLE"
    QRectF bounds;           // of every ring
    std::vector<QPolygonF> rings;
    QPointF labelPoint; // centre of the largest ring's bounds
};

struct MapCity {
    QString id, country, name; // "ID", "COUNTRY", "NAME"
    qint64 pop = 0;            // "POP"
    QPointF pos;               // longitude, latitude
};

struct CountryLayer {
    std::vector<MapCountry> countries;
    QRectF extent;
    int records = 0; // the shapes the file's index lists
};

struct CityLayer {
    std::vector<MapCity> cities;
    QRectF extent;
    int records = 0;
};

// What a layer lost while it loaded ("Country.shp: 123 of 241 shapes could not be read."),
// naming the file; empty when every record gave a shape. A record is lost when its shape is
// null, cut short or unreadable, when none of its points lies within the world (longitudes
// -180..180, latitudes -90..90), or when the table lacks its row.
QString LossText(const QString& shpPath, int loaded, int records);

// Reads a polygon shapefile with its table (the .shx and .dbf beside it), leaving out
// points outside the world. False with a message naming the file when it cannot be read or
// is not a polygon layer.
bool LoadCountryLayer(const QString& shpPath, CountryLayer& layer, QString& error);
// Reads a point shapefile with its table. False with a message naming the file when it
// cannot be read or is not a point layer.
bool LoadCityLayer(const QString& shpPath, CityLayer& layer, QString& error);

// Folders that may hold WorldMap, in the order they are tried: beside the executable, the
// program folder, then the folder of the shipped files (where an installed copy has them).
QStringList WorldMapFolders(const Program& program);
QStringList WorldMapFolders(const QStringList& bases);
// The first of the folders holding the file (e.g. "Country.shp"), else the path in the first
// folder, so that a message can name where it was looked for.
QString FindMapFile(const QStringList& folders, const QString& fileName);

} // namespace zentavo
