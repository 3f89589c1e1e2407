// The changes of every shipped zone line over the year the tables cover are exactly the
// transitions of the zones of the system's database that the line was made from.
#include "changes/clock_changes.h"

#include "core/local_time.h"
#include "core/program.h"
#include "core/tables.h"
#include "core/text_file.h"
#include "history/zone_history.h"
#include "settings/settings_file.h"
#include "support/test_program.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace zentavo;
using namespace zentavo::test;
using namespace std::chrono;

namespace {

QString SystemTzdataVersion() {
    QFile f(QStringLiteral("/usr/share/zoneinfo/tzdata.zi"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString first = QString::fromLatin1(f.readLine()).trimmed();
    return first.startsWith(QLatin1String("# version ")) ? first.mid(10) : QString();
}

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
std::vector<Step> ZoneSteps(const QTimeZone& zone, GmtTime from, GmtTime to) {
    const QDateTime qFrom =
        QDateTime::fromSecsSinceEpoch(from.time_since_epoch().count(), QTimeZone::utc());
    const QDateTime qTo =
        QDateTime::fromSecsSinceEpoch(to.time_since_epoch().count(), QTimeZone::utc());
    std::vector<Step> theirs;
    for (const QTimeZone::OffsetData& d : zone.transitions(qFrom.addSecs(-1), qTo)) {
        const qint64 before = zone.offsetFromUtc(d.atUtc.addSecs(-1));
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
        const std::optional<QStringList> lines = ReadLines(program.PathOf("zone-sources.tsv"));
        if (lines)
            sources = *lines;
    }
    bool loaded = false;
    QStringList sources;
};

TEST(IanaChanges, EveryZoneLineOverTheCoveredYear) {
    Shipped t;
    Program& p = t.program;
    ASSERT_TRUE(t.loaded);
    const QStringList& sources = t.sources;
    ASSERT_FALSE(sources.isEmpty());
    const QString version = sources.front().section(QLatin1Char(' '), 2).trimmed();
    const QString system = SystemTzdataVersion();
    if (version != system)
        GTEST_SKIP() << "the tables were made from tzdata " << version.toStdString()
                     << ", this system has " << system.toStdString();
    QDate from;
    static const QRegularExpression covers(QStringLiteral("^# covers (\\d{4}-\\d{2}-\\d{2})"));
    for (const QString& l : sources)
        if (const auto m = covers.match(l); m.hasMatch())
            from = QDate::fromString(m.captured(1), Qt::ISODate);
    ASSERT_TRUE(from.isValid());
    const GmtTime start = MakeGmt(from.year(), from.month(), from.day());
    const GmtTime end = MakeGmt(from.year() + 1, from.month(), from.day());

    int zones = 0, changes = 0;
    for (const QString& l : sources) {
        if (l.startsWith(QLatin1Char('#')))
            continue;
        const QString name = l.section(QLatin1Char('\t'), 0, 0);
        const int line = FindLineByName(p.lineTable, name);
        ASSERT_NE(line, 0) << name.toStdString();
        const std::vector<Step> ours = OurSteps(p, line, start, end);
        changes += static_cast<int>(ours.size());
        for (const QString& iana : l.section(QLatin1Char('\t'), 1).split(QLatin1Char(','))) {
            const QTimeZone zone(iana.toLatin1());
            ASSERT_TRUE(zone.isValid()) << iana.toStdString();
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
            for (const QString& l : t.sources) {
                if (l.startsWith(QLatin1Char('#')))
                    continue;
                const QString name = l.section(QLatin1Char('\t'), 0, 0);
                const int line = FindLineByName(p.lineTable, name);
                ASSERT_NE(line, 0) << name.toStdString();
                const QByteArray id =
                    l.section(QLatin1Char('\t'), 1).section(QLatin1Char(','), 0, 0).toLatin1();
                const QTimeZone zone(id);
                if (!zone.isValid())
                    continue; // the rule stands in, and says so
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
