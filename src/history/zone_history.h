// Times outside the period the tables were made for. The tables hold one rule per place,
// right for their covered period (the "# covers FROM TO" line of zone-sources.tsv); in
// other years many places had or will have other rules. Outside that period a time is
// compared with the place's own IANA zone from the system's database: the city's own zone
// where city-sources.tsv names it, else the first zone of its line in zone-sources.tsv.
//
// Example: New York on 1 April 2005 at 17:00 GMT. The tables' rule (second Sunday of March)
// gives 13:00 daylight time; America/New_York, whose rule then began on the first Sunday of
// April, gives 12:00. The note says so; with UseZoneHistory the time is 12:00.
#pragma once

#include "core/civil_time.h"
#include "core/local_time.h"
#include "history/iana_zone.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zentavo {

class LineTable;
struct Line;

// The GMT period the tables' rules were made for: from 00:00 GMT of the first day up to,
// not including, 00:00 GMT of the last.
struct CoveredPeriod {
    GmtTime from{}, to{};
    bool Contains(GmtTime t) const { return from <= t && t < to; }
};

// The period of the "# covers FROM TO" line of zone-sources.tsv in the folder; none when the
// file or the line is missing or unreadable.
std::optional<CoveredPeriod> TablesCoveredPeriod(const QString& folder);

class ZoneHistory {
public:
    // Reads zone-sources.tsv and city-sources.tsv of the folder. Without the period nothing
    // counts as outside it; without a zone a place is never compared. A zone's file comes from
    // the newer of two databases (the version line of each one's tzdata.zi): the one shipped
    // with the tables in the folder's zoneinfo, and the system's; the other stands in where
    // the newer lacks the file. So a computer whose database is older than the tables' moves
    // on from the tables' rules without a jump at the period's edges.
    explicit ZoneHistory(const QString& folder, const QString& systemZones = ZoneInfoFolder());

    const QString& Folder() const { return folder_; }
    const std::optional<CoveredPeriod>& Period() const { return period_; }
    bool Outside(GmtTime t) const { return period_ && !period_->Contains(t); }

    // The IANA zone of a table line; empty when the data name none.
    QByteArray ZoneIdOf(const LineTable& table, int line) const;
    // Whether the data name a zone for the line that the database lacks.
    bool ZoneMissing(const LineTable& table, int line) const;

    struct Offsets {
        int total = 0;    // seconds east of GMT
        int standard = 0; // of which standard time; the rest is daylight saving
    };
    // The offsets of the place's zone at an instant; none when the place has no zone or the
    // system's database lacks it.
    std::optional<Offsets> OffsetsAt(const LineTable& table, int line, GmtTime t) const;
    // The instants of a GMT year at which the place's zone changed its offset.
    std::vector<GmtTime> ChangesIn(const LineTable& table, int line, int year) const;

    // One change of the zone's clock: the offsets before and after the instant.
    struct Step {
        GmtTime at{};
        Offsets before, after;
    };
    // The changes of the place's zone in [from, to) that move its clock (a new name or a new
    // standard/daylight split alone is none); none when the place has no zone.
    std::optional<std::vector<Step>> StepsIn(const LineTable& table, int line, GmtTime from,
                                             GmtTime to) const;

private:
    struct Year {
        Offsets first;                                    // just before 1 January 00:00 GMT
        std::vector<std::pair<GmtTime, Offsets>> changes; // within the year, in order
    };
    struct Zone {
        IanaZone tz;
        std::unordered_map<int, Year> years; // filled as years are asked for
    };
    int ZoneIndexOf(const LineTable& table, int line) const;
    QByteArray NamedZoneOf(const LineTable& table, int line) const;
    int ZoneIndexOfId(const QByteArray& id) const;
    const Year& YearOf(Zone& zone, int year) const;

