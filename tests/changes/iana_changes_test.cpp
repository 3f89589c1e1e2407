// The changes of every shipped zone line over the year the tables cover are exactly the
// transitions of the zones of the database the line was made from (the copy TZDIR names).
#include "changes/clock_changes.h"

#include "core/local_time.h"
#include "core/program.h"
#include "core/tables.h"
#include "core/text_file.h"
#include "history/iana_zone.h"
#include "refresh/transition_source.h"
#include "refresh/zone_sources.h"
#include "settings/settings_file.h"
#include "support/test_program.h"

#include <QDate>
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

TEST(IanaChanges, EveryZoneLineOverTheCoveredYear) {
    TestProgram t;
    Program& p = t.program;
    p.folder = QStringLiteral(ZENTAVO_DATA);
    p.tablesReadOnly = true;
    ASSERT_TRUE(LoadTables(p));
    ReadSettings(p); // the shipped settings bring the places' exceptions

    const std::optional<ZoneSources> sources = ReadZoneSources(p.PathOf(kZoneSourcesFile));
    ASSERT_TRUE(sources && sources->coverFrom);
    // The zone database the tests read (TZDIR) is the one the tables were made from.
    ASSERT_EQ(SystemTransitionSource().Version(), sources->version);
    const QDate from(static_cast<int>(sources->coverFrom->year()),
                     static_cast<int>(unsigned(sources->coverFrom->month())),
                     static_cast<int>(unsigned(sources->coverFrom->day())));
    const GmtTime start = MakeGmt(from.year(), from.month(), from.day());
    const GmtTime end = MakeGmt(from.year() + 1, from.month(), from.day());
    const QDateTime qStart = QDateTime(from, QTime(0, 0), QTimeZone::utc());
    const QDateTime qEnd = QDateTime(from.addYears(1), QTime(0, 0), QTimeZone::utc());

    int zones = 0, changes = 0;
    for (const ZoneSource& row : sources->rows) {
        const QString& name = row.line;
        const int line = FindLineByName(p.lineTable, name);
        ASSERT_NE(line, 0) << name.toStdString();
        const int lines[] = {line};
        std::vector<Step> ours;
        for (const ClockChange& c : ClockChanges(p, lines, start, end)) {
            const qint64 at = c.instant.time_since_epoch().count();
            ours.push_back({at, (c.before - LocalTime{c.instant.time_since_epoch()}).count(),
                            (c.after - LocalTime{c.instant.time_since_epoch()}).count()});
        }
        changes += static_cast<int>(ours.size());
        for (const QString& iana : row.zones) {
            const IanaZone zone(iana.toLatin1());
            ASSERT_TRUE(zone.IsValid()) << iana.toStdString();
            std::vector<Step> theirs;
            for (const QTimeZone::OffsetData& d : zone.Transitions(qStart, qEnd)) {
                const qint64 before = zone.OffsetAt(d.atUtc.addSecs(-1)).offsetFromUtc;
                // A new name or a new standard/daylight split without a new clock is no change.
                if (before != d.offsetFromUtc && d.atUtc >= qStart && d.atUtc < qEnd)
                    theirs.push_back({d.atUtc.toSecsSinceEpoch(), before, d.offsetFromUtc});
            }
            EXPECT_EQ(ours, theirs)
                << name.toStdString() << " (" << iana.toStdString()
                << ")\n ours:   " << Describe(ours) << "\n theirs: " << Describe(theirs);
            ++zones;
        }
    }
    EXPECT_GT(zones, 400);
    EXPECT_GT(changes, 100);
}

} // namespace
