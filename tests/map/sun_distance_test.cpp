// Sun and distance arithmetic against independent references: distances from GeographicLib's
// own command-line solver, sunrise and sunset from a full planetary theory of the Sun.
#include "map/sun_distance.h"
#include "support/test_program.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zentavo::test {
namespace {

using namespace zentavo::sun;

TEST(DayNumber, CountsCalendarDaysFromTheFirstOf2000) {
    EXPECT_EQ(DayNumber(2000, 1, 1), 0);
    EXPECT_EQ(DayNumber(1999, 12, 31), -1);
    EXPECT_EQ(DayNumber(2000, 3, 1), 60);    // 2000 is a leap year
    EXPECT_EQ(DayNumber(2024, 3, 1), 8826);  // 24 years with 6 leap days, 31 + 29 days
    EXPECT_EQ(DayNumber(2026, 6, 21), 9668); // 26 years with 7 leap days, 151 + 20 days
    EXPECT_EQ(DayNumber(1950, 1, 1), -18262);
}

TEST(NormalizeAngle, BringsAnglesIntoZeroToTwoPiAndKeepsTwoPi) {
    EXPECT_DOUBLE_EQ(NormalizeAngle(kTwoPi), kTwoPi);
    EXPECT_DOUBLE_EQ(NormalizeAngle(0), 0);
    EXPECT_NEAR(NormalizeAngle(-1), kTwoPi - 1, 1e-12);
    EXPECT_NEAR(NormalizeAngle(-13), 3 * kTwoPi - 13, 1e-12);
    EXPECT_NEAR(NormalizeAngle(20), 20 - 3 * kTwoPi, 1e-12);
}

TEST(SunAt, DeclinationAndEquationOfTimeAtKnownDates) {
    // Almanac values for 2026 (declination to 0.05 degree, equation of time to 0.2 min):
    // the March equinox on 20 March 14:46 GMT, the June solstice on 21 June 08:24 GMT at
    // +23.44 degrees; the equation of time about +16.4 min early in November, -14.2 min
    // mid-February (sundial slow).
    const double equinox = DayNumber(2026, 3, 20) - 0.5 + (14 + 46 / 60.0) / 24;
    EXPECT_NEAR(SunAt(equinox).declination / kDegree, 0, 0.02);
    const double solstice = DayNumber(2026, 6, 21) - 0.5 + (8 + 24 / 60.0) / 24;
    EXPECT_NEAR(SunAt(solstice).declination / kDegree, 23.44, 0.02);
    EXPECT_NEAR(SunAt(DayNumber(2026, 11, 3)).equationOfTime * 60, 16.4, 0.2);
    EXPECT_NEAR(SunAt(DayNumber(2026, 2, 11)).equationOfTime * 60, -14.2, 0.2);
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

TEST(HourAngle, TheUpperLimbFiftyMinutesBelowTheHorizon) {
    // At the equator with the Sun on it the day is half a turn plus twice the 50' dip.
    EXPECT_NEAR(HourAngle(0, 0), kPi / 2 + 50.0 / 60.0 * kDegree, 1e-12);
    // Mirror images: Sydney's midwinter day is as long as Los Angeles' midsummer day.
    EXPECT_NEAR(HourAngle(33.87, 23.44 * kDegree), HourAngle(-33.87, -23.44 * kDegree), 1e-12);
    EXPECT_EQ(HourAngle(70, 23.4 * kDegree), kPi); // midnight sun
    EXPECT_EQ(HourAngle(70, -23.4 * kDegree), 0);  // polar night
    EXPECT_EQ(HourAngle(90, 1 * kDegree), kPi);
    EXPECT_EQ(HourAngle(-90, 1 * kDegree), 0);
}

struct SunCase {
    const char* what;
    int year, month, day;
    double latitude, longitude, z;
    double sunrise, sunset; // hours of the clock z hours ahead of GMT
};

// The reference's times, hours minutes and seconds, as decimal hours.
constexpr double Hms(int h, int m, int s) {
    return h + m / 60.0 + s / 3600.0;
}

// Within a minute of the reference up to latitude 60, within five up to the polar circles.
double Allowed(double latitude) {
    return std::fabs(latitude) <= 60 ? 1.0 / 60 : 5.0 / 60;
}

// Hours apart on a 24-hour dial.
double Apart(double a, double b) {
    return std::fabs(std::remainder(a - b, 24.0));
}

class SunTimesCases : public testing::TestWithParam<SunCase> {};

TEST_P(SunTimesCases, AgreeWithTheEphemeris) {
    const SunCase& c = GetParam();
    double sunrise = -99, sunset = -99;
    EXPECT_EQ(SunTimesOn(c.year, c.month, c.day, c.latitude, c.longitude, c.z, sunrise, sunset),
              SunDay::RisesAndSets);
    EXPECT_LT(Apart(sunrise, c.sunrise), Allowed(c.latitude)) << c.what << ": " << sunrise;
    EXPECT_LT(Apart(sunset, c.sunset), Allowed(c.latitude)) << c.what << ": " << sunset;
    EXPECT_GE(sunrise, 0);
    EXPECT_LT(sunrise, 24);
    EXPECT_GE(sunset, 0);
    EXPECT_LT(sunset, 24);
}

// Reference: PyEphem 4.1.4 (the XEphem library's full VSOP87 theory of the Sun, not the
// low-precision formulae), rise and set of the upper limb with the horizon at -0:34 and no
// pressure model, i.e. the almanac convention of 34' refraction and the Sun's true
// semi-diameter; times converted to the clock offset given.
INSTANTIATE_TEST_SUITE_P(Places, SunTimesCases,
                         testing::Values(SunCase{"Copenhagen, equinox", 2026, 3, 20, 55.6761,
                                                 12.5683, 1, Hms(6, 12, 15), Hms(18, 23, 15)},
                                         SunCase{"Copenhagen, midsummer", 2026, 6, 21, 55.6761,
                                                 12.5683, 2, Hms(4, 25, 23), Hms(21, 57, 40)},
                                         SunCase{"Copenhagen, midwinter", 2026, 12, 21, 55.6761,
                                                 12.5683, 1, Hms(8, 37, 6), Hms(15, 38, 25)},
                                         SunCase{"Quito, equinox", 2026, 9, 23, -0.1807, -78.4678,
                                                 -5, Hms(6, 2, 56), Hms(18, 9, 24)},
                                         SunCase{"Singapore, equinox", 2026, 3, 20, 1.3521,
                                                 103.8198, 8, Hms(7, 9, 0), Hms(19, 15, 29)},
                                         SunCase{"New York, November", 2026, 11, 1, 40.7128,
                                                 -74.0060, -5, Hms(6, 26, 26), Hms(16, 52, 14)},
                                         SunCase{"Sydney, midwinter", 2026, 6, 21, -33.8688,
                                                 151.2093, 10, Hms(6, 59, 58), Hms(16, 53, 47)},
                                         SunCase{"Sydney, summer", 2026, 1, 10, -33.8688, 151.2093,
                                                 11, Hms(5, 54, 51), Hms(20, 9, 50)},
                                         SunCase{"Cape Town, midsummer", 2026, 12, 21, -33.9249,
                                                 18.4241, 2, Hms(5, 31, 47), Hms(19, 56, 54)},
                                         SunCase{"Tokyo, 2025", 2025, 2, 10, 35.6762, 139.6503, 9,
                                                 Hms(6, 33, 40), Hms(17, 17, 56)},
                                         SunCase{"Los Angeles, 1999", 1999, 7, 4, 34.0522,
                                                 -118.2437, -7, Hms(5, 46, 27), Hms(20, 8, 3)},
                                         SunCase{"Helsinki, 2030 midwinter", 2030, 12, 21, 60.1699,
                                                 24.9384, 2, Hms(9, 23, 44), Hms(15, 12, 47)},
                                         SunCase{"Ushuaia, midsummer", 2026, 12, 21, -54.8019,
                                                 -68.3030, -3, Hms(4, 51, 23), Hms(22, 11, 21)},
                                         SunCase{"Reykjavik, equinox", 2026, 3, 20, 64.1466,
                                                 -21.9426, 0, Hms(7, 28, 37), Hms(19, 43, 25)},
                                         SunCase{"Tromso, equinox", 2026, 9, 23, 69.6492, 18.9553,
                                                 2, Hms(6, 27, 52), Hms(18, 43, 7)},
                                         SunCase{"Anchorage, midsummer", 2026, 6, 21, 61.2181,
                                                 -149.9003, -8, Hms(4, 20, 21), Hms(23, 42, 37)}));

TEST(SunTimes, PolarDayAndNightAtBothSolstices) {
    struct Case {
        const char* what;
        double latitude, longitude;
        int month;
        SunDay day;
        const char* text;
    };
    // Longyearbyen has midnight sun from April to August and polar night from November to
    // January; McMurdo the other way round.
    const Case cases[] = {
        {"Longyearbyen, June", 78.2232, 15.6267, 6, SunDay::UpAllDay, "Sun up all day"},
        {"Longyearbyen, December", 78.2232, 15.6267, 12, SunDay::DownAllDay, "Sun down all day"},
        {"McMurdo, June", -77.8419, 166.6863, 6, SunDay::DownAllDay, "Sun down all day"},
        {"McMurdo, December", -77.8419, 166.6863, 12, SunDay::UpAllDay, "Sun up all day"},
    };
    for (const Case& c : cases) {
        double sunrise = -99, sunset = -99;
        const SunDay day =
            SunTimesOn(2026, c.month, 21, c.latitude, c.longitude, 1, sunrise, sunset);
        EXPECT_EQ(day, c.day) << c.what;
        EXPECT_EQ(SunText(day, sunrise, sunset), c.text) << c.what;
        EXPECT_EQ(sunrise, -99) << c.what;
        EXPECT_EQ(sunset, -99) << c.what;
    }
    EXPECT_EQ(SunText(SunDay::RisesAndSets, 4.45, 21.96), "Sunrise : 4:27\rSunset  : 21:57");
}

// On the first or last day of a polar day or night only one of the two happens: the other
// is said not to, and its hour is left alone.
TEST(SunTimes, OnlyOneOfSunriseAndSunsetOnTheEdgesOfPolarDayAndNight) {
    double sunrise = -99, sunset = -99;
    EXPECT_EQ(SunTimesOn(2026, 7, 17, 67.948, 151.57, 10, sunrise, sunset), SunDay::SetsOnly);
    EXPECT_EQ(sunrise, -99);
    EXPECT_NEAR(sunset, Hms(23, 38, 30), 3.5 / 60); // grazing: see the ztv test
    EXPECT_EQ(SunText(SunDay::SetsOnly, sunrise, 23.64), "No sunrise\rSunset  : 23:38");
    sunrise = sunset = -99;
    EXPECT_EQ(SunTimesOn(2026, 6, 11, 66.067, 148.774, 10, sunrise, sunset), SunDay::RisesOnly);
    EXPECT_EQ(sunset, -99);
    EXPECT_NEAR(sunrise, Hms(0, 24, 30), 3.5 / 60);
    EXPECT_EQ(SunText(SunDay::RisesOnly, 0.41, sunset), "Sunrise : 0:24\rNo sunset");
}

TEST(SunTimes, AClockFarFromItsSunTimeKeepsItsOwnDate) {
    // Kiritimati keeps GMT+14 at longitude 157 W: its sunrise is still in the morning.
    double sunrise = 0, sunset = 0;
    ASSERT_EQ(SunTimesOn(2026, 6, 21, 1.87, -157.4, 14, sunrise, sunset), SunDay::RisesAndSets);
    EXPECT_GT(sunrise, 5);
    EXPECT_LT(sunrise, 8);
    EXPECT_GT(sunset, 17);
    EXPECT_LT(sunset, 20);
}

TEST(SunTimes, UsesTheComputersPresentDate) {
    FixedClock clock;
    clock.Set(MakeLocal(2026, 6, 21, 23, 59), MakeGmt(2026, 6, 21, 21, 59));
    double sunrise = 0, sunset = 0, onDate = 0, setOnDate = 0;
    SunTimes(clock, 55.6761, 12.5683, 2, sunrise, sunset);
    SunTimesOn(2026, 6, 21, 55.6761, 12.5683, 2, onDate, setOnDate);
    EXPECT_EQ(sunrise, onDate);
    EXPECT_EQ(sunset, setOnDate);
}

struct DistanceCase {
    const char* what;
    double latP, lonP, latR, lonR;
    double metres;
};

class MapDistanceCases : public testing::TestWithParam<DistanceCase> {};

TEST_P(MapDistanceCases, MatchTheGeodesic) {
    const DistanceCase& c = GetParam();
    EXPECT_EQ(MapDistance(c.latP, c.lonP, c.latR, c.lonR), std::lround(c.metres / 1000)) << c.what;
    EXPECT_EQ(MapDistance(c.latR, c.lonR, c.latP, c.lonP), std::lround(c.metres / 1000)) << c.what;
}

// Metres from GeographicLib 2.1.2's GeodSolve -i -p 3 (WGS84), run once on each pair.
INSTANTIATE_TEST_SUITE_P(
    Points, MapDistanceCases,
    testing::Values(
        DistanceCase{"same point", 55.6761, 12.5683, 55.6761, 12.5683, 0.000},
        DistanceCase{"across Copenhagen", 55.6761, 12.5683, 55.6867, 12.5701, 1185.581},
        DistanceCase{"Paris to London", 48.8566, 2.3522, 51.5074, -0.1278, 343923.120},
        DistanceCase{"New York to London", 40.7128, -74.0060, 51.5074, -0.1278, 5585233.579},
        DistanceCase{"Reykjavik to Oslo", 64.1466, -21.9426, 59.9139, 10.7522, 1753393.231},
        DistanceCase{"Longyearbyen to Utqiagvik, over the pole", 78.2232, 15.6267, 71.2906,
                     -156.7886, 3396974.040},
        DistanceCase{"across the pole at 89 N", 89, 0, 89, 180, 223387.730},
        DistanceCase{"McMurdo to the South Pole", -77.8419, 166.6863, -90, 0, 1357782.413},
        DistanceCase{"a quarter of the equator", 0, 0, 0, 90, 10018754.171},
        DistanceCase{"across the antimeridian", 0, 179.5, 0, -179.5, 111319.491},
        DistanceCase{"Tokyo to San Francisco", 35.6762, 139.6503, 37.7749, -122.4194, 8293443.176},
        DistanceCase{"Sydney to London", -33.8688, 151.2093, 51.5074, -0.1278, 16989295.771},
        DistanceCase{"Buenos Aires to Sydney", -34.6037, -58.3816, -33.8688, 151.2093,
                     11823920.354},
        DistanceCase{"Madrid to Auckland, nearly antipodes", 40.4168, -3.7038, -36.8485, 174.7633,
                     19587876.268},
        DistanceCase{"nearly antipodal on the equator", 1, 0, -1, 179.5, 19980861.909},
        DistanceCase{"antipodes on the equator, over a pole", 0, 0, 0, 180, 20003931.459}));

TEST(ShowHrMn, WritesHoursAndTwoDigitMinutes) {
    EXPECT_EQ(ShowHrMn(5.25), "5:15");
    EXPECT_EQ(ShowHrMn(6.5), "6:30");
    EXPECT_EQ(ShowHrMn(0.01), "0:00");
    EXPECT_EQ(ShowHrMn(23.999), "23:59");
    EXPECT_EQ(ShowHrMn(12), "12:00");
}

} // namespace
} // namespace zentavo::test
