#include "favorites/favorite_list.h"

#include "core/numbers.h"
#include "core/tables.h"
#include "core/text_file.h"

#include <QFileInfo>
#include <cmath>

namespace zentavo {

namespace {

const QLatin1String kNameKey("Favorite");
const QLatin1String kCityKey("FavoriteCity");
constexpr int kDigits = 3;

// The index of a favorite line: three characters read as a whole number from 1 to 300.
int FavoriteIndex(QStringView digits) {
    const std::optional<double> v = ParseDecimal(digits);
    if (!v || *v < 1 || *v > Settings::kMaxFavorites || *v != std::floor(*v))
        return 0;
    return static_cast<int>(*v);
}

FavoriteItem& Slot(FavoriteList& list, int index) {
    if (static_cast<int>(list.size()) < index)
        list.resize(static_cast<size_t>(index));
    return list[static_cast<size_t>(index - 1)];
}

} // namespace

bool TakeFavoriteLine(const QString& line, const LineTable& table, FavoriteList& list) {
    // "FavoriteCity" is tried first: its 12th character is "y", never the "=" of a name line.
    const qsizetype cityEq = kCityKey.size() + kDigits;
    if (line.startsWith(kCityKey) && line.size() > cityEq && line[cityEq] == QLatin1Char('=')) {
        if (const int i = FavoriteIndex(QStringView(line).mid(kCityKey.size(), kDigits)))
            Slot(list, i).line = FindLineByName(table, QStringView(line).mid(cityEq + 1));
        return true;
    }
    const qsizetype nameEq = kNameKey.size() + kDigits;
    if (line.startsWith(kNameKey) && line.size() > nameEq && line[nameEq] == QLatin1Char('=')) {
        if (const int i = FavoriteIndex(QStringView(line).mid(kNameKey.size(), kDigits))) {
            // The editor refuses control characters; one read from a file (a tab, a NUL)
            // would break the list's columns and the file's lines, so it becomes a blank.
            QString name = line.mid(nameEq + 1);
            for (QChar& c : name)
                if (c.category() == QChar::Other_Control)
                    c = QLatin1Char(' ');
            Slot(list, i).name = std::move(name);
        }
        return true;
    }
    return false;
}

FavoriteList FavoritesFromLines(const QStringList& lines, const LineTable& table) {
    FavoriteList list;
    for (const QString& line : lines)
        TakeFavoriteLine(line, table, list);
    return list;
}

QString FavoritePlaceName(const LineTable& table, int line) {
    return table.NameOf(line);
}

QStringList FavoriteLines(const FavoriteList& list, const LineTable& table) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(list.size()) * 2);
    for (size_t i = 0; i < list.size(); ++i) {
        const QString number = QStringLiteral("%1").arg(i + 1, kDigits, 10, QLatin1Char('0'));
        out.append(kNameKey + number + QLatin1Char('=') + list[i].name);
        out.append(kCityKey + number + QLatin1Char('=') + FavoritePlaceName(table, list[i].line));
    }
    return out;
}

std::optional<FavoriteList> ReadFavoriteFile(const QString& path, const LineTable& table) {
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const std::optional<QStringList> lines = ReadLines(path);
    if (!lines)
        return std::nullopt;
    return FavoritesFromLines(*lines, table);
}

bool WriteFavoriteFile(const QString& path, const FavoriteList& list, const LineTable& table,
                       QString* reason) {
    // The whole-file write replaces the file by renaming a new one over it, which a
    // read-only mark on the old file would not stop.
    const QFileInfo target(path);
    if (target.exists() &&
        (!target.isWritable() || !(target.permissions() & QFileDevice::WriteOwner))) {
        if (reason)
            *reason = WriteFailureReason(path);
        return false;
    }
    return WriteLines(path, FavoriteLines(list, table), nullptr, reason);
}

bool FavoriteNameStorable(const QString& name) {
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    // The encoder may substitute what the code page lacks without reporting it: compare the
    // round trip instead.
    return DecodeCp1252(EncodeCp1252(name)) == name;
}

int InsertFavorite(FavoriteList& list, int selected, FavoriteItem item) {
    const int count = static_cast<int>(list.size());
    const int at = selected >= 0 && selected < count ? selected + 1 : count;
    list.insert(list.begin() + at, std::move(item));
    return at;
}

int RemoveFavorite(FavoriteList& list, int position) {
    const int count = static_cast<int>(list.size());
    if (position < 0 || position >= count)
        return -1;
    list.erase(list.begin() + position);
    return std::min(position, count - 2);
}

bool MoveFavorite(FavoriteList& list, int position, int step) {
    const int other = position + step;
    const int count = static_cast<int>(list.size());
    if (position < 0 || position >= count || other < 0 || other >= count)
        return false;
    std::swap(list[static_cast<size_t>(position)], list[static_cast<size_t>(other)]);
    return true;
}

std::vector<int> ReportableFavorites(const FavoriteList& list, const LineTable& table) {
    std::vector<int> positions;
    for (size_t i = 0; i < list.size(); ++i)
        if (table.Valid(list[i].line))
            positions.push_back(static_cast<int>(i));
    return positions;
}

} // namespace zentavo
