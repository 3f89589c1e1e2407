// Reading the map layers: the shipped ones whole, broken and foreign files without a crash,
// and the searches on them.
#include "map/world_map.h"
#include "map_support.h"
#include "support/test_program.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <shapefil.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace zentavo::test {
namespace {

TEST(MapLayers, ShippedLayersLoadWhole) {
    const WorldMapData& map = ShippedMap();
    // Every record of the shipped files, as shapelib counts them.
    for (const auto& [file, loaded] : {std::pair{"Country", map.country.countries.size()},
                                       std::pair{"Cities", map.cities.cities.size()}}) {
        const QByteArray path = QByteArray(ZENTAVO_DATA "/WorldMap/") + file;
        SHPHandle shp = SHPOpen(path.constData(), "rb");
        ASSERT_NE(shp, nullptr) << file;
        int records = 0;
        SHPGetInfo(shp, &records, nullptr, nullptr, nullptr);
        SHPClose(shp);
        EXPECT_EQ(loaded, static_cast<size_t>(records)) << file;
        EXPECT_GT(records, 200) << file;
    }
    EXPECT_NEAR(map.fullExtent.left(), -180, 0.01);
    EXPECT_NEAR(map.fullExtent.right(), 180, 0.01);
    const MapCity& paris =
        map.cities.cities[static_cast<size_t>(CityNamed(map, "France", "Paris"))];
    EXPECT_EQ(paris.id, "FRA");
    EXPECT_EQ(paris.pop, 2138551);
    EXPECT_NEAR(paris.pos.x(), 2.3488, 1e-9);
    EXPECT_NEAR(paris.pos.y(), 48.85341, 1e-9);
    // Windows-1252 names are read as such.
    EXPECT_GE(CityNamed(map, QStringLiteral("Denmark"), QStringLiteral("K\u00F8ge")), 0);
}

// Copies the shipped layer files into a folder, with one file replaced or cut short.
struct Folder {
    Folder() {
        for (const char* f : {"Country.shp", "Country.shx", "Country.dbf", "Cities.shp",
                              "Cities.shx", "Cities.dbf"})
            QFile::copy(kShippedMap + QLatin1Char('/') + QLatin1String(f), Path(f));
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void Replace(const char* name, const QByteArray& bytes) const {
        QFile::remove(Path(name));
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Bytes(const char* name) const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST(MapLayers, UnreadableOrForeignFilesGiveAMessageNamingTheFile) {
    struct Case {
        const char* what;
        const char* file;
        bool remove;
        QByteArray content;
        const char* messageStart;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", "Country.shp", true, {}, "Sorry, country map was not found\r", "missing"},
        {"text", "Country.shp", false, "not a shapefile at all",
         "Sorry, country map was not found\r", "not a readable shapefile"},
        {"no table",
         "Cities.dbf",
         true,
         {},
         "Sorry, city map was not found\r",
         "not a readable attribute table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        if (c.remove)
            QFile::remove(f.Path(c.file));
        else
            f.Replace(c.file, c.content);
        WorldMapData map;
        QString message;
        EXPECT_FALSE(LoadWorldMapFrom(f.Path("Country.shp"), f.Path("Cities.shp"), map, message));
        EXPECT_TRUE(message.startsWith(QLatin1String(c.messageStart))) << message.toStdString();
        EXPECT_TRUE(message.contains(QFileInfo(f.Path(c.file)).completeBaseName()));
        EXPECT_TRUE(message.contains(QLatin1String(c.reason))) << message.toStdString();
        EXPECT_TRUE(map.Empty());
    }
    // Each layer read as the other is foreign.
    Folder f;
    WorldMapData map;
    QString message;
    EXPECT_FALSE(LoadWorldMapFrom(f.Path("Cities.shp"), f.Path("Country.shp"), map, message));
    EXPECT_EQ(message, "Sorry, country map was not found\r" + f.Path("Cities.shp") +
                           ": not a layer of polygons");
    CityLayer cities;
    EXPECT_FALSE(LoadCityLayer(f.Path("Country.shp"), cities, message));
    EXPECT_EQ(message, f.Path("Country.shp") + ": not a layer of points");
}

TEST(MapLayers, ABrokenLayerGivesWayToTheNextFolder) {
    Folder broken, good;
    broken.Replace("Country.shp", "not a shapefile at all");
    WorldMapData map;
    QString message;
    const QStringList folders{broken.dir.path(), good.dir.path()};
    ASSERT_TRUE(LoadWorldMapFromFolders(folders, map, message)) << message.toStdString();
    EXPECT_EQ(map.country.countries.size(), 241u);
    good.Replace("Country.shp", "");
    EXPECT_FALSE(LoadWorldMapFromFolders(folders, map, message));
    EXPECT_TRUE(
        message.startsWith("Sorry, country map was not found\r" + broken.Path("Country.shp")))
        << message.toStdString();
    // No folder holds it: the message names it in the first.
    QFile::remove(good.Path("Country.shp"));
    QFile::copy(kShippedMap + "/Country.shp", good.Path("Country.shp"));
    QFile::remove(broken.Path("Cities.shp"));
    QFile::remove(good.Path("Cities.shp"));
    EXPECT_FALSE(LoadWorldMapFromFolders(folders, map, message));
    EXPECT_EQ(message, "Sorry, city map was not found\r" + broken.Path("Cities.shp") +
                           ": the file is missing");
}

// Rewrites one shape of a shapefile in place, through shapelib.
void EditShape(const QString& shpPath, int index, const std::function<void(SHPObject&)>& edit) {
    SHPHandle shp = SHPOpen(QFile::encodeName(shpPath).constData(), "rb+");
    ASSERT_NE(shp, nullptr);
    SHPObject* o = SHPReadObject(shp, index);
    ASSERT_NE(o, nullptr);
    edit(*o);
    SHPWriteObject(shp, index, o);
    SHPDestroyObject(o);
    SHPClose(shp);
}

// Bytes from a fixed seed: the same garbage in every run.
QByteArray Garbage(qsizetype size, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes)
        b = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Damaged layers: what loads and what is said. A layer either opens with what could be read
// truly, saying how it was read and what was lost, one line each, or is refused with a message
// naming the file; it never shows one record's table row with another's shape.
TEST(MapLayers, DamagedLayersLoadWhatTheyCanAndSayWhatWasLost) {
    constexpr int kFewer = -1; // some shapes lost; how many depends on the damage
    struct Case {
        const char* what;
        std::function<void(Folder&)> damage;
        bool loads;
        int countries, citiesLost;
        QStringList said; // pieces of the message, in order
    };
    auto shxNote = [](const char* layer) {
        return QStringLiteral("%1.shx: the index is damaged; the shapes were read in their order "
                              "in %1.shp.")
            .arg(QLatin1String(layer));
    };
    const Case cases[] = {
        {"a vertex far outside the world",
         [](Folder& f) {
             EditShape(f.Path("Country.shp"), 10, [](SHPObject& o) { o.padfX[3] = 9.9e6; });
         },
         true,
         241,
         0,
         {}},
        {"a city outside the world",
         [](Folder& f) {
             EditShape(f.Path("Cities.shp"), 0, [](SHPObject& o) { o.padfY[0] = 91; });
         },
         true,
         241,
         1,
         {"Cities.shp: 1 of "}},
        {"garbage shapes with a good index",
         [](Folder& f) {
             QByteArray bytes = f.Bytes("Country.shp");
             for (qsizetype i = 100; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(0x5A ^ (i * 31));
             f.Replace("Country.shp", bytes);
         },
         true,
         0,
         0,
         {"Country.shp: 241 of 241 shapes could not be read."}},
        {"shapes cut in half",
         [](Folder& f) {
             f.Replace("Country.shp",
                       f.Bytes("Country.shp").left(f.Bytes("Country.shp").size() / 2));
         },
         true,
         kFewer,
         0,
         {" of 241 shapes could not be read."}},
        {"200 KB of garbage at 30% of the shapes: kept records keep their own ground",
         [](Folder& f) {
             QByteArray bytes = f.Bytes("Country.shp");
             const qsizetype at = bytes.size() * 3 / 10;
             bytes.replace(at, 200 * 1024, Garbage(200 * 1024, 38));
             f.Replace("Country.shp", bytes);
         },
         true,
         kFewer,
         0,
         {"Country.shp: ", " of 241 shapes could not be read."}},
        {"the table's header length 0xFFFF",
         [](Folder& f) {
             QByteArray bytes = f.Bytes("Cities.dbf");
             bytes[8] = bytes[9] = static_cast<char>(0xFF);
             f.Replace("Cities.dbf", bytes);
         },
         false,
         0,
         0,
         {"Sorry, city map was not found\r", "Cities.dbf: not a readable attribute table"}},
        {"the table's record length one short",
         [](Folder& f) {
             QByteArray bytes = f.Bytes("Cities.dbf");
             bytes[10] = static_cast<char>(bytes[10] - 1);
             f.Replace("Cities.dbf", bytes);
         },
         false,
         0,
         0,
         {"Sorry, city map was not found\r", "Cities.dbf: not a readable attribute table"}},
        {"the index cut to 40%",
         [](Folder& f) {
             f.Replace("Country.shx",
                       f.Bytes("Country.shx").left(f.Bytes("Country.shx").size() * 2 / 5));
         },
         true,
         241,
         0,
         {shxNote("Country")}},
        {"the index 1.5 KB of garbage",
         [](Folder& f) { f.Replace("Country.shx", Garbage(1536, 2)); },
         true,
         241,
         0,
         {shxNote("Country")}},
        {"the index claiming a huge number of records",
         [](Folder& f) {
             QByteArray bytes = f.Bytes("Country.shx");
             bytes.replace(24, 4, QByteArray("\x7f\xff\xff\xff", 4));
             f.Replace("Country.shx", bytes);
         },
         true,
         241,
         0,
         {shxNote("Country")}},
        {"an empty index of the cities",
         [](Folder& f) { f.Replace("Cities.shx", ""); },
         true,
         241,
         0,
         {shxNote("Cities")}},
        {"an index of garbage and the shapes cut in half",
         [](Folder& f) {
             f.Replace("Country.shx", Garbage(1536, 3));
             f.Replace("Country.shp",
                       f.Bytes("Country.shp").left(f.Bytes("Country.shp").size() / 2));
         },
         true,
         kFewer,
         0,
         {shxNote("Country"), "\r", "Country.shp: ", " of 241 shapes"}},
    };
    const WorldMapData& shipped = ShippedMap();
    const size_t shippedCities = shipped.cities.cities.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        c.damage(f);
        WorldMapData map;
        QString message;
        ASSERT_EQ(LoadWorldMapFrom(f.Path("Country.shp"), f.Path("Cities.shp"), map, message),
                  c.loads)
            << message.toStdString();
        // What is said: the pieces in order, and nothing at all for a whole layer.
        qsizetype at = 0;
        for (const QString& piece : c.said) {
            const qsizetype found = message.indexOf(piece, at);
            EXPECT_GE(found, at) << piece.toStdString() << " in " << message.toStdString();
            at = found < 0 ? at : found + piece.size();
        }
        if (c.said.isEmpty()) {
            EXPECT_EQ(message, "");
        }
        EXPECT_FALSE(message.contains(QLatin1String("No such file")));
        if (!c.loads) {
            EXPECT_TRUE(map.Empty());
            continue;
        }
        if (c.countries == kFewer) {
            EXPECT_LT(map.country.countries.size(), 241u);
        } else {
            EXPECT_EQ(map.country.countries.size(), static_cast<size_t>(c.countries));
        }
        EXPECT_EQ(map.cities.cities.size(), shippedCities - static_cast<size_t>(c.citiesLost));
        // What was lost in figures: the message counts exactly the shapes missing.
        if (message.contains(QLatin1String(" shapes could not be read")) &&
            message.contains(f.Path("Country.shp") + ": ")) {
            EXPECT_TRUE(message.endsWith(LossText(
                f.Path("Country.shp"), static_cast<int>(map.country.countries.size()), 241)))
                << message.toStdString();
        }
        // Every kept country lies within the shipped one it names (a damaged record drew
        // garbage points as land), and the cities keep their names.
        for (const MapCountry& kept : map.country.countries) {
            const auto same = std::find_if(
                shipped.country.countries.begin(), shipped.country.countries.end(),
                [&kept](const MapCountry& s) { return s.id == kept.id && s.name == kept.name; });
            ASSERT_NE(same, shipped.country.countries.end()) << kept.name.toStdString();
            EXPECT_TRUE(same->bounds.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(kept.bounds))
                << kept.name.toStdString();
        }
        const int paris = CityNamed(map, "France", "Paris");
        ASSERT_GE(paris, 0);
        EXPECT_EQ(map.cities.cities[static_cast<size_t>(paris)].pos, QPointF(2.3488, 48.85341));
        // The world stays the world, whatever a file holds.
        EXPECT_GE(map.fullExtent.left(), -180);
        EXPECT_LE(map.fullExtent.right(), 180);
        EXPECT_GE(map.fullExtent.top(), -90);
        EXPECT_LE(map.fullExtent.bottom(), 90);
        EXPECT_GT(map.fullExtent.width(), 300);
    }
}

TEST(MapLayers, LossTextNamesTheFileAndCountsTheShapes) {
    EXPECT_EQ(LossText("/m/Country.shp", 118, 241),
              "/m/Country.shp: 123 of 241 shapes could not be read.");
    EXPECT_EQ(LossText("/m/Country.shp", 241, 241), "");
}

TEST(MapLayers, TruncatedTableLeavesOutItsMissingRows) {
    Folder f;
    f.Replace("Cities.dbf", f.Bytes("Cities.dbf").left(5000));
    WorldMapData map;
    QString message;
    ASSERT_TRUE(LoadWorldMapFrom(f.Path("Country.shp"), f.Path("Cities.shp"), map, message));
    EXPECT_EQ(map.country.countries.size(), 241u);
    EXPECT_LT(map.cities.cities.size(), 100u); // only the records the table still holds
    EXPECT_EQ(message, LossText(f.Path("Cities.shp"), static_cast<int>(map.cities.cities.size()),
                                map.cities.records));
}

// Beside the executable, the program folder, then the shipped files' folder; a folder is
// named once.
TEST(MapLayers, FoldersInTheOrderTheyAreTried) {
    EXPECT_EQ(WorldMapFolders(QStringList{"/opt/z/bin", "/home/u/.local/share/Zentavo",
                                          "/opt/z/share/zentavo"}),
              QStringList({"/opt/z/bin/WorldMap", "/home/u/.local/share/Zentavo/WorldMap",
                           "/opt/z/share/zentavo/WorldMap"}));
    EXPECT_EQ(WorldMapFolders(QStringList{"/a/bin", "/a/bin/", "", "/a/share/zentavo"}),
              QStringList({"/a/bin/WorldMap", "/a/share/zentavo/WorldMap"}));
}

// A layer that loses shapes in one folder gives way to a whole one further on.
TEST(MapLayers, ADamagedLayerGivesWayToAWholeOneFurtherOn) {
    Folder damaged, good;
    damaged.Replace("Country.shp",
                    damaged.Bytes("Country.shp").left(damaged.Bytes("Country.shp").size() / 2));
    WorldMapData map;
    QString message;
    ASSERT_TRUE(LoadWorldMapFromFolders({damaged.dir.path(), good.dir.path()}, map, message));
    EXPECT_EQ(map.country.countries.size(), 241u);
    EXPECT_EQ(message, "");
    // With no whole copy anywhere, the one that gave the most is used and said.
    ASSERT_TRUE(LoadWorldMapFromFolders({damaged.dir.path()}, map, message));
    EXPECT_GT(map.country.countries.size(), 0u);
    EXPECT_TRUE(message.startsWith(damaged.Path("Country.shp"))) << message.toStdString();
}

// A polygon layer written for the test: a null shape, a ring with a NaN corner, a ring of
// two points, and one good square with a square hole.
TEST(MapLayers, NullShapesNanAndShortRingsDrawNothing) {
    QTemporaryDir dir;
    const QByteArray base = QFile::encodeName(dir.filePath("Odd"));
    SHPHandle shp = SHPCreate(base.constData(), SHPT_POLYGON);
    DBFHandle dbf = DBFCreate(base.constData());
    ASSERT_TRUE(shp && dbf);
    DBFAddField(dbf, "ID", FTString, 3, 0);
    DBFAddField(dbf, "NAME", FTString, 20, 0);
    DBFAddField(dbf, "TITLE", FTString, 20, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto write = [&](SHPObject* o, const char* id) {
        const int n = SHPWriteObject(shp, -1, o);
        SHPDestroyObject(o);
        DBFWriteStringAttribute(dbf, n, 0, id);
        DBFWriteStringAttribute(dbf, n, 1, id);
        DBFWriteStringAttribute(dbf, n, 2, id);
    };
    write(SHPCreateSimpleObject(SHPT_NULL, 0, nullptr, nullptr, nullptr), "NUL");
    double nx[] = {0, nan, 1, 0}, ny[] = {0, 1, nan, 0};
    write(SHPCreateSimpleObject(SHPT_POLYGON, 4, nx, ny, nullptr), "NAN");
    double tx[] = {0, 1}, ty[] = {0, 1};
    write(SHPCreateSimpleObject(SHPT_POLYGON, 2, tx, ty, nullptr), "TWO");
    int starts[] = {0, 5};
    double sx[] = {10, 10, 20, 20, 10, 12, 18, 18, 12, 12};
    double sy[] = {10, 20, 20, 10, 10, 12, 12, 18, 18, 12};
    write(SHPCreateObject(SHPT_POLYGON, -1, 2, starts, nullptr, 10, sx, sy, nullptr, nullptr),
          "SQR");
    SHPClose(shp);
    DBFClose(dbf);

    CountryLayer layer;
    QString error;
    ASSERT_TRUE(LoadCountryLayer(dir.filePath("Odd.shp"), layer, error)) << error.toStdString();
    ASSERT_EQ(layer.countries.size(), 1u);
    EXPECT_EQ(layer.countries[0].id, "SQR");
    EXPECT_EQ(layer.extent, QRectF(10, 10, 10, 10));
    EXPECT_EQ(CountryAt(layer, QPointF(11, 11)), 0);
    EXPECT_EQ(CountryAt(layer, QPointF(15, 15)), -1); // in the hole
    EXPECT_EQ(CountryAt(layer, QPointF(25, 15)), -1);
}

TEST(MapLayers, CountryUnderAPoint) {
    const CountryLayer& layer = ShippedMap().country;
    auto name = [&layer](double lon, double lat) {
        const int i = CountryAt(layer, QPointF(lon, lat));
        return i < 0 ? QStringLiteral("--") : layer.countries[static_cast<size_t>(i)].name;
    };
    EXPECT_EQ(name(2.35, 48.85), "France");
    EXPECT_EQ(name(28.2, -29.6), "Lesotho"); // inside South Africa's hole
    EXPECT_EQ(name(25, -30), "South Africa");
    EXPECT_EQ(name(-30, 30), "--");
}

TEST(MapLayers, PlaceTextFindsTheCityExactlyThenTheMostPopulousMatch) {
    const WorldMapData& map = ShippedMap();
    auto found = [&map](const QString& text) {
        const int i = FindCityForPlace(map.cities, text);
        return i < 0 ? QStringLiteral("-")
                     : map.cities.cities[static_cast<size_t>(i)].country + ", " +
                           map.cities.cities[static_cast<size_t>(i)].name;
    };
    EXPECT_EQ(found("France, Paris "), "France, Paris"); // not a Parisis suburb
    EXPECT_EQ(found("france, PARIS"), "France, Paris");
    EXPECT_EQ(found("Denmark "), "Denmark, Copenhagen");   // no city: the biggest one
    EXPECT_EQ(found("Denmark, Aarh"), "Denmark, Aarhus");  // a piece of the name
    EXPECT_EQ(found("United States, Eastern Time "), "-"); // a zone, not a city
    EXPECT_EQ(found(""), "-");
    EXPECT_EQ(PlaceShortName("France, Paris "), "Paris");
    EXPECT_EQ(PlaceShortName("Denmark "), "Denmark");
    EXPECT_EQ(PlaceShortName("Nepal"), "Nepal"); // no letter lost without a blank
}

} // namespace
} // namespace zentavo::test

namespace zentavo::test {
namespace {

// The wider views draw rings with fewer points: each level keeps the rings' ends and leaves
// out only points within its tolerance of a point kept, and a view takes the coarsest level
// within half of its pixel.
TEST(MapLayers, SimplifiedRingsPerZoomLevelStayWithinHalfAPixel) {
    const WorldMapData& map = ShippedMap();
    const MapCountry& russia =
        *std::find_if(map.country.countries.begin(), map.country.countries.end(),
                      [](const MapCountry& c) { return c.name == "Russia"; });
    ASSERT_GE(russia.simplified.size(), 3u);
    auto points = [](const std::vector<QPolygonF>& rings) {
        qsizetype n = 0;
        for (const QPolygonF& r : rings)
            n += r.size();
        return n;
    };
    qsizetype before = 0;
    for (size_t level = 0; level < russia.simplified.size(); ++level) {
        SCOPED_TRACE(level);
        const std::vector<QPolygonF>& rings = russia.simplified[level];
        ASSERT_EQ(rings.size(), russia.rings.size());
        EXPECT_GT(points(rings), before);
        EXPECT_LE(points(rings), points(russia.rings));
        before = points(rings);
        const double tolerance = SimplifiedTolerance(static_cast<int>(level));
        for (size_t r = 0; r < rings.size(); ++r) {
            EXPECT_EQ(rings[r].front(), russia.rings[r].front());
            EXPECT_EQ(rings[r].back(), russia.rings[r].back());
            // Every point left out lies within the tolerance of the last one kept before it.
            qsizetype k = 0;
            for (const QPointF& p : russia.rings[r]) {
                if (k < rings[r].size() && p == rings[r][k]) {
                    ++k;
                    continue;
                }
                ASSERT_GT(k, 0);
                EXPECT_LT(std::fabs(p.x() - rings[r][k - 1].x()), tolerance);
                EXPECT_LT(std::fabs(p.y() - rings[r][k - 1].y()), tolerance);
            }
            EXPECT_EQ(k, rings[r].size());
        }
    }
    // The whole world at 1920 pixels takes a level of at most a tenth of a degree; a close
    // view the rings as read.
    const double fullUnits = 360.0 / 1920;
    EXPECT_LE(SimplifiedTolerance(
                  static_cast<int>(&RingsAtScale(russia, fullUnits) - russia.simplified.data())),
              fullUnits / 2);
    EXPECT_LT(points(RingsAtScale(russia, fullUnits)), points(russia.rings));
    EXPECT_EQ(&RingsAtScale(russia, 1e-6), &russia.rings);
}

} // namespace
} // namespace zentavo::test
