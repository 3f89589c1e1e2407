// IANA zones read from their compiled files in the folder TZDIR names (the tests' copy of the
// database the tables were made from): the file's own changes, the closing rule's changes
// after them, and files that are no zone.
#include "history/iana_zone.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zentavo {
namespace {

struct Change {
    const char* atUtc;
    int total, standard;
};

struct YearCase {
    const char* zone;
    int year;
    std::vector<Change> changes; // worked out from the zone's rules in tzdata's source
};

const YearCase kYears[] = {
    // From the file's list of changes.
    {"America/New_York",
     2007,
     {{"2007-03-11T07:00:00Z", -14400, -18000}, {"2007-11-04T06:00:00Z", -18000, -18000}}},
    // Past the file's last change: the closing rule, second Sunday of March to first of November.
    {"America/New_York",
     2050,
     {{"2050-03-13T07:00:00Z", -14400, -18000}, {"2050-11-06T06:00:00Z", -18000, -18000}}},
    // Half an hour of saving on a standard time of +10:30.
    {"Australia/Lord_Howe",
     2045,
     {{"2045-04-01T15:00:00Z", 37800, 37800}, {"2045-09-30T15:30:00Z", 39600, 37800}}},
    {"Asia/Kolkata", 2045, {}},
    // Daylight saving on the clock of the standard time before it is daylight saving still:
    // counted from the standard time that follows (Moscow to EEST, Resolute to CDT, Chisinau
    // from MSD to EEST), or from an hour less when that is the same (Louisville's CDT of 1974).
    {"Europe/Moscow",
     1991,
     {{"1991-03-30T23:00:00Z", 10800, 7200}, {"1991-09-29T00:00:00Z", 7200, 7200}}},
    {"America/Resolute",
     2007,
     {{"2007-03-11T08:00:00Z", -18000, -21600}, {"2007-11-04T07:00:00Z", -21600, -21600}}},
    {"Europe/Chisinau",
     1990,
     {{"1990-03-24T23:00:00Z", 14400, 10800},
      {"1990-05-05T22:00:00Z", 10800, 7200},
      {"1990-09-30T00:00:00Z", 7200, 7200}}},
    {"Europe/Lisbon", 1996, {{"1996-03-31T01:00:00Z", 3600, 0}, {"1996-10-27T01:00:00Z", 0, 0}}},
    // Negative saving read the usual way round: Dublin's summer is daylight saving on GMT,
    // from the file and from its closing rule "IST-1GMT0,M10.5.0,M3.5.0/1".
    {"Europe/Dublin", 1990, {{"1990-03-25T01:00:00Z", 3600, 0}, {"1990-10-28T01:00:00Z", 0, 0}}},
    {"Europe/Dublin", 2030, {{"2030-03-31T01:00:00Z", 3600, 0}, {"2030-10-27T01:00:00Z", 0, 0}}},
    {"America/Kentucky/Louisville",
     1974,
     {{"1974-01-06T07:00:00Z", -18000, -21600}, {"1974-10-27T07:00:00Z", -18000, -18000}}},
};

QDateTime Utc(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(0, 0), Qt::UTC);
}

TEST(IanaZone, ChangesOfAYearBeforeAndAfterTheFilesLastChange) {
    for (const YearCase& c : kYears) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.year));
        const IanaZone zone(c.zone);
        ASSERT_TRUE(zone.IsValid());
        EXPECT_EQ(zone.Id(), c.zone);
        const QTimeZone::OffsetDataList list =
            zone.Transitions(Utc(c.year, 1, 1), Utc(c.year, 12, 31));
        ASSERT_EQ(list.size(), qsizetype(c.changes.size()));
        for (size_t i = 0; i < c.changes.size(); ++i) {
            const QTimeZone::OffsetData& d = list[qsizetype(i)];
            EXPECT_EQ(d.atUtc.toString(Qt::ISODate), c.changes[i].atUtc);
            EXPECT_EQ(d.offsetFromUtc, c.changes[i].total);
            EXPECT_EQ(d.standardTimeOffset, c.changes[i].standard);
            // The offsets hold from the change on, and not a second before it.
            const QTimeZone::OffsetData before = zone.OffsetAt(d.atUtc.addSecs(-1));
            EXPECT_EQ(zone.OffsetAt(d.atUtc).offsetFromUtc, c.changes[i].total);
            EXPECT_NE(std::pair(before.offsetFromUtc, before.standardTimeOffset),
                      std::pair(c.changes[i].total, c.changes[i].standard));
        }
    }
}

TEST(IanaZone, NamesAndFilesThatAreNoZoneGiveNone) {
    QTemporaryDir dir;
    const QString folder = ZoneInfoFolder();
    QFile whole(folder + QStringLiteral("/Europe/Oslo"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray data = whole.readAll();
    for (const auto& [name, content] : std::vector<std::pair<const char*, QByteArray>>{
             {"Cut", data.left(data.size() / 2)},
             {"Empty", QByteArray()},
             {"Text", QByteArray("# version 2026f\n")}}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    EXPECT_TRUE(IanaZone("Europe/Oslo").IsValid());
    for (const char* id : {"Cut", "Empty", "Text", "Missing"})
        EXPECT_FALSE(IanaZone(id, dir.path()).IsValid()) << id;
    // Names that would leave the folder.
    for (const char* id : {"../tzdata/Europe/Oslo", "/etc/localtime", "Europe/../Europe/Oslo", ""})
        EXPECT_FALSE(IanaZone(id).IsValid()) << id;
}

} // namespace
} // namespace zentavo
