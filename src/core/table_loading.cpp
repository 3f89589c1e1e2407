// Loading the zone, city and flag tables: reading, checking and linking the lines.
#include "core/tables.h"

#include "core/local_time.h"
#include "core/numbers.h"
#include "core/program.h"
#include "core/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>
#include <vector>

namespace zentavo {

namespace {

const QString kResortOffer =
    QStringLiteral(" Click OK and the files will be sorted automatically.");

enum class LoadResult { Ok, Fatal, SortingError };

// The faulty part of a rule field, or a null view when the field passes the first screen.
QStringView RuleCheckFailure(QStringView field) {
    auto weekdayAt = [&](int at) -> QStringView {
        const QStringView wd = field.mid(at, 3);
        return WeekdayFromAbbreviation(wd) ? QStringView() : field.mid(at);
    };
    if (field.startsWith(QLatin1String("First")))
        return weekdayAt(5);
    if (field.startsWith(QLatin1String("Last")))
        return weekdayAt(4);
    if (field.size() >= 2 && ParseDecimal(field.left(2)).has_value()) {
        if (!MonthFromAbbreviation(field.mid(2, 3)))
            return field.mid(2);
    }
    return {};
}

// The message of the first check a zone line fails, or an empty text.
QString CheckZoneLine(QStringView line) {
    const QStringView offsetField = LineField(line, columns::kOffset, columns::kOffsetLength);
    const std::optional<double> offset = ParseDecimal(offsetField);
    if (!offset)
        return QStringLiteral("Hour offset for this country was not numeric : ") +
               offsetField.toString();
    if (*offset < -14 || *offset > 14)
        return QStringLiteral(
                   "Hour offset for this country was not in range -14 to 14, it was : ") +
               offsetField.toString();
    if (line.size() >= columns::kEndRule + 1) {
        const QStringView start = LineField(line, columns::kStartRule, columns::kRuleLength);
        if (const QStringView bad = RuleCheckFailure(start); !bad.isNull())
            return QStringLiteral("Start date for Saving was incorrect : ") + bad.toString();
        const QStringView end = LineField(line, columns::kEndRule, columns::kRuleLength);
        if (const QStringView bad = RuleCheckFailure(end); !bad.isNull())
            return QStringLiteral("End date for Saving was incorrect : ") + bad.toString();
    }
    if (LineName(line).trimmed().isEmpty())
        return QStringLiteral("There was no name for this country after character 64");
    return {};
}

ZoneRules ParseZoneRules(QStringView line) {
    ZoneRules z;
    QString offsetText = LineField(line, columns::kOffset, columns::kOffsetLength).toString();
    offsetText.remove(QLatin1Char(' '));
    z.offsetText = offsetText;
    z.offset = OffsetToHours(LineField(line, columns::kOffset, columns::kOffsetLength));
    z.offsetMinutes = HoursToMinutes(z.offset);
    z.startRule = LineField(line, columns::kStartRule, columns::kRuleLength).trimmed().toString();
    z.endRule = LineField(line, columns::kEndRule, columns::kRuleLength).trimmed().toString();
    z.marked = !z.startRule.isEmpty();
    if (z.marked) {
        z.start = ParseDstRule(z.startRule);
        z.end = ParseDstRule(z.endRule);
        z.dst = z.start.Usable() && z.end.Usable();
    }
    z.longName[0] = &ZoneLongName(z.offset, 0);
    z.longName[1] = &ZoneLongName(z.offset, 1);
    return z;
}

void Fail(Program& p, const QString& message) {
    p.messages->Inform(message);
}

// A sorting error: re-sort and load again, unless the files were re-sorted already or the
// program must not write. Returns true when the load should start again.
bool HandleSortingError(Program& p, const QString& message) {
    if (p.resorted) {
        Fail(p, QStringLiteral("Unexpected sorting error, the program terminates"));
        return false;
    }
    if (p.tablesReadOnly) {
        Fail(p, message);
        return false;
    }
    Fail(p, message + kResortOffer);
    p.resorted = true;
    ResortTables(p);
    return true;
}

// The stamp of an open file.
FileStamp StampOfOpen(const QString& path, int fd) {
    FileStamp stamp;
    stamp.path = path;
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return stamp;
    stamp.size = st.st_size;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.modified = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    stamp.changed = st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
    return stamp;
}

using FileBytes = std::vector<char>;

// A table file's bytes and its stamp; no bytes when it cannot be read.
std::optional<FileBytes> ReadStamped(const QString& path, FileStamp& stamp) {
    stamp = FileStamp{};
    stamp.path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Stamped before reading: a file changed while it is read is read again next time.
    stamp = StampOfOpen(path, file.handle());
    FileBytes bytes(static_cast<size_t>(std::max<qint64>(file.size(), 0)));
    const qint64 got = file.read(bytes.data(), static_cast<qint64>(bytes.size()));
    if (got < 0)
        return std::nullopt;
    bytes.resize(static_cast<size_t>(got));
    return bytes;
}

FileStamp StampOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FileStamp stamp;
        stamp.path = path;
        return stamp;
    }
    return StampOfOpen(path, file.handle());
}

