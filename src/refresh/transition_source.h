// Where a refresh reads the zones' real offsets: the computer's own time-zone database, or
// whatever a test puts in its place.
#pragma once

#include "history/iana_zone.h"
#include "refresh/zone_fit.h"

#include <QString>
#include <optional>

namespace zentavo {

class TransitionSource {
public:
    virtual ~TransitionSource() = default;
    // The database's version ("2026f"); empty when there is no database to read.
    virtual QString Version() const = 0;
    // The zone's offset at from, then every change of its UTC offset after from up to and
    // including to (a change of name or of the daylight-saving flag alone is none). No value
    // when the database lacks the zone.
    virtual std::optional<OffsetHistory> History(const QString& zone, Seconds from,
                                                 Seconds to) const = 0;
};

// The system's database (or the copy TZDIR names): the compiled zone files, and the version
// from tzdata.zi in the same folder.
class SystemTransitionSource : public TransitionSource {
public:
    explicit SystemTransitionSource(QString zoneinfoFolder = ZoneInfoFolder());
    QString Version() const override;
    std::optional<OffsetHistory> History(const QString& zone, Seconds from,
                                         Seconds to) const override;

private:
    QString folder_;
};

} // namespace zentavo
