// The changes of every shipped zone line over the year the tables cover are exactly the
// transitions of the zones of the system's database that the line was made from.
#include "changes/clock_changes.h"

#include "core/clock_text.h"
#include "core/local_time.h"
#include "core/program.h"
#include "core/tables.h"
#include "core/text_file.h"
#include "history/iana_zone.h"
#include "history/zone_history.h"
#include "history/zone_sources.h"
#include "refresh/transition_source.h"
#include "settings/settings_file.h"
#include "support/test_program.h"

#include <QDate>
#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace zentavo;
using namespace zentavo::test;
using namespace std::chrono;

namespace {

// One change as both sides can tell it: the instant and the offsets around it, in seconds.
struct Step {
    qint64 instant;
    qint64 before, after;
    bool operator==(const Step&) const = default;
};

std::string Describe(const std::vector<Step>& steps) {
    std::string out;
    for (const Step& s : steps)
        out += QDateTime::fromSecsSinceEpoch(s.instant, QTimeZone::utc())
                   .toString(Qt::ISODate)
                   .toStdString() +
               " " + std::to_string(s.before) + "->" + std::to_string(s.after) + "; ";
    return out;
}

// Our changes of a line in [from, to) as steps.
std::vector<Step> OurSteps(Program& p, int line, GmtTime from, GmtTime to) {
    const int lines[] = {line};
    std::vector<Step> ours;
    for (const ClockChange& c : ClockChanges(p, lines, from, to)) {
        const qint64 at = c.instant.time_since_epoch().count();
        ours.push_back({at, (c.before - LocalTime{c.instant.time_since_epoch()}).count(),
                        (c.after - LocalTime{c.instant.time_since_epoch()}).count()});
    }
    return ours;
}

// The zone's changes of the clock in [from, to).
std::vector<Step> ZoneSteps(const IanaZone& zone, GmtTime from, GmtTime to) {
    const QDateTime qFrom =
        QDateTime::fromSecsSinceEpoch(from.time_since_epoch().count(), QTimeZone::utc());
    const QDateTime qTo =
        QDateTime::fromSecsSinceEpoch(to.time_since_epoch().count(), QTimeZone::utc());
    std::vector<Step> theirs;
    for (const QTimeZone::OffsetData& d : zone.Transitions(qFrom.addSecs(-1), qTo)) {
        const qint64 before = zone.OffsetAt(d.atUtc.addSecs(-1)).offsetFromUtc;
        // A new name or a new standard/daylight split without a new clock is no change.
        if (before != d.offsetFromUtc && d.atUtc >= qFrom && d.atUtc < qTo)
            theirs.push_back({d.atUtc.toSecsSinceEpoch(), before, d.offsetFromUtc});
    }
    return theirs;
}

struct Shipped : TestProgram {
    Shipped() {
        program.folder = QStringLiteral(ZENTAVO_DATA);
        program.tablesReadOnly = true;
        loaded = LoadTables(program);
        ReadSettings(program); // the shipped settings bring the places' exceptions
        sources = ReadZoneSources(program.PathOf(kZoneSourcesFile));
    }
    bool loaded = false;
    std::optional<ZoneSources> sources;
};

TEST(IanaChanges, EveryZoneLineOverTheCoveredYear) {
    Shipped t;
    Program& p = t.program;
    ASSERT_TRUE(t.loaded);
    const std::optional<ZoneSources>& sources = t.sources;
    ASSERT_TRUE(sources && sources->coverFrom);
    // The zone database the tests read (TZDIR) is the one the tables were made from.
    ASSERT_EQ(SystemTransitionSource().Version(), sources->version);
    const QDate from = ToQDate(*sources->coverFrom);
    const GmtTime start = MakeGmt(from.year(), from.month(), from.day());
    const GmtTime end = MakeGmt(from.year() + 1, from.month(), from.day());

    int zones = 0, changes = 0;
    for (const ZoneSource& row : sources->rows) {
        const QString& name = row.line;
        const int line = FindLineByName(p.lineTable, name);
        ASSERT_NE(line, 0) << name.toStdString();
        const std::vector<Step> ours = OurSteps(p, line, start, end);
        changes += static_cast<int>(ours.size());
        for (const QString& iana : row.zones) {
            const IanaZone zone(iana.toLatin1());
            ASSERT_TRUE(zone.IsValid()) << iana.toStdString();
            const std::vector<Step> theirs = ZoneSteps(zone, start, end);
            EXPECT_EQ(ours, theirs)
                << name.toStdString() << " (" << iana.toStdString()
                << ")\n ours:   " << Describe(ours) << "\n theirs: " << Describe(theirs);
            ++zones;
        }
    }
    EXPECT_GT(zones, 400);
    EXPECT_GT(changes, 100);
}

// Outside the covered period a list of changes is what each line's own zone does, whether
// UseZoneHistory is on or not: years long past, and a year after the period.
TEST(IanaChanges, EveryZoneLineOverWholeYearsOutsideTheCoveredYear) {
    Shipped t;
    Program& p = t.program;
    ASSERT_TRUE(t.loaded);
    const ZoneHistory& history = ZoneHistoryOf(p);
    ASSERT_TRUE(history.Period());
    for (const int year : {2005, 2018, static_cast<int>(DateOf(history.Period()->to).year()) + 1}) {
        const GmtTime from = MakeGmt(year, 1, 1), to = MakeGmt(year + 1, 1, 1);
        ASSERT_TRUE(history.Outside(from) && history.Outside(to - seconds{1}));
        for (const bool useZoneHistory : {false, true}) {
            p.settings.useZoneHistory = useZoneHistory;
            int lines = 0, changes = 0;
            ASSERT_TRUE(t.sources);
            for (const ZoneSource& row : t.sources->rows) {
                const QString& name = row.line;
                const int line = FindLineByName(p.lineTable, name);
                ASSERT_NE(line, 0) << name.toStdString();
                ASSERT_FALSE(row.zones.isEmpty()) << name.toStdString();
                const QByteArray id = row.zones.front().toLatin1();
                const IanaZone zone(id);
                ASSERT_TRUE(zone.IsValid()) << id.toStdString();
                const std::vector<Step> ours = OurSteps(p, line, from, to);
                const std::vector<Step> theirs = ZoneSteps(zone, from, to);
                EXPECT_EQ(ours, theirs)
                    << year << " " << name.toStdString() << " (" << id.toStdString()
                    << ")\n ours:   " << Describe(ours) << "\n theirs: " << Describe(theirs);
                ++lines;
                changes += static_cast<int>(ours.size());
            }
            EXPECT_GT(lines, 300);
            EXPECT_GT(changes, 100);
        }
    }
}

} // namespace
