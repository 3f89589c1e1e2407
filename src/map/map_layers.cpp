#include "map/map_layers.h"

#include "core/program.h"
#include "core/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>
#include <memory>
#include <shapefil.h>

namespace zentavo {

namespace {

// shapelib reports its failures through a callback without user data; the loader runs in
// the one thread of the program and picks the last message up from here.
thread_local QString lastShapelibError;

void CollectError(const char* message) {
    lastShapelibError = QString::fromLocal8Bit(message);
}

SAHooks QuietHooks() {
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.Error = CollectError;
    return hooks;
}

struct ShpCloser {
    void operator()(SHPInfo* h) const { SHPClose(h); }
};
struct DbfCloser {
    void operator()(DBFInfo* h) const { DBFClose(h); }
};
struct ObjectDestroyer {
    void operator()(SHPObject* o) const { SHPDestroyObject(o); }
};
using ShpHandle = std::unique_ptr<SHPInfo, ShpCloser>;
using DbfHandle = std::unique_ptr<DBFInfo, DbfCloser>;
using ShapeObject = std::unique_ptr<SHPObject, ObjectDestroyer>;

QString DbfPath(const QString& shpPath) {
    const QFileInfo info(shpPath);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".dbf");
}

// The text of a field in Windows-1252, blanks around it removed; empty for a missing field.
QString Text(QStringDecoder& decode, DBFHandle dbf, int record, int field) {
    if (field < 0)
        return {};
    const char* raw = DBFReadStringAttribute(dbf, record, field);
    if (!raw)
        return {};
    return QString(decode(QByteArrayView(raw))).trimmed();
}

// A point on the world: a longitude and a latitude within their ranges (NaN fails too).
bool InWorld(double x, double y) {
    return std::fabs(x) <= 180 && std::fabs(y) <= 90;
}

// The records the table holds whole: a table cut short keeps its count in the header.
int CompleteRecords(DBFHandle dbf, const QString& dbfPath) {
    const qint64 size = QFileInfo(dbfPath).size();
    if (dbf->nRecordLength <= 0 || size < dbf->nHeaderLength)
        return 0;
    const qint64 whole = (size - dbf->nHeaderLength) / dbf->nRecordLength;
    return static_cast<int>(std::min<qint64>(whole, DBFGetRecordCount(dbf)));
}

// The shapefile and its table, or a message naming the file.
bool Open(const QString& shpPath, ShpHandle& shp, DbfHandle& dbf, QString& error) {
    if (!QFileInfo::exists(shpPath)) {
        error = shpPath + QStringLiteral(": the file is missing");
        return false;
    }
    SAHooks hooks = QuietHooks();
    lastShapelibError.clear();
    const QByteArray path = QFile::encodeName(shpPath);
    shp.reset(SHPOpenLL(path.constData(), "rb", &hooks));
    if (!shp) {
        error = shpPath + QStringLiteral(": not a readable shapefile");
        if (!lastShapelibError.isEmpty())
            error += QStringLiteral(" (") + lastShapelibError.trimmed() + QLatin1Char(')');
        return false;
    }
    const QString dbfPath = DbfPath(shpPath);
    dbf.reset(DBFOpenLL(QFile::encodeName(dbfPath).constData(), "rb", &hooks));
    if (!dbf) {
        error = dbfPath + QStringLiteral(": not a readable attribute table");
        return false;
    }
    return true;
}

// Opens a layer whose shapes must be of one of the kinds given ("polygons", "points"), and
// tells how many of its records are whole in both files.
bool OpenLayer(const QString& shpPath, std::initializer_list<int> types, const char* kind,
               ShpHandle& shp, DbfHandle& dbf, int& total, int& records, QString& error) {
    if (!Open(shpPath, shp, dbf, error))
        return false;
    int count = 0, type = 0;
    SHPGetInfo(shp.get(), &count, &type, nullptr, nullptr);
    if (std::find(types.begin(), types.end(), type) == types.end()) {
        error = shpPath + QStringLiteral(": not a layer of ") + QLatin1String(kind);
        return false;
    }
    total = std::max(count, 0);
    records = std::min(total, CompleteRecords(dbf.get(), DbfPath(shpPath)));
    return true;
}

} // namespace

