/*
 * Reads one zone's UTC offsets from the compiled zone files in a folder and reduces them to an
 * OffsetHistory: the offset in force at the start, then each change of offset after it.
 */
#include "refresh/transition_source.h"

#include "history/iana_zone.h"

#include <QDateTime>
#include <QFile>

namespace zentavo {

SystemTransitionSource::SystemTransitionSource(QString zoneinfoFolder)
    : folder_(std::move(zoneinfoFolder)) {}

QString SystemTransitionSource::Version() const {
    return TzdataVersion(folder_ + QStringLiteral("/tzdata.zi"));
}

std::optional<OffsetHistory> SystemTransitionSource::History(const QString& zone, Seconds from,
                                                             Seconds to) const {
    const IanaZone tz(zone.toUtf8(), folder_);
    if (!tz.IsValid())
        return std::nullopt;
    const QDateTime start = QDateTime::fromSecsSinceEpoch(from, Qt::UTC);
    OffsetHistory history;
    history.firstOffset = tz.OffsetAt(start).offsetFromUtc;
    int offset = history.firstOffset;
    const QTimeZone::OffsetDataList list =
        tz.Transitions(start.addSecs(1), QDateTime::fromSecsSinceEpoch(to, Qt::UTC));
    for (const QTimeZone::OffsetData& d : list) {
        const Seconds at = d.atUtc.toSecsSinceEpoch();
        // Transitions that only rename the zone or flip its daylight-saving flag keep the offset
        // and are dropped, so each recorded change moves to a new offset within (from, to].
        if (at <= from || at > to || d.offsetFromUtc == offset)
            continue;
        history.changes.push_back({at, offset, d.offsetFromUtc});
        offset = d.offsetFromUtc;
    }
    return history;
}

} // namespace zentavo
