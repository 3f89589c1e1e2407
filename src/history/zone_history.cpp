/*
 * Reads the place-to-zone tables and the covered period from the program folder, and answers a
 * place's clock outside that period from IANA zone files. ZoneHistory caches in layers: each
 * line's zone index (reset when the line table changes), each zone by id in zones_, and each
 * zone's year of offsets and changes, which StepsIn, OffsetsAt and ChangesIn read.
 * ComputePlaceTime runs the rule engine first and overwrites its answer with the zone's offsets
 * only for instants Outside reports. The note functions compare both answers when the setting
 * leaves the rule in charge.
 */
#include "history/zone_history.h"

#include "core/clock_text.h"
#include "core/line_table.h"
#include "core/program.h"
#include "core/text_file.h"
#include "core/time_format.h"
#include "history/rule_time.h"
#include "history/zone_sources.h"

#include <QDateTime>
#include <algorithm>

namespace zentavo {

using namespace std::chrono;

namespace {

// Markers in lineZone_: kNotLookedUp for a line not yet resolved, kNoZone for one without a usable
// zone; real indexes are 0 or more.
constexpr int kNotLookedUp = -2;
constexpr int kNoZone = -1;

QDateTime Utc(GmtTime t) {
    return QDateTime::fromSecsSinceEpoch(t.time_since_epoch().count(), Qt::UTC);
}

// The first zone of each line (or city) the file names; none when it cannot be read.
QHash<QString, QByteArray> FirstZones(const std::optional<ZoneSources>& sources) {
    // A repeated name keeps the later row, since QHash::insert replaces.
    QHash<QString, QByteArray> zones;
    if (sources)
        for (const ZoneSource& row : sources->rows)
            zones.insert(row.line, row.zones.first().toLatin1());
    return zones;
}

std::optional<CoveredPeriod> PeriodOf(const std::optional<ZoneSources>& sources) {
    // Both cover dates must be given, with the start strictly before the end; each becomes
    // midnight GMT of its day.
    if (!sources || !sources->coverFrom || !sources->coverTo ||
        !(sys_days{*sources->coverFrom} < sys_days{*sources->coverTo}))
        return std::nullopt;
    return CoveredPeriod{GmtTime{sys_days{*sources->coverFrom}},
                         GmtTime{sys_days{*sources->coverTo}}};
}

QString DateText(LocalTime t) {
    return LongDateText(DateOf(t));
}

QString ClockText(LocalTime t, bool withSeconds) {
    return withSeconds ? HourMinuteSecondText(t) : HourMinuteText(t);
}

} // namespace

std::optional<CoveredPeriod> TablesCoveredPeriod(const QString& folder) {
    return PeriodOf(ReadZoneSources(folder + QLatin1Char('/') + kZoneSourcesFile));
}

ZoneHistory::ZoneHistory(const QString& folder, const QString& systemZones) : folder_(folder) {
    const std::optional<ZoneSources> lines =
        ReadZoneSources(folder + QLatin1Char('/') + kZoneSourcesFile);
    period_ = PeriodOf(lines);
    lineZones_ = FirstZones(lines);
    // The cities' file has the same form: a city's name, a tab and its zone.
    cityZones_ = FirstZones(ReadZoneSources(folder + QStringLiteral("/city-sources.tsv")));
    const QString shipped = folder + QStringLiteral("/") + kShippedZones;
    const QString zi = QStringLiteral("/tzdata.zi");
    // The system folder leads only when its tzdata is strictly newer, e.g. 2026f over a shipped
    // 2025b. Equal or unknown versions keep the shipped zones first. The second folder is still
    // tried for ids the first lacks.
    const bool systemNewer =
        CompareTzdataVersions(TzdataVersion(systemZones + zi), TzdataVersion(shipped + zi)) > 0;
    zoneFolders_[0] = systemNewer ? systemZones : shipped;
    zoneFolders_[1] = systemNewer ? shipped : systemZones;
}

QByteArray ZoneHistory::ZoneIdOf(const LineTable& table, int line) const {
    const int index = ZoneIndexOf(table, line);
    return index >= 0 ? zones_[static_cast<size_t>(index)].tz.Id() : QByteArray();
}

int ZoneHistory::ZoneIndexOfId(const QByteArray& id) const {
    if (id.isEmpty())
        return kNoZone;
    // Failures are cached as kNoZone too, so each id's files are searched at most once.
    if (const auto found = zoneIndex_.constFind(id); found != zoneIndex_.constEnd())
        return found.value();
    int index = kNoZone;
    IanaZone tz(id, zoneFolders_[0]);
    if (!tz.IsValid())
        tz = IanaZone(id, zoneFolders_[1]);
    if (tz.IsValid()) {
        // An index is a position in zones_, stored in zoneIndex_ and lineZone_.
        index = static_cast<int>(zones_.size());
        zones_.push_back(Zone{std::move(tz), {}});
    }
    zoneIndex_.insert(id, index);
    return index;
}

QByteArray ZoneHistory::NamedZoneOf(const LineTable& table, int line) const {
    const Line& l = table[line];
    // A city's own entry in the cities' file wins over its zone line's.
    QByteArray id = l.isCity ? cityZones_.value(l.Name().toString()) : QByteArray();
    if (!id.isEmpty())
        return id;
    // The zone line of the place: the line without a city that shares its rules.
    QString zoneName;
    if (!l.isCity) {
        zoneName = l.Name().toString();
    } else {
        // The first non-city line in table order with the same rules index names the zone.
        for (const Line& other : table.lines)
            if (!other.isCity && other.zone == l.zone) {
                zoneName = other.Name().toString();
                break;
            }
    }
    return lineZones_.value(zoneName);
}

int ZoneHistory::ZoneIndexOf(const LineTable& table, int line) const {
    if (!table.Valid(line))
        return kNoZone;
    // The cache is tied to the lines vector's storage and size. A replaced or resized table resets
    // every slot to kNotLookedUp.
    if (cachedLines_ != table.lines.data() || cachedCount_ != table.lines.size()) {
        lineZone_.assign(table.lines.size(), kNotLookedUp);
        cachedLines_ = table.lines.data();
        cachedCount_ = table.lines.size();
    }
    // Lines are numbered from 1, so line n uses slot n - 1.
    int& cached = lineZone_[static_cast<size_t>(line - 1)];
    if (cached == kNotLookedUp)
        cached = ZoneIndexOfId(NamedZoneOf(table, line));
    return cached;
}

bool ZoneHistory::ZoneMissing(const LineTable& table, int line) const {
    // Missing means a zone is named for the place but neither folder has a valid file. A place
    // with no named zone is not missing; it follows the rule.
    return table.Valid(line) && ZoneIndexOf(table, line) == kNoZone &&
           !NamedZoneOf(table, line).isEmpty();
}

const ZoneHistory::Year& ZoneHistory::YearOf(Zone& zone, int y) const {
    if (const auto found = zone.years.find(y); found != zone.years.end())
        return found->second;
    const GmtTime start{sys_days{year{y} / January / 1}};
    const GmtTime end{sys_days{year{y + 1} / January / 1}};
    Year data;
    // A change at the first second of the year belongs to it: the year starts from the offsets
    // of the second before.
    const QTimeZone::OffsetData first = zone.tz.OffsetAt(Utc(start - seconds{1}));
    data.first = {first.offsetFromUtc, first.standardTimeOffset};
    for (const QTimeZone::OffsetData& d :
         zone.tz.Transitions(Utc(start - seconds{1}), Utc(end - seconds{1}))) {
        const GmtTime at{seconds{d.atUtc.toSecsSinceEpoch()}};
        if (at >= start && at < end)
            data.changes.emplace_back(at, Offsets{d.offsetFromUtc, d.standardTimeOffset});
    }
    // Each zone's year is computed once and kept in zone.years.
    return zone.years.emplace(y, std::move(data)).first->second;
}

std::optional<std::vector<ZoneHistory::Step>> ZoneHistory::StepsIn(const LineTable& table, int line,
                                                                   GmtTime from, GmtTime to) const {
    const int index = ZoneIndexOf(table, line);
    if (index < 0)
        return std::nullopt;
    std::vector<Step> steps;
    // nullopt means no zone, while an empty range gives an empty list; PlaceChangesIn relies on
    // the difference.
    if (!(from < to))
        return steps;
    Zone& zone = zones_[static_cast<size_t>(index)];
    const int firstYear = static_cast<int>(DateOf(from).year());
    // to is excluded, so a range ending at 1 January 00:00 does not load the next year.
    const int lastYear = static_cast<int>(DateOf(to - seconds{1}).year());
    for (int y = firstYear; y <= lastYear; ++y) {
        const Year& data = YearOf(zone, y);
        Offsets before = data.first;
        for (const auto& [at, after] : data.changes) {
            // Only steps that move the total offset are reported, but before still advances past
            // the others, so each step carries the clock in force just before it.
            if (at >= from && at < to && after.total != before.total)
                steps.push_back({at, before, after});
            before = after;
        }
    }
    return steps;
}

std::optional<ZoneHistory::Offsets> ZoneHistory::OffsetsAt(const LineTable& table, int line,
                                                           GmtTime t) const {
    const int index = ZoneIndexOf(table, line);
    if (index < 0)
        return std::nullopt;
    const Year& y = YearOf(zones_[static_cast<size_t>(index)], static_cast<int>(DateOf(t).year()));
    // upper_bound finds the first change strictly after t, so a change at t is already in force:
    // at 2007-03-11 07:00 GMT, New York reads -14400.
    const auto after = std::upper_bound(y.changes.begin(), y.changes.end(), t,
                                        [](GmtTime v, const auto& c) { return v < c.first; });
    return after == y.changes.begin() ? y.first : std::prev(after)->second;
}

std::vector<GmtTime> ZoneHistory::ChangesIn(const LineTable& table, int line, int year) const {
    std::vector<GmtTime> changes;
    const int index = ZoneIndexOf(table, line);
    if (index < 0)
        return changes;
    // Unlike StepsIn, this also lists changes that leave the total offset unchanged.
    for (const auto& c : YearOf(zones_[static_cast<size_t>(index)], year).changes)
        changes.push_back(c.first);
    return changes;
}

ZoneHistory& ZoneHistoryOf(Program& program) {
    // The history is built on first use and rebuilt when the program folder changes, since the
    // tables and shipped zones are read from it.
    if (!program.zoneHistory || program.zoneHistory->Folder() != program.folder)
        program.zoneHistory = std::make_shared<ZoneHistory>(program.folder);
    return *program.zoneHistory;
}

std::optional<HistoryDifference> CompareWithZoneHistory(Program& program, const LineTime& t) {
    // With the setting on, times outside the period already follow the zone, so there is nothing
    // to compare.
    if (program.settings.useZoneHistory)
        return std::nullopt;
    const ZoneHistory& history = ZoneHistoryOf(program);
    if (!history.Outside(t.gmt))
        return std::nullopt;
    const std::optional<ZoneHistory::Offsets> o =
        history.OffsetsAt(program.lineTable, t.line, t.gmt);
    if (!o)
        return std::nullopt;
    // The zone's wall clock is GMT plus its total offset; an equal reading means no difference.
    const LocalTime zone = LocalTime{t.gmt.time_since_epoch()} + seconds{o->total};
    if (zone == t.local)
        return std::nullopt;
    return HistoryDifference{t.local, zone};
}

QString ZoneHistoryNote(const QString& place, const HistoryDifference& d, bool future) {
    // Seconds only where the minutes of one day alone do not tell the times apart.
    const bool seconds = DateOf(d.tables) == DateOf(d.zone) &&
                         ClockText(d.zone, false) == ClockText(d.tables, false);
    QString tables = ClockText(d.tables, seconds);
    // Example: tables 23:30, zone 00:30 the next day; the dates differ, so the tables' time gets
    // its own date and seconds stay off.
    if (DateOf(d.tables) != DateOf(d.zone))
        tables += QStringLiteral(" on ") + DateText(d.tables);
    return (future
                ? QStringLiteral("On %1 the clocks in %2 will show %3, not %4: the rules will "
                                 "be different then.")
                : QStringLiteral(
                      "On %1 the clocks in %2 showed %3, not %4: the rules were different then."))
        .arg(DateText(d.zone), place, ClockText(d.zone, seconds), tables);
}

QString NoZoneNote(const QString& places, const QString& what) {
    return QStringLiteral("This computer's zone database has no zone for %1: %2 outside the "
                          "period the tables cover follow the tables' rules.")
        .arg(places, what);
}

QString ZoneHistoryNoteFor(Program& program, const LineTime& t) {
    const ZoneHistory& history = ZoneHistoryOf(program);
    if (!history.Outside(t.gmt))
        return {};
    const QString name = program.lineTable[t.line].Name().toString();
    // A named but unreadable zone gets the no-zone note, since there is nothing to compare with.
    if (history.ZoneMissing(program.lineTable, t.line))
        return NoZoneNote(name, QStringLiteral("times"));
    const std::optional<HistoryDifference> d = CompareWithZoneHistory(program, t);
    // Instants after the program clock's current GMT use the "will show" wording.
    return d ? ZoneHistoryNote(name, *d, t.gmt > program.clock->Now().utc) : QString();
}

void AddZoneHistoryNote(Program& program, int line, GmtTime gmt, QStringList& notes) {
    LineTime t;
    t.line = line;
    t.gmt = gmt;
    ComputePlaceTime(program, t);
    // Empty notes and notes already listed are skipped, so identical notes appear once.
    if (const QString note = ZoneHistoryNoteFor(program, t);
        !note.isEmpty() && !notes.contains(note))
        notes.append(note);
}

LocalTime PlaceClockAt(Program& program, int line, GmtTime at, OutsideSource source) {
    LineTime t;
    t.line = line;
    t.gmt = at;
    ComputePlaceTime(program, t, source);
    return t.local;
}

void ComputePlaceTime(Program& program, LineTime& t, OutsideSource source) {
    // The rule's answer comes first and keeps whatever the zone does not overwrite, such as the
    // daylight-saving dates.
    ComputeLineTime(program, t);
    // With OutsideSource::Setting the user's setting decides; any other source uses the zone
    // regardless.
    if (source == OutsideSource::Setting && !program.settings.useZoneHistory)
        return;
    const ZoneHistory& history = ZoneHistoryOf(program);
    const std::optional<CoveredPeriod>& period = history.Period();
    // Without a covered period, every time follows the rule.
    if (!period)
        return;
    const LineTable& table = program.lineTable;
    GmtTime gmt = t.gmt;
    std::optional<ZoneHistory::Offsets> o;
    if (t.fromLocal) {
        const GmtTime asGmt{t.local.time_since_epoch()};
        // Every reading of a wall-clock time lies within a day of it: well inside the period
        // the rule's answer stands, without a look at the zone.
        if (period->Contains(asGmt - days{2}) && period->Contains(asGmt + days{2}))
            return;
        // The readings of the wall-clock time by the offsets a day before and a day after;
        // one that holds is the time, two that hold are the repeated hour.
        const auto before = history.OffsetsAt(table, t.line, asGmt - days{1});
        const auto after = history.OffsetsAt(table, t.line, asGmt + days{1});
        if (!before || !after)
            return;
        auto reading = [&](const ZoneHistory::Offsets& guess) -> std::optional<GmtTime> {
            const GmtTime g = asGmt - seconds{guess.total};
            const auto at = history.OffsetsAt(table, t.line, g);
            if (at && at->total == guess.total)
                return g;
            return std::nullopt;
        };
        // Example, New York on 4 November 2007 at 01:30: the day before reads -14400 and the day
        // after -18000, giving 05:30 and 06:30 GMT. Both hold, and repeatedHourIsDst picks 05:30
        // when set.
        const std::optional<GmtTime> early = reading(*before), late = reading(*after);
        if (early && late && *early != *late) {
            // The repeated hour: the earlier reading is the one before the clocks went back.
            const GmtTime first = std::min(*early, *late), second = std::max(*early, *late);
            gmt = t.repeatedHourIsDst ? first : second;
        } else if (early || late) {
            gmt = early ? *early : *late;
        } else {
            // Example, New York on 11 March 2007 at 02:30: 06:30 GMT reads -18000 and 07:30 GMT
            // reads -14400, so neither guess holds. The offset before the gap gives 07:30 GMT.
            gmt = asGmt - seconds{before->total}; // skipped: read on the clock before the gap
        }
    }
    // A reading that lands where Outside is false keeps the rule's whole answer, its GMT instant
    // included.
    if (!history.Outside(gmt))
        return;
    o = history.OffsetsAt(table, t.line, gmt);
    if (!o)
        return;
    t.gmt = gmt;
    if (!t.fromLocal)
        t.local = LocalTime{gmt.time_since_epoch()} + seconds{o->total};
    // The zone's seconds split into hours of standard and saving: -14400 total with -18000
    // standard gives -5 and 1.
    t.offset = o->standard / 3600.0;
    t.dstAmount = (o->total - o->standard) / 3600.0;
    const Entry& own = program.entry(1);
    t.diffFromOwn = t.offset + t.dstAmount - own.offset - own.dst;
    t.longName = ZoneLongName(t.offset, t.dstAmount);
}

void ComputeEntryAt(Program& program, int entry, GmtTime gmt, LineTime& t) {
    Entry& e = program.entry(entry);
    t.line = e.line;
    t.gmt = gmt;
    ComputePlaceTime(program, t);
    // The entry takes the wall clock and saving; the rule's dates stay, since the zone never
    // overwrites them.
    e.time = t.local;
    e.dst = t.dstAmount;
    e.dstStart = t.dstStart;
    e.dstEnd = t.dstEnd;
}

GmtTime ComputeOwnPlaceNow(Program& program, LineTime* own) {
    const GmtTime now = program.clock->Now().utc;
    Entry& e1 = program.entry(1);
    // Entry 2's time is always GMT now, read as a wall clock.
    program.entry(2).time = LocalTime{now.time_since_epoch()};
    if (program.lineTable.Valid(e1.line)) {
        LineTime t;
        ComputeEntryAt(program, 1, now, t);
        if (own)
            *own = t;
        return now;
    }
    // With no valid line, the own place falls back to GMT with no saving, so diffFromOwn then
    // measures from GMT.
    e1.offset = 0;
    e1.dst = 0;
    e1.time = LocalTime{now.time_since_epoch()};
    e1.dstStart = e1.dstEnd = program.noDstDate;
    return now;
}

} // namespace zentavo