// The flag row of a zone line: its country and region, else its country code alone.
int ZoneFlagRow(const FlagTable& flags, QStringView zoneLine) {
    const QStringView name = LineName(zoneLine);
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    const QStringView code = LineField(zoneLine, columns::kCountry, columns::kCountryLength);
    const int row = FindFlagRow(flags, code, comma >= 0 ? name.left(comma) : name);
    return row != 0 ? row : FindFlagRow(flags, code, QStringView());
}

// A table kept from files that have not changed since: every line takes its zone's flag
// from the flag table as it is now, as a new load would give it.
void RelinkZoneFlags(LineTable& table, const FlagTable& flags) {
    std::vector<int> zoneFlags(table.zones.size(), 0);
    for (const Line& line : table.lines)
        if (!line.isCity && line.zone >= 0 && static_cast<size_t>(line.zone) < zoneFlags.size())
            zoneFlags[static_cast<size_t>(line.zone)] = ZoneFlagRow(flags, line.ZoneLine());
    for (Line& line : table.lines)
        if (line.zone >= 0 && static_cast<size_t>(line.zone) < zoneFlags.size())
            line.flagRow = zoneFlags[static_cast<size_t>(line.zone)];
}

// Puts the lines in the order given (order[i] is the index of the line that goes to place
// i), cycle by cycle in place. The order is used up.
void ApplyOrder(PlaceLines& lines, std::vector<quint32>& order) {
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == i)
            continue;
        const Line first = lines[i];
        size_t j = i;
        while (order[j] != i) {
            const size_t from = order[j];
            lines[j] = lines[from];
            order[j] = static_cast<quint32>(j);
            j = from;
        }
        lines[j] = first;
        order[j] = static_cast<quint32>(j);
    }
}

