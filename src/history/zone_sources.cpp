/*
 * Turns the zone-sources listing into rows that map a table line's name to its IANA zones. It also
 * keeps the database version and the covered days from the file's "#" lines. ReadZoneSources reads
 * the file's lines and passes them to ParseZoneSources. Find and LineOfZone then scan the rows in
 * file order and return the first match. ResolveZoneLink follows the database's link lines in a
 * given tzdata.zi.
 */
#include "history/zone_sources.h"

#include "core/clock_text.h"
#include "core/text_file.h"

#include <QFile>
#include <QHash>

namespace zentavo {

std::optional<std::pair<std::chrono::year_month_day, std::chrono::year_month_day>>
ParseCoversLine(QStringView line) {
    if (!line.startsWith(QLatin1Char('#')))
        return std::nullopt;
    // Empty parts are skipped, so "#covers" and "# covers" both give the three words covers, FROM
    // and TO. A fourth word, or any other first word, gives none.
    const QList<QStringView> words = line.mid(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 3 || words[0] != QLatin1String("covers"))
        return std::nullopt;
    const auto from = ParseIsoDate(words[1].trimmed());
    const auto to = ParseIsoDate(words[2].trimmed());
    // If either day is not a date ParseIsoDate accepts, the whole line gives none.
    if (!from || !to)
        return std::nullopt;
    return std::pair(*from, *to);
}

const ZoneSource* ZoneSources::Find(const QString& lineName) const {
    for (const ZoneSource& row : rows)
        if (row.line == lineName)
            return &row;
    return nullptr;
}

QString ZoneSources::LineOfZone(const QString& zone) const {
    for (const ZoneSource& row : rows)
        if (row.zones.contains(zone))
            return row.line;
    return {};
}

ZoneSources ParseZoneSources(const QStringList& lines) {
    ZoneSources sources;
    for (const QString& line : lines) {
        // A "#" line sets the version or the covered days, and any other comment is skipped. When
        // the file repeats either line, the later one wins.
        if (line.startsWith(QLatin1Char('#'))) {
            const QStringList words = line.mid(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() == 2 && words[0] == QLatin1String("tzdata")) {
                sources.version = words[1].trimmed();
            } else if (const auto covers = ParseCoversLine(QStringView(line).trimmed())) {
                sources.coverFrom = covers->first;
                sources.coverTo = covers->second;
            }
            continue;
        }
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // A line with no TAB, or one that starts with a TAB and so has no name, is skipped rather
        // than failing the file.
        if (tab <= 0)
            continue;
        ZoneSource row{line.left(tab).trimmed(),
                       line.mid(tab + 1).trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts)};
        for (QString& z : row.zones)
            z = z.trimmed();
        // Empty items between commas are dropped, so a row with no zone left is not kept.
        if (!row.zones.isEmpty())
            sources.rows.push_back(std::move(row));
    }
    return sources;
}

QString ResolveZoneLink(const QString& zone, const QString& tzdataZi) {
    QFile file(tzdataZi);
    if (!file.open(QIODevice::ReadOnly))
        return zone;
    // The map is built anew from the file on each call. It holds only the "L TARGET LINK" lines,
    // keyed by the link's name.
    QHash<QString, QString> links;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (!line.startsWith("L "))
            continue;
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() == 3)
            links.insert(QString::fromUtf8(words[2]), QString::fromUtf8(words[1]));
    }
    QString target = zone;
    // Following stops after 16 hops, so a chain of links that loops ends at whatever name it had
    // reached. An unreadable file returns the zone unchanged.
    for (int hops = 0; hops < 16 && links.contains(target); ++hops)
        target = links.value(target);
    return target;
}

std::optional<ZoneSources> ReadZoneSources(const QString& path) {
    const std::optional<QStringList> lines = ReadLines(path);
    if (!lines)
        return std::nullopt;
    return ParseZoneSources(*lines);
}

} // namespace zentavo
