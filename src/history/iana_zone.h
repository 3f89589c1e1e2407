// One zone of the IANA database, read from its compiled file (TZif, RFC 8536) in the zone
// folder: TZDIR when set, as the C library takes it, else /usr/share/zoneinfo. QTimeZone reads
// only the fixed system folder, so every look-up of an IANA zone by name comes here; a test
// points TZDIR at a copy of the database the tables were made from.
//
// Example: America/New_York in 2007 changes at 2007-03-11 07:00 GMT from -18000 (standard
// -18000) to -14400 (standard -18000, one hour of daylight saving), and back at 2007-11-04
// 06:00 GMT. Past the file's last change the zone's closing rule ("EST5EDT,M3.2.0,M11.1.0")
// gives the changes; Qt evaluates it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>
#include <vector>

namespace zentavo {

// The folder of compiled zone files: TZDIR when set and not empty, else /usr/share/zoneinfo.
QString ZoneInfoFolder();

// The folder of the program folder that holds the compiled zone files of the tzdata the
// tables were made from, with its tzdata.zi.
inline constexpr QLatin1String kShippedZones{"zoneinfo"};

// The version named by the first line of a tzdata.zi ("# version 2026f"); empty otherwise.
QString TzdataVersion(const QString& tzdataZiPath);

// The order of two tzdata versions ("2025b" < "2026f" < "2026za"): negative, 0 or positive.
// An empty version (unknown) is equal to any.
int CompareTzdataVersions(const QString& a, const QString& b);

class IanaZone {
public:
    IanaZone() = default;
    // The zone's file in the folder; invalid when the name or the file is not a zone.
    explicit IanaZone(const QByteArray& id, const QString& folder = ZoneInfoFolder());

    bool IsValid() const { return valid_; }
    const QByteArray& Id() const { return id_; }
    // The offsets in force at an instant (atUtc is the instant itself).
    QTimeZone::OffsetData OffsetAt(const QDateTime& at) const;
    // The changes at instants from..to, both included, in order.
    QTimeZone::OffsetDataList Transitions(const QDateTime& from, const QDateTime& to) const;

private:
    struct Type {
        int total = 0;
        int standard = 0;
    };
    QTimeZone::OffsetData Data(qint64 at, const Type& type) const;
    QTimeZone::OffsetData TailData(QTimeZone::OffsetData d) const;

    QByteArray id_;
    bool valid_ = false;
    std::vector<qint64> times_;       // the instants of the file's changes, ascending
    std::vector<Type> after_;         // in force from each instant on
    Type before_;                     // before the first change
    QTimeZone tail_;                  // the closing rule, after the last change; invalid when none
    std::optional<int> tailStandard_; // the closing rule's lower clock, when its saving is negative
};

} // namespace zentavo