LoadResult LoadOnce(Program& p, LineTable& table, QString& sortMessage) {
    const std::optional<FileBytes> zoneBytes = ReadStamped(p.PathOf(kZoneFile), table.zoneSource);
    if (!zoneBytes) {
        Fail(p, QStringLiteral("Fatal error trying to read the zones from ") + p.PathOf(kZoneFile));
        return LoadResult::Fatal;
    }
    // The zone area: TIMEZONE.INF in file order.
    const QString zoneText = DecodeCp1252(QByteArrayView(zoneBytes->data(), zoneBytes->size()));
    const std::vector<QStringView> zoneLines = SplitLines(zoneText);
    if (zoneLines.size() > static_cast<size_t>(LineTable::kMaxZones)) {
        Fail(p, QStringLiteral("TIMEZONE.INF holds more than %1 zones, the program was terminated.")
                    .arg(LineTable::kMaxZones));
        return LoadResult::Fatal;
    }
    QStringView previousName;
    for (size_t i = 0; i < zoneLines.size(); ++i) {
        const QStringView line = zoneLines[i];
        if (const QString problem = CheckZoneLine(line); !problem.isEmpty()) {
            Fail(p, problem);
            Fail(p, QStringLiteral("There was an error in line %1").arg(i + 1) + QLatin1Char('\r') +
                        line.trimmed().toString() + QLatin1Char('\r') +
                        QStringLiteral(" program was terminated."));
            return LoadResult::Fatal;
        }
        const QStringView name = LineName(line).trimmed();
        if (i > 0 && Cp1252Compare(previousName, name) > 0) {
            sortMessage = QStringLiteral("There was a sorting error in the TIMEZONE.INF file, '") +
                          line.toString() + QStringLiteral("' should be before '") +
                          zoneLines[i - 1].toString() +
                          QStringLiteral("'. This could happen if the sorting order is different "
                                         "in your computer than the authors computer.");
            return LoadResult::SortingError;
        }
        previousName = name;
        table.zones.push_back(ParseZoneRules(line));
    }
    table.zoneCount = static_cast<int>(zoneLines.size());

    const std::optional<FileBytes> cityBytes = ReadStamped(p.PathOf(kCityFile), table.citySource);
    if (!cityBytes) {
        Fail(p,
             QStringLiteral("Fatal error trying to read the cities from ") + p.PathOf(kCityFile));
        return LoadResult::Fatal;
    }

    // What each zone gives its cities: the country part of its name ("Australia," of
    // "Australia, New South Wales"), and the end of their display names.
    std::vector<qsizetype> countryLength(zoneLines.size(), 0);
    std::vector<QString> displayEnd(zoneLines.size());
    for (size_t z = 0; z < zoneLines.size(); ++z) {
        const ZoneRules& rules = table.zones[z];
        displayEnd[z] = QLatin1String(" (GMT") + rules.offsetText + QLatin1Char(')');
        if (rules.marked)
            displayEnd[z] += QStringLiteral(" \u00AE");
        countryLength[z] = LineName(zoneLines[z]).indexOf(QLatin1Char(',')) + 1;
    }

    // The places of CITY.INF in file order: each "@ " header gives its zone's line, each line
    // below it a city. Header zones missing from TIMEZONE.INF are told in one box, not one box
    // each; places beyond the limit are counted, so the message can say how many lines to
    // remove. Run twice, to size the store and then to fill it; each line is decoded on its
    // own, so the file's text is never held whole.
    QString firstMissingZone;
    int missingZones = 0;
    QString decoded;
    auto forEachPlace = [&](auto&& place) {
        const FlagTable& flags = p.flagTable;
        const QByteArrayView bytes(cityBytes->data(), cityBytes->size());
        int zone = -1;
        int flagRow = 0;
        qsizetype places = 0;
        missingZones = 0;
        for (qsizetype at = 0; at < bytes.size();) {
            qsizetype end = bytes.indexOf('\n', at);
            const qsizetype next = end < 0 ? bytes.size() : end + 1;
            if (end < 0)
                end = bytes.size();
            if (end > at && bytes[end - 1] == '\r')
                --end;
            const QByteArrayView lineBytes = bytes.sliced(at, end - at);
            at = next;
            decoded.resize(lineBytes.size());
            DecodeCp1252Into(lineBytes, reinterpret_cast<char16_t*>(decoded.data()));
            const QStringView cityLine = decoded;
            bool isCity = false;
            if (cityLine.startsWith(QLatin1String("@ "))) {
                const QStringView zoneName = cityLine.mid(2);
                const int found = FindZoneLine(zoneLines, zoneName);
                if (found == 0) {
                    if (missingZones++ == 0)
                        firstMissingZone = zoneName.toString();
                    zone = -1;
                    continue;
                }
                zone = found - 1;
                flagRow = ZoneFlagRow(flags, zoneLines[static_cast<size_t>(zone)]);
            } else {
                // A line of blanks is as empty as an empty one: no place without a name.
                if (zone < 0 || cityLine.trimmed().isEmpty())
                    continue;
                isCity = true;
            }
            if (++places > LineTable::kMaxPlaces)
                continue;
            place(zone, isCity, cityLine, flagRow);
        }
        return places;
    };

    // The texts are laid out in one store, sized first so that it never moves: every zone
    // line followed by the end of its places' display names, then every city's name (the
    // zone's country part, a blank and the CITY.INF line, or the line alone).
    qsizetype storeSize = 0;
    for (size_t z = 0; z < zoneLines.size(); ++z)
        storeSize += zoneLines[z].size() + displayEnd[z].size();
    size_t placeCount = 0;
    const qsizetype places = forEachPlace([&](int zone, bool isCity, QStringView cityLine, int) {
        ++placeCount;
        if (!isCity)
            return;
        const size_t z = static_cast<size_t>(zone);
        storeSize += (countryLength[z] > 0 ? countryLength[z] + 1 : 0) + cityLine.size();
    });
    if (missingZones > 0) {
        QString message = QStringLiteral("The time zone '") + firstMissingZone +
                          QStringLiteral("' from CITY.INF was not found in TIMEZONE.INF. The "
                                         "time zone and it\u00B4s cities will be skipped.");
        if (missingZones > 1)
            message += QLatin1Char('\r') +
                       QStringLiteral("\u2026 and %1 more zones are missing from TIMEZONE.INF.")
                           .arg(missingZones - 1);
        Fail(p, message);
    }
    if (places > LineTable::kMaxPlaces) {
        Fail(p, QStringLiteral("CITY.INF gives %1 places, more than the %2 the program can hold. "
                               "Remove at least %3 city lines from %4. The program was "
                               "terminated.")
                    .arg(places)
                    .arg(LineTable::kMaxPlaces)
                    .arg(places - LineTable::kMaxPlaces)
                    .arg(p.PathOf(kCityFile)));
        return LoadResult::Fatal;
    }

    auto store = std::make_shared<TextStore>(static_cast<size_t>(storeSize));
    table.store = store;
    char16_t* at = store->data();
    auto put = [&at](QStringView text) {
        std::copy_n(text.utf16(), text.size(), at);
        at += text.size();
    };
    std::vector<QStringView> storedZoneLines(zoneLines.size());
    for (size_t z = 0; z < zoneLines.size(); ++z) {
        const char16_t* const begin = at;
        put(zoneLines[z]);
        storedZoneLines[z] = QStringView(begin, at);
        put(displayEnd[z]);
    }
    table.lines.reserve(placeCount);
    forEachPlace([&](int zone, bool isCity, QStringView cityLine, int flagRow) {
        const size_t z = static_cast<size_t>(zone);
        Line line;
        if (isCity) {
            const char16_t* const begin = at;
            if (countryLength[z] > 0) {
                put(LineName(zoneLines[z]).left(countryLength[z]));
                put(u" ");
            }
            put(cityLine);
            line.SetTexts(storedZoneLines[z], QStringView(begin, at), displayEnd[z].size());
        } else {
            const QStringView zoneLine = storedZoneLines[z];
            // A zone line's name may be empty; its display name still follows column 63.
            const qsizetype nameStart = std::min<qsizetype>(zoneLine.size(), columns::kName);
            line.SetTexts(zoneLine, zoneLine.sliced(nameStart), displayEnd[z].size());
        }
        line.isCity = isCity;
        line.zone = zone;
        line.flagRow = flagRow;
        table.lines.push_back(line);
    });

    // Sorted by name in the order of inserting each line after every line of equal name
    // already read: the order is found on small indices, then the lines are put in it.
    std::vector<quint32> order(table.lines.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<quint32>(i);
    std::stable_sort(order.begin(), order.end(), [&lines = table.lines](quint32 a, quint32 b) {
        return Cp1252Less(lines[a].Name(), lines[b].Name());
    });
    ApplyOrder(table.lines, order);
    return LoadResult::Ok;
}

} // namespace

