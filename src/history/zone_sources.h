// zone-sources.tsv, shipped beside the tables: which IANA zones each line of TIMEZONE.INF
// was made from, the zone database version and the period the rules were fitted to.
//
//   # tzdata 2026f
//   # covers 2026-12-13 2027-12-13
//   United Kingdom<TAB>Europe/London
//   Australia, New South Wales<TAB>Australia/Sydney,Australia/Melbourne,...
#pragma once

#include "history/iana_zone.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

namespace zentavo {

inline const QString kZoneSourcesFile = QStringLiteral("zone-sources.tsv");

struct ZoneSource {
    QString line;      // the line's name, as in TIMEZONE.INF
    QStringList zones; // the first one decides the rules
};

struct ZoneSources {
    QString version; // empty when the file does not say
    std::optional<std::chrono::year_month_day> coverFrom, coverTo;
    std::vector<ZoneSource> rows;

    const ZoneSource* Find(const QString& lineName) const;
    // The line made from the zone (any of its zones); empty when none is.
    QString LineOfZone(const QString& zone) const;
};

// The two days of a "# covers FROM TO" line; none for any other line or a day that is none.
std::optional<std::pair<std::chrono::year_month_day, std::chrono::year_month_day>>
ParseCoversLine(QStringView line);

// The zone a link of the database names ("Europe/Belfast" -> "Europe/London"), followed to
// the end of a chain, from the "L" lines of tzdata.zi; the zone itself when it is no link.
QString ResolveZoneLink(const QString& zone,
                        const QString& tzdataZi = ZoneInfoFolder() + QStringLiteral("/tzdata.zi"));

// Reads the lines of the file; comment lines other than the two above are skipped.
ZoneSources ParseZoneSources(const QStringList& lines);
// The same from a file; no value when it cannot be read.
std::optional<ZoneSources> ReadZoneSources(const QString& path);

} // namespace zentavo
