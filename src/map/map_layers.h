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
    // The rings with fewer points for the wider views (SimplifyCountries): level k leaves out
    // the points within SimplifiedTolerance(k) of the last one kept.
    std::vector<std::vector<QPolygonF>> simplified;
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
    QString note;    // how the layer was read when its index was damaged; empty otherwise
};

struct CityLayer {
    std::vector<MapCity> cities;
    QRectF extent;
    int records = 0;
    QString note;
};

// What a layer lost while it loaded ("Country.shp: 123 of 241 shapes could not be read."),
// naming the file; empty when every record gave a shape. A record is lost when its shape is
// null, cut short or unreadable, when its bounding box is not within the world (longitudes
// -180..180, latitudes -90..90), when none of its points lies within both, or when the table
// lacks its row. Points outside their record's own box are garbage and left out.
QString LossText(const QString& shpPath, int loaded, int records);

// Reads a polygon shapefile with its table (the .shx and .dbf beside it), leaving out
// points outside the world. When the index (.shx) is damaged, the records are read in their
// order in the .shp, and the layer's note says so. A table whose header length disagrees with
// its field list is refused: its rows would be read out of step with the shapes. False with a
// message naming the file when it cannot be read or is not a polygon layer.
bool LoadCountryLayer(const QString& shpPath, CountryLayer& layer, QString& error);
// Reads a point shapefile with its table. False with a message naming the file when it
// cannot be read or is not a point layer.
bool LoadCityLayer(const QString& shpPath, CityLayer& layer, QString& error);

// The tolerance in degrees of a level of simplified rings: 0.2 at level 0, halved at each
// level after it.
double SimplifiedTolerance(int level);
// Makes the simplified rings of every country, level by level, as long as a level still
// leaves out a twentieth of the points.
void SimplifyCountries(CountryLayer& layer);
// The rings to draw at a scale of the view: the coarsest level whose tolerance stays within
// half a pixel, else the rings as read.
const std::vector<QPolygonF>& RingsAtScale(const MapCountry& country, double unitsPerPixel);

// Folders that may hold WorldMap, in the order they are tried: beside the executable, the
// program folder, then the folder of the shipped files (where an installed copy has them).
QStringList WorldMapFolders(const Program& program);
QStringList WorldMapFolders(const QStringList& bases);
// The first of the folders holding the file (e.g. "Country.shp"), else the path in the first
// folder, so that a message can name where it was looked for.
QString FindMapFile(const QStringList& folders, const QString& fileName);

} // namespace zentavo