bool LoadTables(Program& p) {
    p.resorted = false;
    // Start-up loads the tables before and after the flags: when the files are the ones the
    // table was made from, the table is kept and only linked to the flags anew.
    const bool unchanged = p.lineTable.CityCount() > 0 && p.lineTable.zoneSource.size >= 0 &&
                           p.lineTable.citySource.size >= 0 &&
                           p.lineTable.zoneSource == StampOf(p.PathOf(kZoneFile)) &&
                           p.lineTable.citySource == StampOf(p.PathOf(kCityFile));
    if (unchanged)
        RelinkZoneFlags(p.lineTable, p.flagTable);
    for (; !unchanged;) {
        LineTable table;
        QString sortMessage;
        const LoadResult result = LoadOnce(p, table, sortMessage);
        if (result == LoadResult::Fatal)
            return false;
        if (result == LoadResult::SortingError) {
            if (!HandleSortingError(p, sortMessage))
                return false;
            continue;
        }
        // Favorites hold line indices of the old table: find their places again by name.
        QStringList favoritePlaces;
        for (const FavoriteItem& f : p.settings.favoriteList)
            favoritePlaces.append(p.lineTable.NameOf(f.line));
        p.lineTable = std::move(table);
        for (size_t i = 0; i < p.settings.favoriteList.size(); ++i)
            p.settings.favoriteList[i].line =
                FindLineByName(p.lineTable, favoritePlaces[static_cast<qsizetype>(i)]);
        break;
    }
    ResolveEntries(p);
    LineTable& table = p.lineTable;
    for (int row = 1; row <= p.flagTable.FlagCount(); ++row) {
        const FlagRow& f = p.flagTable[row];
        if (f.region.isEmpty())
            continue;
        int index = FindLineByName(table, f.country + QStringLiteral(", ") + f.region);
        if (index == 0)
            index = FindLineByName(table, f.country);
        if (index)
            table[index].flagRow = row;
    }
    ApplyDstExceptions(p);
    return true;
}

