// The system zone's six values, worked out from real zones through QTimeZone.
#include "platform/system_zone.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace zentavo {
namespace {

SystemTimeRule Rule(int month, int occurrence, int hour, int minute = 0) {
    SystemTimeRule r;
    r.month = month;
    r.dayOfWeek = 0; // every rule here falls on a Sunday
    r.occurrence = occurrence;
    r.hour = hour;
    r.minute = minute;
    return r;
}

struct ZoneCase {
    const char* name;
    const char* zone;
    GmtTime instant;
    int bias, activeTimeBias;
    const char* standardName; // nullptr: not checked
    const char* daylightName;
    SystemTimeRule daylightStart, standardStart;
};

class SystemZoneValuesTest : public testing::TestWithParam<ZoneCase> {};

TEST_P(SystemZoneValuesTest, SixValues) {
    const ZoneCase& c = GetParam();
    const QtSystemZone zone{QTimeZone(c.zone)};
    ASSERT_TRUE(zone.Zone().isValid()) << c.zone;
    const std::optional<SystemZoneValues> v = zone.ValuesAt(c.instant);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->bias, c.bias);
    EXPECT_EQ(v->activeTimeBias, c.activeTimeBias);
    if (c.standardName) {
        EXPECT_EQ(v->standardName, QString::fromUtf8(c.standardName));
        EXPECT_EQ(v->daylightName, QString::fromUtf8(c.daylightName));
    }
    EXPECT_EQ(v->daylightStart, c.daylightStart);
    EXPECT_EQ(v->standardStart, c.standardStart);
    // The old question agrees with the values.
    EXPECT_EQ(zone.DaylightSavingAt(
                  QDateTime::fromSecsSinceEpoch(c.instant.time_since_epoch().count(), Qt::UTC)),
              c.bias != c.activeTimeBias);
}

INSTANTIATE_TEST_SUITE_P(
    RealZones, SystemZoneValuesTest,
    testing::Values(ZoneCase{"CopenhagenSummer", "Europe/Copenhagen", MakeGmt(2024, 7, 1, 12), -60,
                             -120, "Central European Standard Time", "Central European Summer Time",
                             Rule(3, 5, 2), Rule(10, 5, 3)},
                    ZoneCase{"CopenhagenWinter", "Europe/Copenhagen", MakeGmt(2024, 1, 15), -60,
                             -60, nullptr, nullptr, Rule(3, 5, 2), Rule(10, 5, 3)},
                    // Written in the zone data with negative daylight saving in winter; reads the
                    // usual way round: summer is the daylight half.
                    ZoneCase{"DublinSummer", "Europe/Dublin", MakeGmt(2024, 7, 1, 12), 0, -60,
                             "Greenwich Mean Time", "Irish Standard Time", Rule(3, 5, 1),
                             Rule(10, 5, 2)},
                    ZoneCase{"DublinWinter", "Europe/Dublin", MakeGmt(2024, 12, 1), 0, 0, nullptr,
                             nullptr, Rule(3, 5, 1), Rule(10, 5, 2)},
                    ZoneCase{"SydneySummer", "Australia/Sydney", MakeGmt(2024, 1, 15), -600, -660,
                             "Australian Eastern Standard Time", "Australian Eastern Daylight Time",
                             Rule(10, 1, 2), Rule(4, 1, 3)},
                    ZoneCase{"SydneyWinter", "Australia/Sydney", MakeGmt(2024, 7, 1), -600, -600,
                             nullptr, nullptr, Rule(10, 1, 2), Rule(4, 1, 3)},
                    ZoneCase{"Kolkata", "Asia/Kolkata", MakeGmt(2024, 7, 1), -330, -330, nullptr,
                             nullptr, SystemTimeRule{}, SystemTimeRule{}},
                    // 2021: the last Sunday of March is the 28th, a month with four Sundays after
                    // the 1st week; still the last one.
                    ZoneCase{"CopenhagenLastSundayOn28th", "Europe/Copenhagen", MakeGmt(2021, 5, 1),
                             -60, -120, nullptr, nullptr, Rule(3, 5, 2), Rule(10, 5, 3)},
                    // Sydney 2025 starts on 5 October, the first Sunday.
                    ZoneCase{"SydneyFirstSundayOn5th", "Australia/Sydney", MakeGmt(2025, 11, 1),
                             -600, -660, nullptr, nullptr, Rule(10, 1, 2), Rule(4, 1, 3)}),
    [](const testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

TEST(SystemZoneValuesTest, KolkataHasANameAndNoDaylightSaving) {
    const QtSystemZone zone{QTimeZone("Asia/Kolkata")};
    const auto v = zone.ValuesAt(MakeGmt(2024, 3, 1));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->standardName, QStringLiteral("India Standard Time"));
    EXPECT_TRUE(v->daylightStart->IsZero());
    EXPECT_TRUE(v->standardStart->IsZero());
}

// A zone that stopped changing its clocks during the year has one change only.
TEST(SystemZoneValuesTest, OneChangeInTheYearGivesZeroStarts) {
    const QtSystemZone zone{QTimeZone("America/Sao_Paulo")}; // last change February 2019
    const auto v = zone.ValuesAt(MakeGmt(2019, 6, 1));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->bias, 180);
    EXPECT_EQ(v->activeTimeBias, 180);
    EXPECT_TRUE(v->daylightStart->IsZero());
    EXPECT_TRUE(v->standardStart->IsZero());
}

TEST(SystemZoneValuesTest, InvalidZoneGivesNoValues) {
    const QtSystemZone zone{QTimeZone("No/Such_Zone")};
    EXPECT_FALSE(zone.ValuesAt(MakeGmt(2024, 1, 1)));
    EXPECT_FALSE(zone.DaylightSavingNow());
}

TEST(SystemClockTest, LocalAndGmtFromOneReading) {
    const ClockReading r = SystemClock().Now();
    const auto diff = r.local.time_since_epoch() - r.utc.time_since_epoch();
    EXPECT_LE(std::chrono::abs(diff), std::chrono::hours{15});
}

// Run with TZ set to Europe/Copenhagen (a CTest property): the computer's own zone.
TEST(SystemTimeZone, FollowsTheComputersZone) {
    if (qgetenv("TZ") != "Europe/Copenhagen")
        GTEST_SKIP() << "needs TZ=Europe/Copenhagen";
    const QtSystemZone system;
    const auto v = system.ValuesAt(MakeGmt(2024, 7, 1, 12));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->bias, -60);
    EXPECT_EQ(v->activeTimeBias, -120);
    EXPECT_EQ(v->daylightStart, Rule(3, 5, 2));
    EXPECT_EQ(v->standardStart, Rule(10, 5, 3));
    EXPECT_TRUE(system.DaylightSavingNow().has_value());
}

} // namespace
} // namespace zentavo
