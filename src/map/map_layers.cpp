#include "map/map_layers.h"

#include "core/program.h"
#include "core/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <limits>
#include <memory>
#include <shapefil.h>

namespace zentavo {

namespace {

// shapelib reports its failures through a callback; they are not passed on (they carry the
// stale system error of whatever failed before), as the loader checks the files itself first
// and says what is wrong in its own words.
void IgnoreError(const char*) {}

// An index to open in place of the damaged .shx beside the .shp, while a layer is opened;
// shapelib's file hooks take no user data, and the loader runs in the program's one thread.
thread_local QByteArray indexInstead;
SAFile (*defaultOpen)(const char*, const char*) = nullptr;

SAFile OpenFile(const char* name, const char* access) {
    const QByteArrayView n(name);
    if (!indexInstead.isEmpty() && (n.endsWith(".shx") || n.endsWith(".SHX")))
        return defaultOpen(indexInstead.constData(), access);
    return defaultOpen(name, access);
}

SAHooks QuietHooks() {
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    defaultOpen = hooks.FOpen;
    hooks.FOpen = OpenFile;
    hooks.Error = IgnoreError;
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

QString Beside(const QString& shpPath, const char* extension) {
    const QFileInfo info(shpPath);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1String(extension);
}

QString DbfPath(const QString& shpPath) {
    return Beside(shpPath, ".dbf");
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

// Whether a record's bounding box lies within the world (a hair of rounding allowed).
bool BoxInWorld(const SHPObject& o) {
    constexpr double e = 1e-6;
    return o.dfXMin <= o.dfXMax && o.dfYMin <= o.dfYMax && o.dfXMin >= -180 - e &&
           o.dfXMax <= 180 + e && o.dfYMin >= -90 - e && o.dfYMax <= 90 + e;
}

// Whether a point lies within its record's own bounding box: one outside it is garbage.
bool InBox(const SHPObject& o, double x, double y) {
    constexpr double e = 1e-9;
    return x >= o.dfXMin - e && x <= o.dfXMax + e && y >= o.dfYMin - e && y <= o.dfYMax + e;
}

// The records the table holds whole: a table cut short keeps its count in the header.
int CompleteRecords(DBFHandle dbf, const QString& dbfPath) {
    const qint64 size = QFileInfo(dbfPath).size();
    if (dbf->nRecordLength <= 0 || size < dbf->nHeaderLength)
        return 0;
    const qint64 whole = (size - dbf->nHeaderLength) / dbf->nRecordLength;
    return static_cast<int>(std::min<qint64>(whole, DBFGetRecordCount(dbf)));
}

quint32 BigEndian32(const QByteArray& bytes, qint64 at) {
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// The 100 bytes that open a .shp and a .shx: the file code 9994 and version 1000.
bool ShapefileHeader(const QByteArray& bytes) {
    return bytes.size() >= 100 && BigEndian32(bytes, 0) == 9994 &&
           qFromLittleEndian<quint32>(bytes.constData() + 28) == 1000;
}

QByteArray ReadFile(const QString& path, qint64 most = std::numeric_limits<qint64>::max()) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(std::min(most, f.size())) : QByteArray();
}

// Whether the index is whole: a shapefile header, the length it states, and every entry a
// record after the .shp's header (a .shp cut short loses its records, not its index).
bool IndexUsable(const QString& shxPath) {
    const QByteArray shx = ReadFile(shxPath);
    if (!ShapefileHeader(shx) || static_cast<qint64>(BigEndian32(shx, 24)) * 2 != shx.size() ||
        (shx.size() - 100) % 8 != 0)
        return false;
    for (qint64 at = 100; at < shx.size(); at += 8) {
        const qint64 offset = static_cast<qint64>(BigEndian32(shx, at)) * 2;
        const qint64 length = static_cast<qint64>(BigEndian32(shx, at + 4)) * 2;
        if (offset < 100 || length < 4)
            return false;
    }
    return true;
}

// An index of the records of the .shp found one after another from its start, each headed
// by its number (from 1) and a length that fits the file; the search stops at the first
// that is not. Written as a .shx to the path; the number of records found.
int RebuildIndex(const QByteArray& shp, const QString& shxPath) {
    QByteArray index = shp.left(100);
    const qint64 size = shp.size();
    qint64 at = 100;
    int found = 0;
    while (at + 8 <= size) {
        const qint64 length = static_cast<qint64>(BigEndian32(shp, at + 4)) * 2;
        if (BigEndian32(shp, at) != static_cast<quint32>(found + 1) || length < 4 ||
            at + 8 + length > size)
            break;
        char entry[8];
        qToBigEndian(static_cast<quint32>(at / 2), entry);
        qToBigEndian(static_cast<quint32>(length / 2), entry + 4);
        index.append(entry, 8);
        at += 8 + length;
        ++found;
    }
    qToBigEndian(static_cast<quint32>(index.size() / 2), index.data() + 24);
    QFile out(shxPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(index) != index.size())
        return -1;
    return found;
}

// Whether the table's header length and record length are the ones its field list gives: the
// list of 32-byte field descriptors ends at a 0x0D byte, where the header ends (a pad byte or
// the 263 bytes of a database link may follow), and a record is a flag byte and the fields.
bool TableHeaderFits(const QString& dbfPath) {
    constexpr qint64 kLongestHeader = 32 + 32 * 2046 + 1 + 263;
    const QByteArray head = ReadFile(dbfPath, kLongestHeader);
    if (head.size() < 33)
        return false;
    const qint64 headerLength = qFromLittleEndian<quint16>(head.constData() + 8);
    const qint64 recordLength = qFromLittleEndian<quint16>(head.constData() + 10);
    qint64 fields = 1;
    for (qint64 at = 32; at < head.size(); at += 32) {
        if (static_cast<unsigned char>(head[at]) == 0x0D) {
            const qint64 end = at + 1;
            return (headerLength == end || headerLength == end + 1 || headerLength == end + 263) &&
                   recordLength == fields;
        }
        if (at + 32 > head.size())
            return false;
        const auto length = static_cast<unsigned char>(head[at + 16]);
        const auto decimals = static_cast<unsigned char>(head[at + 17]);
        // A character field's decimal count is the high byte of its length.
        fields += head[at + 11] == 'C' ? length + 256 * decimals : length;
    }
    return false;
}

// The shapefile and its table, or a message naming the file. A damaged index is built anew
// in the scratch folder from the records in their order in the .shp; then the note says so
// and the records found are given.
bool Open(const QString& shpPath, ShpHandle& shp, DbfHandle& dbf, const QTemporaryDir& scratch,
          QString& note, int& sequenced, QString& error) {
    sequenced = -1;
    if (!QFileInfo::exists(shpPath)) {
        error = shpPath + QStringLiteral(": the file is missing");
        return false;
    }
    const QByteArray head = ReadFile(shpPath, 100);
    if (!ShapefileHeader(head)) {
        error = shpPath + QStringLiteral(": not a readable shapefile (no shapefile header)");
        return false;
    }
    QString shxPath = Beside(shpPath, ".shx");
    if (!QFileInfo::exists(shxPath) && QFileInfo::exists(Beside(shpPath, ".SHX")))
        shxPath = Beside(shpPath, ".SHX");
    indexInstead.clear();
    if (!IndexUsable(shxPath)) {
        const QString rebuilt = scratch.filePath(QStringLiteral("index.shx"));
        sequenced = scratch.isValid() ? RebuildIndex(ReadFile(shpPath), rebuilt) : -1;
        if (sequenced < 0) {
            error = shxPath + QStringLiteral(": not a readable index, and it could not be built "
                                             "anew from the shapefile");
            return false;
        }
        indexInstead = QFile::encodeName(rebuilt);
        note = shxPath +
               QStringLiteral(": the index is damaged; the shapes were read in their "
                              "order in ") +
               QFileInfo(shpPath).fileName() + QLatin1Char('.');
    }
    SAHooks hooks = QuietHooks();
    shp.reset(SHPOpenLL(QFile::encodeName(shpPath).constData(), "rb", &hooks));
    indexInstead.clear();
    if (!shp) {
        error = shpPath + QStringLiteral(": not a readable shapefile");
        return false;
    }
    const QString dbfPath = DbfPath(shpPath);
    if (QFileInfo::exists(dbfPath) && !TableHeaderFits(dbfPath)) {
        error = dbfPath + QStringLiteral(": not a readable attribute table (its header does not "
                                         "match its list of fields)");
        return false;
    }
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
               ShpHandle& shp, DbfHandle& dbf, int& total, int& records, QString& note,
               QString& error) {
    const QTemporaryDir scratch;
    int sequenced = -1;
    if (!Open(shpPath, shp, dbf, scratch, note, sequenced, error))
        return false;
    int count = 0, type = 0;
    SHPGetInfo(shp.get(), &count, &type, nullptr, nullptr);
    if (std::find(types.begin(), types.end(), type) == types.end()) {
        error = shpPath + QStringLiteral(": not a layer of ") + QLatin1String(kind);
        return false;
    }
    total = std::max(count, 0);
    records = std::min(total, CompleteRecords(dbf.get(), DbfPath(shpPath)));
    // Records read in sequence may stop short of the end: the table counts them all.
    if (sequenced >= 0)
        total = std::max(total, DBFGetRecordCount(dbf.get()));
    return true;
}

} // namespace

bool LoadCountryLayer(const QString& shpPath, CountryLayer& layer, QString& error) {
    layer = {};
    ShpHandle shp;
    DbfHandle dbf;
    int records = 0;
    if (!OpenLayer(shpPath, {SHPT_POLYGON, SHPT_POLYGONZ, SHPT_POLYGONM}, "polygons", shp, dbf,
                   layer.records, records, layer.note, error))
        return false;
    QStringDecoder decode("windows-1252");
    const int fId = DBFGetFieldIndex(dbf.get(), "ID");
    const int fName = DBFGetFieldIndex(dbf.get(), "NAME");
    const int fTitle = DBFGetFieldIndex(dbf.get(), "TITLE");
    for (int i = 0; i < records; ++i) {
        ShapeObject o(SHPReadObject(shp.get(), i));
        if (!o || o->nVertices <= 0 || o->nParts <= 0 || !o->padfX || !o->padfY ||
            !o->panPartStart || !BoxInWorld(*o))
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
                if (InWorld(o->padfX[v], o->padfY[v]) && InBox(*o, o->padfX[v], o->padfY[v]))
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
                   layer.records, records, layer.note, error))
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

double SimplifiedTolerance(int level) {
    return std::ldexp(0.2, -level);
}

namespace {

// The ring without the points within the tolerance of the last one kept (on either axis), its
// last point kept so that it stays closed; a ring of a few points may shrink to one.
QPolygonF Simplified(const QPolygonF& ring, double tolerance) {
    QPolygonF out;
    for (qsizetype i = 0; i < ring.size(); ++i) {
        const QPointF& p = ring[i];
        if (!out.isEmpty() && i + 1 < ring.size() &&
            std::fabs(p.x() - out.back().x()) < tolerance &&
            std::fabs(p.y() - out.back().y()) < tolerance)
            continue;
        out.append(p);
    }
    return out;
}

} // namespace

void SimplifyCountries(CountryLayer& layer) {
    qsizetype all = 0;
    for (const MapCountry& c : layer.countries)
        for (const QPolygonF& ring : c.rings)
            all += ring.size();
    for (int level = 0;; ++level) {
        const double tolerance = SimplifiedTolerance(level);
        qsizetype kept = 0;
        for (MapCountry& c : layer.countries) {
            std::vector<QPolygonF> rings;
            rings.reserve(c.rings.size());
            for (const QPolygonF& ring : c.rings) {
                rings.push_back(Simplified(ring, tolerance));
                kept += rings.back().size();
            }
            c.simplified.push_back(std::move(rings));
        }
        if (kept * 20 >= all * 19)
            break; // this level is all but the rings themselves: the next would be wasted
    }
}

const std::vector<QPolygonF>& RingsAtScale(const MapCountry& country, double unitsPerPixel) {
    for (size_t level = 0; level < country.simplified.size(); ++level)
        if (SimplifiedTolerance(static_cast<int>(level)) <= unitsPerPixel / 2)
            return country.simplified[level];
    return country.rings;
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
