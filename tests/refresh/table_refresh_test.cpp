// Refreshing the tables from a zone database: from the system's own database the shipped
// TIMEZONE.INF comes out again; from a database whose laws changed, the lines change, the
// closing message tells which, and a refresh that fails leaves the live tables alone.
#include "core/program.h"
#include "core/tables.h"
#include "core/text_file.h"
#include "refresh/table_refresh.h"
#include "refresh/zone_sources.h"
#include "settings/settings_file.h"
#include "support/test_program.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace zentavo;
using namespace zentavo::test;
using namespace std::chrono;

namespace {

const QString kData = QStringLiteral(ZENTAVO_DATA);

ZoneSources ShippedSources() {
    return ReadZoneSources(kData + QStringLiteral("/zone-sources.tsv")).value_or(ZoneSources{});
}

TEST(RefreshFromSystem, GivesTheShippedTableForTheShippedVersionAndPeriod) {
    const ZoneSources shipped = ShippedSources();
    ASSERT_FALSE(shipped.version.isEmpty());
    ASSERT_TRUE(shipped.coverFrom.has_value());
    const SystemTransitionSource system;
    // The zone database the tests read (TZDIR) is the one the tables were made from.
    ASSERT_EQ(system.Version(), shipped.version);
    // The shipped settings give the two lines whose daylight saving is not an hour.
    RecordingMessages messages;
    FixedClock clock;
    FakeSystemZone zone;
    Program shippedProgram(kData, messages, clock, zone);
    ReadSettings(shippedProgram);
    const TableRefresh r =
        RefreshFolderTables(kData, system, *shipped.coverFrom, [&](const QString& name) {
            return DstAmountSeconds(shippedProgram, name);
        });
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    const QStringList expected = ReadLines(kData + QStringLiteral("/TIMEZONE.INF")).value();
    ASSERT_EQ(r.zoneLines.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(r.zoneLines[i], expected[i]) << "line " << i + 1;
    EXPECT_TRUE(r.changed.isEmpty()) << r.changed.join(", ").toStdString();
    EXPECT_TRUE(r.kept.isEmpty()) << r.kept.join(", ").toStdString();
    EXPECT_EQ(r.sourceLines, ReadLines(kData + QStringLiteral("/zone-sources.tsv")).value());
}

} // namespace

namespace {

constexpr Seconds kHour = 3600;

// A zone database made up for the test: each zone's whole history, served as the real
// database serves it.
class FakeTransitions : public TransitionSource {
public:
    QString Version() const override { return version; }
    std::optional<OffsetHistory> History(const QString& zone, Seconds from,
                                         Seconds to) const override {
        const auto it = zones.find(zone);
        if (it == zones.end())
            return std::nullopt;
        OffsetHistory h;
        h.firstOffset = it->second.Offset(from);
        for (const OffsetChange& c : it->second.changes)
            if (c.instant > from && c.instant <= to)
                h.changes.push_back(c);
        return h;
    }
    QString version = QStringLiteral("2099a");
    std::map<QString, OffsetHistory> zones;
};

// A constant offset.
OffsetHistory Fixed(Seconds offset) {
    return OffsetHistory{static_cast<int>(offset), {}};
}

// European daylight saving (an hour unless told) from 2020 to 2045: from the last Sunday of March
// to the last Sunday of October, both at 01:00 GMT.
OffsetHistory European(Seconds standard, Seconds amount = kHour) {
    OffsetHistory h{static_cast<int>(standard), {}};
    const int summer = static_cast<int>(standard + amount);
    for (int y = 2020; y <= 2045; ++y) {
        auto at = [&](unsigned m) {
            const sys_days d{year{y} / month{m} / Sunday[last]};
            return static_cast<Seconds>(d.time_since_epoch().count()) * 86400 + kHour;
        };
        h.changes.push_back({at(3), static_cast<int>(standard), summer});
        h.changes.push_back({at(10), summer, static_cast<int>(standard)});
    }
    return h;
}

// A small world: four lines, one of them made from two zones.
class RefreshTest : public testing::Test {
protected:
    void SetUp() override {
        t.Write("TIMEZONE.INF", zoneLines);
        t.Write("CITY.INF", {"@ Endland", "Endcity", "@ Fakeland", "Fakecity", "@ Nodstia",
                             "@ Splitland", "Splitcity"});
        t.Write("FLAG.INF", {});
        t.Write("zone-sources.tsv", sourceLines);
        t.clock.Set(MakeLocal(2026, 12, 13, 10), MakeGmt(2026, 12, 13, 10));
        t.program.settings.timezonetableVersion = QStringLiteral("2026f");
        ASSERT_TRUE(LoadFlagTable(t.program) && LoadTables(t.program));
        ASSERT_TRUE(t.messages.informed.isEmpty());
        // As the database has them today: every line fits as it stands.
        source.zones = {{"Europe/Endland", European(0)},
                        {"Europe/Fakeland", European(kHour)},
                        {"Asia/Nodstia", Fixed(5 * kHour + 1800)},
                        {"America/Split_North", European(2 * kHour)},
                        {"America/Split_South", European(2 * kHour)}};
    }