bool LoadCountryLayer(const QString& shpPath, CountryLayer& layer, QString& error) {
    layer = {};
    ShpHandle shp;
    DbfHandle dbf;
    int records = 0;
    if (!OpenLayer(shpPath, {SHPT_POLYGON, SHPT_POLYGONZ, SHPT_POLYGONM}, "polygons", shp, dbf,
                   layer.records, records, error))
        return false;
    QStringDecoder decode("windows-1252");
    const int fId = DBFGetFieldIndex(dbf.get(), "ID");
    const int fName = DBFGetFieldIndex(dbf.get(), "NAME");
    const int fTitle = DBFGetFieldIndex(dbf.get(), "TITLE");
    for (int i = 0; i < records; ++i) {
        ShapeObject o(SHPReadObject(shp.get(), i));
        if (!o || o->nVertices <= 0 || o->nParts <= 0 || !o->padfX || !o->padfY || !o->panPartStart)
            continue; // null or unreadable shapes draw nothing
        MapCountry c;
        double largest = -1;
        for (int p = 0; p < o->nParts; ++p) {
            const int start = o->panPartStart[p];
            const int end = p + 1 < o->nParts ? o->panPartStart[p + 1] : o->nVertices;
            if (start < 0 || end > o->nVertices || end - start < 3)
                continue;
            QPolygonF ring;
            ring.reserve(end - start);
            for (int v = start; v < end; ++v)
                if (InWorld(o->padfX[v], o->padfY[v]))
                    ring.append(QPointF(o->padfX[v], o->padfY[v]));
            if (ring.size() < 3)
                continue;
            const QRectF box = ring.boundingRect();
            c.bounds = c.bounds.isNull() ? box : c.bounds.united(box);
            if (box.width() * box.height() > largest) {
                largest = box.width() * box.height();
                c.labelPoint = box.center();
            }
            c.rings.push_back(std::move(ring));
        }
        if (c.rings.empty())
            continue;
        c.id = Text(decode, dbf.get(), i, fId);
        c.name = Text(decode, dbf.get(), i, fName);
        c.title = Text(decode, dbf.get(), i, fTitle);
        layer.extent = layer.extent.isNull() ? c.bounds : layer.extent.united(c.bounds);
        layer.countries.push_back(std::move(c));
    }
    return true;
}

bool LoadCityLayer(const QString& shpPath, CityLayer& layer, QString& error) {
    layer = {};
    ShpHandle shp;
    DbfHandle dbf;
    int records = 0;
    if (!OpenLayer(shpPath, {SHPT_POINT, SHPT_POINTZ, SHPT_POINTM}, "points", shp, dbf,
                   layer.records, records, error))
        return false;
    QStringDecoder decode("windows-1252");
    const int fId = DBFGetFieldIndex(dbf.get(), "ID");
    const int fCountry = DBFGetFieldIndex(dbf.get(), "COUNTRY");
    const int fName = DBFGetFieldIndex(dbf.get(), "NAME");
    const int fPop = DBFGetFieldIndex(dbf.get(), "POP");
    layer.cities.reserve(static_cast<size_t>(std::max(records, 0)));
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < records; ++i) {
        ShapeObject o(SHPReadObject(shp.get(), i));
        if (!o || o->nVertices < 1 || !o->padfX || !o->padfY)
            continue;
        const double x = o->padfX[0], y = o->padfY[0];
        if (!InWorld(x, y))
            continue;
        MapCity c;
        c.pos = QPointF(x, y);
        c.id = Text(decode, dbf.get(), i, fId);
        c.country = Text(decode, dbf.get(), i, fCountry);
        c.name = Text(decode, dbf.get(), i, fName);
        if (fPop >= 0) {
            const double pop = DBFReadDoubleAttribute(dbf.get(), i, fPop);
            c.pop = std::isfinite(pop) && std::fabs(pop) < 9e15 ? static_cast<qint64>(pop) : 0;
        }
        if (layer.cities.empty()) {
            minX = maxX = x;
            minY = maxY = y;
        } else {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        layer.cities.push_back(std::move(c));
    }
    if (!layer.cities.empty())
        layer.extent = QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
    return true;
}

QString LossText(const QString& shpPath, int loaded, int records) {
    if (loaded >= records)
        return {};
    return shpPath + QStringLiteral(": ") + QString::number(records - loaded) +
           QStringLiteral(" of ") + QString::number(records) +
           QStringLiteral(" shapes could not be read.");
}

QStringList WorldMapFolders(const QStringList& bases) {
    QStringList folders;
    for (const QString& base : bases) {
        if (base.isEmpty())
            continue;
        const QString folder = QDir::cleanPath(base + QStringLiteral("/WorldMap"));
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

QStringList WorldMapFolders(const Program& program) {
    if (!QCoreApplication::instance())
        return WorldMapFolders(QStringList{program.folder});
    return WorldMapFolders(
        QStringList{QCoreApplication::applicationDirPath(), program.folder, ShippedFolder()});
}

QString FindMapFile(const QStringList& folders, const QString& fileName) {
    for (const QString& folder : folders) {
        const QString path = folder + QLatin1Char('/') + fileName;
        if (QFileInfo::exists(path))
            return path;
    }
    return folders.isEmpty() ? fileName : folders.front() + QLatin1Char('/') + fileName;
}

} // namespace zentavo
