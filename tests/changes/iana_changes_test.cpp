// The changes of every shipped zone line over the year the tables cover are exactly the
// transitions of the zones of the system's database that the line was made from.
#include "changes/clock_changes.h"

#include "core/local_time.h"
#include "core/program.h"
#include "core/tables.h"
#include "core/text_file.h"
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

TEST(IanaChanges, EveryZoneLineOverTheCoveredYear) {
    TestProgram t;
    Program& p = t.program;
    p.folder = QStringLiteral(ZENTAVO_DATA);
    p.tablesReadOnly = true;
    ASSERT_TRUE(LoadTables(p));
    ReadSettings(p); // the shipped settings bring the places' exceptions

    const std::optional<QStringList> sources = ReadLines(p.PathOf("zone-sources.tsv"));
    ASSERT_TRUE(sources.has_value());
    ASSERT_FALSE(sources->isEmpty());
    const QString version = sources->front().section(QLatin1Char(' '), 2).trimmed();
    const QString system = SystemTzdataVersion();
    if (version != system)
        GTEST_SKIP() << "the tables were made from tzdata " << version.toStdString()
                     << ", this system has " << system.toStdString();
    QDate from;
    static const QRegularExpression covers(QStringLiteral("^# covers (\\d{4}-\\d{2}-\\d{2})"));
    for (const QString& l : *sources)
        if (const auto m = covers.match(l); m.hasMatch())
            from = QDate::fromString(m.captured(1), Qt::ISODate);
    ASSERT_TRUE(from.isValid());
    const GmtTime start = MakeGmt(from.year(), from.month(), from.day());
    const GmtTime end = MakeGmt(from.year() + 1, from.month(), from.day());
    const QDateTime qStart = QDateTime(from, QTime(0, 0), QTimeZone::utc());
    const QDateTime qEnd = QDateTime(from.addYears(1), QTime(0, 0), QTimeZone::utc());

    int zones = 0, changes = 0;
    for (const QString& l : *sources) {
        if (l.startsWith(QLatin1Char('#')))
            continue;
        const QString name = l.section(QLatin1Char('\t'), 0, 0);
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
        for (const QString& iana : l.section(QLatin1Char('\t'), 1).split(QLatin1Char(','))) {
            const QTimeZone zone(iana.toLatin1());
            ASSERT_TRUE(zone.isValid()) << iana.toStdString();
            std::vector<Step> theirs;
            for (const QTimeZone::OffsetData& d : zone.transitions(qStart, qEnd)) {
                const qint64 before = zone.offsetFromUtc(d.atUtc.addSecs(-1));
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