    const QStringList zoneLines{
        ZoneLine("+0", "LastSunMar 1.00", "LastSunOct 2.00", "END", "Endland"),
        ZoneLine("+1", "LastSunMar 2.00", "LastSunOct 3.00", "FKL", "Fakeland"),
        ZoneLine("+5.5", "", "", "NDS", "Nodstia"),
        ZoneLine("+2", "LastSunMar 3.00", "LastSunOct 4.00", "SPL", "Splitland")};
    const QStringList sourceLines{
        "# tzdata 2026f",          "# covers 2025-12-13 2026-12-13",
        "Endland\tEurope/Endland", "Fakeland\tEurope/Fakeland",
        "Nodstia\tAsia/Nodstia",   "Splitland\tAmerica/Split_North,America/Split_South"};
    TestProgram t;
    FakeTransitions source;
};

TEST_F(RefreshTest, TheLinesFollowTheDatabase) {
    const TableRefresh r = RefreshFolderTables(t.program.folder, source,
                                               year_month_day{year{2026}, December, day{13}});
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.zoneLines, zoneLines);
    EXPECT_TRUE(r.changed.isEmpty());
    EXPECT_TRUE(r.kept.isEmpty());
    EXPECT_EQ(r.sourceLines.mid(0, 2),
              (QStringList{"# tzdata 2099a", "# covers 2026-12-13 2027-12-13"}));
    EXPECT_EQ(r.sourceLines.mid(2), sourceLines.mid(2));
}

TEST_F(RefreshTest, ChangedLawsChangeTheLinesAndTheTablesLoad) {
    source.zones["Europe/Endland"] = Fixed(0);              // daylight saving abolished
    source.zones["America/Split_South"] = Fixed(2 * kHour); // one zone of two goes its own way
    // Half an hour of summer time, which the settings do not give the line.
    source.zones["Asia/Nodstia"] = European(5 * kHour + 1800, 1800);
    // Double summer time for July 2027: three offsets in a year, which no line can give.
    std::vector<OffsetChange>& fakeland = source.zones["Europe/Fakeland"].changes;
    const Seconds july = MakeGmt(2027, 7, 1).time_since_epoch().count();
    const Seconds august = MakeGmt(2027, 8, 1).time_since_epoch().count();
    fakeland.push_back({july, static_cast<int>(2 * kHour), static_cast<int>(3 * kHour)});
    fakeland.push_back({august, static_cast<int>(3 * kHour), static_cast<int>(2 * kHour)});
    std::sort(fakeland.begin(), fakeland.end(),
              [](const OffsetChange& a, const OffsetChange& b) { return a.instant < b.instant; });
    // A favorite the user named: it keeps its place.
    t.program.settings.favoriteList = {
        {"Mother", FindLineByName(t.program.lineTable, QStringLiteral("Fakeland"))}};
    ASSERT_NE(t.program.settings.favoriteList[0].line, 0);
    ASSERT_TRUE(RefreshTablesFromSystem(t.program, source));

    EXPECT_EQ(t.program.settings.favoriteList[0].line,
              FindLineByName(t.program.lineTable, QStringLiteral("Fakeland")));
    EXPECT_TRUE(QDir(t.program.folder).entryList({"update-*"}, QDir::AllEntries).isEmpty());
    ASSERT_EQ(t.messages.informed.size(), 1);
    EXPECT_EQ(t.messages.informed[0],
              "The time-zone tables now follow this computer's time-zone database (tzdata "
              "2099a) from 13 December 2026 to 13 December 2027.\r\r"
              "1 line changed:\rEndland\r\r"
              "These lines keep their old rules, as their zones no longer follow one rule:\r"
              "Fakeland\rNodstia\rSplitland");
    QStringList expected = zoneLines;
    expected[0] = ZoneLine("+0", "", "", "END", "Endland");
    EXPECT_EQ(t.Read("TIMEZONE.INF"), expected);
    EXPECT_EQ(t.Read("zone-sources.tsv").mid(0, 2),
              (QStringList{"# tzdata 2099a", "# covers 2026-12-13 2027-12-13"}));
    EXPECT_EQ(t.program.settings.timezonetableVersion, "2099a");
    // The live tables were loaded again: Endland has no rules any more.
    const int endland = FindLineByName(t.program.lineTable, QStringLiteral("Endland"));
    ASSERT_NE(endland, 0);
    EXPECT_FALSE(t.program.lineTable.Rules(endland).marked);
    EXPECT_TRUE(t.program.cityListStale);
}

TEST_F(RefreshTest, AFailedRefreshLeavesTheLiveTablesAlone) {
    struct Case {
        const char* what;
        std::function<void(FakeTransitions&)> change;
        const char* messageStart;
    };
    const Case cases[] = {
        // The new line would not load: an offset beyond what the table allows.
        {"offset out of range",
         [](FakeTransitions& s) { s.zones["Europe/Fakeland"] = Fixed(15 * kHour); },
         "The refreshed tables did not load:\rHour offset for this country was not in range"},
        {"no database", [](FakeTransitions& s) { s.version.clear(); },
         "No time-zone database was found on this computer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.messages.informed.clear();
        FakeTransitions changed = source;
        c.change(changed);
        EXPECT_FALSE(RefreshTablesFromSystem(t.program, changed));
        ASSERT_EQ(t.messages.informed.size(), 1);
        EXPECT_TRUE(t.messages.informed[0].startsWith(QLatin1String(c.messageStart)))
            << t.messages.informed[0].toStdString();
        EXPECT_TRUE(t.messages.informed[0].endsWith("The time-zone tables in use are unchanged."));
        EXPECT_EQ(t.Read("TIMEZONE.INF"), zoneLines);
        EXPECT_EQ(t.Read("zone-sources.tsv"), sourceLines);
        EXPECT_EQ(t.program.settings.timezonetableVersion, "2026f");
    }
}

TEST_F(RefreshTest, AnOlderDatabaseIsRefusedAndTheSameVersionRefreshes) {
    FakeTransitions older = source;
    older.version = QStringLiteral("2025b");
    EXPECT_FALSE(RefreshTablesFromSystem(t.program, older));
    EXPECT_EQ(t.messages.informed, QStringList{"This computer's zone database (2025b) is older "
                                               "than the tables (2026f); the tables were kept."});
    EXPECT_EQ(t.Read("TIMEZONE.INF"), zoneLines);
    EXPECT_EQ(t.Read("zone-sources.tsv"), sourceLines);
    EXPECT_EQ(t.program.settings.timezonetableVersion, "2026f");

    // The tables' own version only moves the period on, without a question.
    t.messages.informed.clear();
    FakeTransitions same = source;
    same.version = QStringLiteral("2026f");
    EXPECT_TRUE(RefreshTablesFromSystem(t.program, same));
    EXPECT_TRUE(t.messages.asked.isEmpty());
    ASSERT_EQ(t.messages.informed.size(), 1);
    EXPECT_TRUE(t.messages.informed[0].startsWith("The time-zone tables now follow"));
    EXPECT_EQ(t.Read("zone-sources.tsv").mid(0, 2),
              (QStringList{"# tzdata 2026f", "# covers 2026-12-13 2027-12-13"}));
}

TEST(TzdataVersion, OrderOfVersions) {
    const struct {
        const char *a, *b;
        int order;
    } cases[] = {
        {"2025b", "2026f", -1},  {"2026f", "2026f", 0},  {"2026g", "2026f", 1},
        {"2026z", "2026za", -1}, {"2027a", "2026zz", 1}, {"", "2026f", 0},
    };
    for (const auto& c : cases) {
        const int order = CompareTzdataVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        EXPECT_EQ(c.order, (order > 0) - (order < 0)) << c.a << " " << c.b;
    }
}

TEST(ZoneFit, RuleTextsAndOffsetsAsTheTableWritesThem) {
    EXPECT_EQ(FormatHours(3600), "+1");
    EXPECT_EQ(FormatHours(-12600), "-3.5");
    EXPECT_EQ(FormatHours(20700), "+5.75");
    EXPECT_EQ(FormatHours(0), "+0");
    EXPECT_EQ(FormatHours(3630), std::nullopt); // not a whole minute
    EXPECT_EQ(FormatRuleTime(120), "2.00");
    EXPECT_EQ(FormatRuleTime(150), "2.50");
    EXPECT_EQ(FormatRuleTime(23 * 60), "23.0");
    EXPECT_EQ(FormatRuleTime(22 * 60 + 30), "22.5");
    EXPECT_EQ(FormatRuleTime(22 * 60 + 1), std::nullopt); // HH.H cannot give the minute
}

} // namespace
