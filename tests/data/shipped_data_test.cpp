// The tables that ship with the program: they load cleanly with the program's own loader,
// hang together (names, flags, map points), and give the same local times as the system's
// time-zone database they were made from (the copy TZDIR names, read by the C library) for every
// hour of the period they cover.
#include "core/local_time.h"
#include "core/program.h"
#include "core/tables.h"
#include "core/text_file.h"
#include "history/rule_time.h"
#include "history/zone_sources.h"
#include "platform/flag_archive.h"
#include "refresh/transition_source.h"
#include "settings/settings_file.h"
#include "support/test_program.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <shapefil.h>

#include <cstdlib>
#include <ctime>

using namespace zentavo;
using namespace zentavo::test;

namespace {

class ShippedData : public testing::Test {
protected:
    static void SetUpTestSuite() {
        shared = new Shared;
        shared->program.tablesReadOnly = true;
        // As the program starts: the settings bring the places' daylight-saving exceptions.
        Program& p = shared->program;
        shared->loaded = LoadTables(p) && (ReadSettings(p), LoadFlagTable(p)) && LoadTables(p);
    }
    static void TearDownTestSuite() { delete shared; }

    struct Shared {
        RecordingMessages messages;
        FixedClock clock;
        FakeSystemZone zone;
        Program program{QStringLiteral(ZENTAVO_DATA), messages, clock, zone};
        bool loaded = false;
    };
    static Shared* shared;
    const Program& program() const { return shared->program; }
};
ShippedData::Shared* ShippedData::shared = nullptr;

TEST_F(ShippedData, LoadsWithoutAMessage) {
    ASSERT_TRUE(shared->loaded);
    EXPECT_TRUE(shared->messages.informed.isEmpty())
        << shared->messages.informed.join("\n").toStdString();
    // Room for at least 500 places of the user's own below the program's limit.
    EXPECT_LE(program().lineTable.CityCount(), LineTable::kMaxPlaces - 500);
    EXPECT_GT(program().lineTable.ZoneCount(), 200);
}

TEST_F(ShippedData, NamesFlagsAndMapPointsHangTogether) {
    ASSERT_TRUE(shared->loaded);
    const LineTable& table = program().lineTable;
    QSet<QString> names;
    for (const Line& line : table.lines) {
        const QString name = line.Name().toString();
        EXPECT_FALSE(names.contains(name)) << "twice: " << name.toStdString();
        EXPECT_FALSE(name.contains(QLatin1Char('\''))) << name.toStdString();
        names.insert(name);
    }
    // Every flag row's pictures are in the archive, every country code has a flag.
    const QString zip = program().PathOf(QStringLiteral("FLAG.ZIP"));
    QSet<QString> codes;
    for (const FlagRow& row : program().flagTable.rows) {
        codes.insert(row.code);
        for (const QString& file : {row.flagFile1, row.flagFile2}) {
            if (!file.isEmpty()) {
                EXPECT_TRUE(ReadArchiveMember(zip, file).has_value()) << file.toStdString();
            }
        }
    }
    for (const Line& line : table.lines) {
        const QString code =
            LineField(line.ZoneLine(), columns::kCountry, columns::kCountryLength).toString();
        EXPECT_TRUE(codes.contains(code)) << code.toStdString();
        EXPECT_NE(line.flagRow, 0) << line.Name().toString().toStdString();
    }
    // Every city of the map is a place of the tables.
    const QByteArray dbfPath =
        QFile::encodeName(program().PathOf(QStringLiteral("WorldMap/Cities.dbf")));
    DBFHandle dbf = DBFOpen(dbfPath.constData(), "rb");
    ASSERT_NE(dbf, nullptr);
    const int country = DBFGetFieldIndex(dbf, "COUNTRY");
    const int name = DBFGetFieldIndex(dbf, "NAME");
    ASSERT_GE(country, 0);
    ASSERT_GE(name, 0);
    const int records = DBFGetRecordCount(dbf);
    EXPECT_GT(records, 1000);
    for (int i = 0; i < records; ++i) {
        const QString place = DecodeCp1252(DBFReadStringAttribute(dbf, i, country)) +
                              QStringLiteral(", ") +
                              DecodeCp1252(DBFReadStringAttribute(dbf, i, name));
        EXPECT_NE(FindLineByName(table, place), 0) << place.toStdString();
    }
    DBFClose(dbf);
}

TEST_F(ShippedData, EveryZoneGivesTheLocalTimeOfItsSourcesEveryHour) {
    ASSERT_TRUE(shared->loaded);
    const std::optional<ZoneSources> sources = ReadZoneSources(program().PathOf(kZoneSourcesFile));
    ASSERT_TRUE(sources && sources->coverFrom);
    // The zone database the tests read (TZDIR) is the one the tables were made from.
    ASSERT_EQ(SystemTransitionSource().Version(), sources->version);
    // And it is the one shipped beside the tables.
    ASSERT_EQ(
        TzdataVersion(program().PathOf(QString(kShippedZones) + QStringLiteral("/tzdata.zi"))),
        sources->version);

    // The period the tables cover: from the day they were made, for a year.
    const int y = static_cast<int>(sources->coverFrom->year());
    const auto m = static_cast<int>(unsigned(sources->coverFrom->month()));
    const auto d = static_cast<int>(unsigned(sources->coverFrom->day()));
    const GmtTime start = MakeGmt(y, m, d);
    const GmtTime end = MakeGmt(y + 1, m, d);

    Program& p = shared->program;
    int checked = 0;
    for (const ZoneSource& row : sources->rows) {
        const QString& name = row.line;
        const int line = FindLineByName(p.lineTable, name);
        ASSERT_NE(line, 0) << name.toStdString();
        for (const QString& iana : row.zones) {
            setenv("TZ", iana.toLatin1().constData(), 1);
            tzset();
            int wrong = 0;
            for (GmtTime t = start; t < end && wrong < 3; t += std::chrono::hours{1}) {
                LineTime lt;
                lt.line = line;
                lt.gmt = t;
                ComputeLineTime(p, lt);
                const time_t instant = t.time_since_epoch().count();
                struct tm tm;
                localtime_r(&instant, &tm);
                const LocalTime expected = MakeLocal(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                                                     tm.tm_hour, tm.tm_min, tm.tm_sec);
                if (lt.local != expected) {
                    ++wrong;
                    ADD_FAILURE() << name.toStdString() << " (" << iana.toStdString() << ") at GMT "
                                  << instant << ": " << (lt.local - expected).count() << " s off";
                }
                ++checked;
            }
        }
    }
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_GT(checked, 200 * 8760);
}

} // namespace