void ResolveEntries(Program& p) {
    const LineTable& table = p.lineTable;
    for (Entry& e : p.entries) {
        // An entry whose place the new tables lack loses its line: the old index would now
        // point at some other place.
        e.line = FindLineByName(table, e.name);
        if (e.line)
            e.offset = table.Rules(e.line).offset;
    }
}

namespace {

bool IsFlagDataLine(const QString& line) {
    if (line.size() < 7 || line.contains(QLatin1Char('\'')))
        return false;
    const QChar c1 = line[0], c2 = line[1];
    return (c1 == QLatin1Char('1') || c1 == QLatin1Char('2')) &&
           (c2 == QLatin1Char(' ') || c2 == QLatin1Char('1') || c2 == QLatin1Char('2') ||
            c2 == QLatin1Char('3'));
}

// Reads a field from pos up to the first of the terminators (or the end); pos moves past it.
QString TakeField(const QString& line, qsizetype& pos, QLatin1String terminators) {
    qsizetype end = pos;
    while (end < line.size() && !terminators.contains(line[end]))
        ++end;
    QString field = line.mid(pos, end - pos);
    pos = end < line.size() ? end + 1 : end;
    return field;
}

FlagRow ParseFlagLine(const QString& line) {
    FlagRow row;
    row.code = line.mid(2, 3);
    const int files = line[0] == QLatin1Char('2') ? 2 : 1;
    const int fields = line[1] == QLatin1Char('2') ? 2 : line[1] == QLatin1Char('3') ? 3 : 1;
    qsizetype pos = 6;
    if (fields >= 2)
        row.country = TakeField(line, pos, QLatin1String(":,"));
    if (fields == 3)
        row.region = TakeField(line, pos, QLatin1String(":,")).trimmed();
    // Each picture name starts right where the field before it ended: a blank after the ":"
    // is an empty first name, as the file format has it.
    row.flagFile1 = TakeField(line, pos, QLatin1String(" ,"));
    if (files == 2)
        row.flagFile2 = TakeField(line, pos, QLatin1String(" ,"));
    return row;
}

} // namespace

bool LoadFlagTable(Program& p) {
    const QString path = p.PathOf(kFlagFile);
    p.resorted = false;
    for (;;) {
        const std::optional<QStringList> lines = ReadLines(path);
        if (!lines) {
            Fail(p, QStringLiteral("Fatal error trying to read the flags from ") + path);
            return false;
        }
        FlagTable table;
        QString previousKey;
        QString sortMessage;
        for (const QString& line : *lines) {
            if (!IsFlagDataLine(line))
                continue;
            if (table.rows.size() >= static_cast<size_t>(FlagTable::kMaxRows)) {
                Fail(p, QStringLiteral("FLAG.INF holds more than %1 flag rows, the program was "
                                       "terminated.")
                            .arg(FlagTable::kMaxRows));
                return false;
            }
            const qsizetype colon = line.indexOf(QLatin1Char(':'), 2);
            const QString key = colon >= 0 ? line.mid(2, colon - 2) : previousKey;
            if (Cp1252Less(key, previousKey)) {
                sortMessage =
                    QStringLiteral("There was a sorting error in the FLAG.INF file, '") + key +
                    QStringLiteral("' should be before '") + previousKey +
                    QStringLiteral("'. This could happen if the sorting order is "
                                   "different in your computer than the authors computer.");
                break;
            }
            table.rows.push_back(ParseFlagLine(line));
            previousKey = key;
        }
        if (!sortMessage.isEmpty()) {
            if (!HandleSortingError(p, sortMessage))
                return false;
            continue;
        }
        p.flagTable = std::move(table);
        return true;
    }
}

} // namespace zentavo
