// Sun and distance arithmetic against values worked by hand from the formulas, with the
// program's truncated constants.
#include "map/sun_distance.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zentavo::test {
namespace {

using namespace zentavo::sun;

TEST(DayNumber, CutsItsDivisionsAndCountsFromTheProgramsEpoch) {
    EXPECT_EQ(DayNumber(2000, 1, 1), -1); // 730532, not 730530
    EXPECT_EQ(DayNumber(2024, 3, 1), 8826);
    EXPECT_EQ(DayNumber(2026, 6, 21), 9672);
    EXPECT_EQ(DayNumber(2026, 12, 21), 9855);
}

TEST(NormalizeAngle, BringsAnglesIntoZeroToTwoPiAndKeepsTwoPi) {
    EXPECT_DOUBLE_EQ(NormalizeAngle(kTwoPi), kTwoPi);
    EXPECT_DOUBLE_EQ(NormalizeAngle(0), 0);
    EXPECT_DOUBLE_EQ(NormalizeAngle(-1), kTwoPi - 1);
    EXPECT_DOUBLE_EQ(NormalizeAngle(-13), ((-13 + kTwoPi) + kTwoPi) + kTwoPi);
    EXPECT_DOUBLE_EQ(NormalizeAngle(7), 7 - kTwoPi);
    EXPECT_DOUBLE_EQ(NormalizeAngle(20), ((20 - kTwoPi) - kTwoPi) - kTwoPi);
}

TEST(SunPosition, GivesMeanLongitudeAnomalyAndEclipticLongitude) {
    double l = 0, g = 0;
    const double lambda = SunPosition(9672, l, g);
    EXPECT_NEAR(l, 1.6343726116618154, 1e-12);
    EXPECT_NEAR(g, 2.971494637944857, 1e-12);
    EXPECT_NEAR(lambda, 1.6399139579166946, 1e-12);
}

TEST(ArcTan2, AlwaysAddsPiForNegativeXAndHandlesZero) {
    EXPECT_DOUBLE_EQ(ArcTan2(1, 1), std::atan(1.0));
    EXPECT_DOUBLE_EQ(ArcTan2(1, -1), std::atan(-1.0) + kPi);
    EXPECT_DOUBLE_EQ(ArcTan2(-1, -1), std::atan(1.0) + kPi); // 5π/4, not -3π/4
    EXPECT_DOUBLE_EQ(ArcTan2(0, 0), kPi / 2);
    EXPECT_DOUBLE_EQ(ArcTan2(-2, 0), -kPi / 2);
}

TEST(ArcSin, ReportsArgumentsOutsideMinusOneToOneAndClampsNearThem) {
    RecordingMessages messages;
    EXPECT_DOUBLE_EQ(ArcSin(0.5, &messages), std::atan(0.5 / std::sqrt(0.75)));
    EXPECT_DOUBLE_EQ(ArcSin(0.999995, &messages), 1.570796327);
    EXPECT_DOUBLE_EQ(ArcSin(-0.999995, &messages), -1.570796327);
    EXPECT_TRUE(messages.informed.isEmpty());
    EXPECT_DOUBLE_EQ(ArcSin(1.5, &messages), 1.570796327);
    EXPECT_DOUBLE_EQ(ArcSin(-2, &messages), -1.570796327);
    EXPECT_EQ(messages.informed, QStringList({"Asin function called with x > 1 or x < -1 :  1.5",
                                              "Asin function called with x > 1 or x < -1 :  -2"}));
}

TEST(HourAngle, SouthernLatitudesTakeTheAllowanceWithTheirSign) {
    // Mirror images: Sydney's midwinter day is as long as Los Angeles' midsummer day.
    EXPECT_NEAR(HourAngle(33.87, 23.44 * kDegree), 1.8785299164446665, 1e-12);
    EXPECT_NEAR(HourAngle(-33.87, -23.44 * kDegree), 1.8785299164446665, 1e-12);
    EXPECT_NEAR(HourAngle(70, 23.4 * kDegree), 1.570796327 + kPi / 2, 1e-12); // midnight sun
    EXPECT_NEAR(HourAngle(70, -23.4 * kDegree), 0, 1e-9);                     // polar night
    EXPECT_DOUBLE_EQ(HourAngle(0, 0), kPi / 2);
}

struct SunCase {
    const char* what;
    int year, month, day;
    double latitude, longitude, z;
    double sunrise, sunset;
};

class SunTimesCases : public testing::TestWithParam<SunCase> {};

TEST_P(SunTimesCases, MatchTheHandWorkedValues) {
    const SunCase& c = GetParam();
    double sunrise = -99, sunset = -99;
    SunTimesOn(c.year, c.month, c.day, c.latitude, c.longitude, c.z, sunrise, sunset);
    EXPECT_NEAR(sunrise, c.sunrise, 1e-6) << c.what;
    EXPECT_NEAR(sunset, c.sunset, 1e-6) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Places, SunTimesCases,
    testing::Values(
        SunCase{"Copenhagen, midsummer", 2026, 6, 21, 55.68, 12.57, 2, 4.458210890, 21.955421703},
        SunCase{"Copenhagen, midwinter", 2026, 12, 21, 55.68, 12.57, 1, 8.658269851, 15.667436851},
        // Midnight sun: 12 hours either side of solar noon (13.0015), the sunset past
        // midnight brought back by 24.
        SunCase{"Longyearbyen, midnight sun", 2026, 6, 21, 78.22, 15.65, 2, 1.001482962,
                1.001482964},
        // Solar noon at 11.0015 on GMT: the sunrise 12 hours before is the evening before.
        SunCase{"Longyearbyen on GMT, sunrise before midnight", 2026, 6, 21, 78.22, 15.65, 0,
                23.001482962, 23.001482964},
        SunCase{"Longyearbyen, polar night", 2026, 12, 21, 78.22, 15.65, 1, 11.957520018,
                11.957520017},
        SunCase{"Sydney, midwinter", 2026, 6, 21, -33.87, 151.21, 10, 7.041810247, 16.886489012},
        SunCase{"Sydney, summer", 2026, 1, 10, -33.87, 151.21, 11, 5.984890748, 20.130699911},
        SunCase{"Equator at Greenwich", 2026, 3, 20, 0, 0, 0, 6.104478237, 18.104478237}));

TEST(SunTimes, UsesTheComputersPresentDate) {
    FixedClock clock;
    clock.Set(MakeLocal(2026, 6, 21, 23, 59), MakeGmt(2026, 6, 21, 21, 59));
    double sunrise = 0, sunset = 0;
    SunTimes(clock, 55.68, 12.57, 2, sunrise, sunset);
    EXPECT_NEAR(sunrise, 4.458210890, 1e-6);
    EXPECT_NEAR(sunset, 21.955421703, 1e-6);
}

struct DistanceCase {
    const char* what;
    double latP, lonP, latR, lonR;
    long km;
};

class MapDistanceCases : public testing::TestWithParam<DistanceCase> {};

TEST_P(MapDistanceCases, WorkInHundredthsOfADegree) {
    const DistanceCase& c = GetParam();
    EXPECT_EQ(MapDistance(c.latP, c.lonP, c.latR, c.lonR), c.km) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Points, MapDistanceCases,
    testing::Values(
        DistanceCase{"same point", 48.85, 2.35, 48.85, 2.35, 0},
        // The point is cut to 1000 hundredths, the reference is 1000.75: a hundredth apart.
        DistanceCase{"a point to itself", 10.0075, 20.0075, 10.0075, 20.0075, 1},
        // dx = 0.91 * 345 = 313, dy = 1.02 * 295 = 300: √(313² + 300²) = 433.
        DistanceCase{"Paris to London", 48.85, 2.35, 51.80, -1.10, 433},
        // 100 hundredths across longitude 180 instead of 35900 around the world.
        DistanceCase{"across the antimeridian", 0, 179.5, 0, -179.5, 91},
        DistanceCase{"across the antimeridian, westward", 0, -179.5, 0, 179.5, 91},
        // A reference at longitude 0 never takes the way across 180.
        DistanceCase{"reference on Greenwich", 0, 179, 0, 0, 16289},
        DistanceCase{"south and west", -33.87, -70.65, -34.87, -71.65, 137}));

TEST(ShowHrMn, WritesHoursAndTwoDigitMinutes) {
    EXPECT_EQ(ShowHrMn(5.25), "5:15");
    EXPECT_EQ(ShowHrMn(6.5), "6:30");
    EXPECT_EQ(ShowHrMn(0.01), "0:00");
    EXPECT_EQ(ShowHrMn(23.999), "23:59");
    EXPECT_EQ(ShowHrMn(12), "12:00");
}

} // namespace
} // namespace zentavo::test
