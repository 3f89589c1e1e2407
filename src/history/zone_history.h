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
    // counts as outside it; without a zone a place is never compared.
    explicit ZoneHistory(const QString& folder);

    const QString& Folder() const { return folder_; }
    const std::optional<CoveredPeriod>& Period() const { return period_; }
    bool Outside(GmtTime t) const { return period_ && !period_->Contains(t); }

    // The IANA zone of a table line; empty when the data name none.
    QByteArray ZoneIdOf(const LineTable& table, int line) const;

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
    int ZoneIndexOfId(const QByteArray& id) const;
    const Year& YearOf(Zone& zone, int year) const;

    QString folder_;
    std::optional<CoveredPeriod> period_;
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
// were different then."
QString ZoneHistoryNote(const QString& place, const HistoryDifference& difference);

// The note for a conversion, or an empty text.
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
LocalTime PlaceClockAt(Program& program, int line, GmtTime at);

} // namespace zentavo