    QString folder_;
    std::optional<CoveredPeriod> period_;
    QString zoneFolders_[2]; // where a zone's file is looked for, the newer database first
    QHash<QString, QByteArray> lineZones_; // zone line name -> its first zone
    QHash<QString, QByteArray> cityZones_; // city place name -> its own zone
    // Caches: the zones opened, and each table line's zone (-1 none, -2 not looked up),
    // made again when the table is loaded anew.
    mutable std::vector<Zone> zones_;
    mutable QHash<QByteArray, int> zoneIndex_;
    mutable std::vector<int> lineZone_;
    mutable const Line* cachedLines_ = nullptr;
    mutable size_t cachedCount_ = 0;
};

// Where a time outside the covered period comes from.
enum class OutsideSource {
    Setting, // the IANA zone with UseZoneHistory, else the rule
    Zone,    // the IANA zone whenever the system has it: what the clocks will really do
};

// The program's zone history, read at first use and again when the program folder changed.
ZoneHistory& ZoneHistoryOf(Program& program);

// The conversion's place and instant: its local time by the tables and by its IANA zone.
struct HistoryDifference {
    LocalTime tables{};
    LocalTime zone{};
};

// When the conversion's instant lies outside the covered period and the place's IANA zone
// showed another time there, both times; none inside the period, when they agree, or when
// the time already came from the IANA zone (UseZoneHistory).
std::optional<HistoryDifference> CompareWithZoneHistory(Program& program, const LineTime& t);

// "On 1 April 2005 the clocks in United States, New York showed 12:00, not 13:00: the rules
// were different then." For a time still to come: "On 15 January 2028 the clocks in Cuba will
// show 09:00, not 10:00: the rules will be different then."
QString ZoneHistoryNote(const QString& place, const HistoryDifference& difference,
                        bool future = false);

// "This computer's zone database has no zone for Cuba: times outside the period the tables
// cover follow the tables' rules." what names what follows them: "times", "changes".
QString NoZoneNote(const QString& places, const QString& what);

// The note for a conversion, or an empty text: the difference, or, outside the covered period,
// that the place's zone is missing and the rules stood in.
QString ZoneHistoryNoteFor(Program& program, const LineTime& t);

// The note for a place at a GMT instant, added to notes unless it is empty or already there.
void AddZoneHistoryNote(Program& program, int line, GmtTime gmt, QStringList& notes);

// ComputeLineTime; with UseZoneHistory (or always, for OutsideSource::Zone), a time outside
// the covered period then comes from the place's IANA zone instead of its rules (offset,
// daylight saving, local or GMT). For a wall-clock time that the zone skips, the offset before
// the gap counts; for one it shows twice, repeatedHourIsDst chooses the earlier reading.
// Inside the period it costs no more than ComputeLineTime and allocates nothing.
void ComputePlaceTime(Program& program, LineTime& t, OutsideSource source = OutsideSource::Setting);

// The wall-clock time of the line's place at the GMT instant, by ComputePlaceTime.
LocalTime PlaceClockAt(Program& program, int line, GmtTime at,
                       OutsideSource source = OutsideSource::Setting);

// The present GMT, from the computer's UTC clock, whatever its own zone. Entry 1 is worked out
// at that instant through ComputePlaceTime like every other row: it keeps its time, daylight
// saving and this year's start and end, and entry 2 keeps the GMT. With no usable place in
// entry 1 it counts as offset 0 without daylight saving. The conversion of entry 1 goes to own
// when given.
//
// Example: a computer set to UTC at 12:00 with entry 1 Mexico City (-6) shows 06:00 in entry 1
// and 12:00 GMT; the computer's own zone does not enter.
GmtTime ComputeOwnPlaceNow(Program& program, LineTime* own = nullptr);

// Entry's place at the GMT instant through ComputePlaceTime, kept in the entry (time, daylight
// saving, this year's start and end); entry 1 must come first, as the others' difference from
// it counts. The entry must have a usable line.
void ComputeEntryAt(Program& program, int entry, GmtTime gmt, LineTime& t);

} // namespace zentavo
