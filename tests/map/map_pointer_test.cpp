// What the labels say about the point under the mouse, on the places fixture's tables and the
// shipped map, with the clock on 15 January 2024 at noon in Denmark.
#include "map/map_pointer.h"
#include "map/sun_distance.h"
#include "map_support.h"
#include "support/places_fixture.h"

#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

struct Pointer : PlacesProgram {
    Pointer() { SetEntry(1, QStringLiteral("Denmark")); }
    const WorldMapData& map = ShippedMap();
};

TEST(MapPointer, ACityWithItsPopulationSunAndDistance) {
    Pointer t;
    ASSERT_TRUE(t.loaded);
    const QPointF at(12.6, 55.7); // near Copenhagen
    const QPointF paris(2.3488, 48.85341);
    const PointerInfo info =
        DescribePoint(t.program, t.map, at, 36, QStringLiteral("France, Paris "), paris);
    EXPECT_EQ(info.latitude, "Lat 55.70");
    EXPECT_EQ(info.longitude, "Lon 12.60");
    EXPECT_EQ(info.countryNum, "DNK");
    EXPECT_EQ(info.country, "Denmark");
    EXPECT_EQ(info.city, "Copenhagen");
    EXPECT_EQ(info.pop, "1,153,615");
    // Not "Denmark, Copenhagen" in these tables: the first line naming Copenhagen, on the
    // Danish clock of the day (+1, no saving in January).
    ASSERT_GT(info.line, 0);
    EXPECT_EQ(t.program.lineTable[info.line].Name(), QStringLiteral("Copenhagen"));
    double sunrise = 0, sunset = 0;
    SunTimesOn(2024, 1, 15, 55.7, 12.6, 1, sunrise, sunset);
    EXPECT_EQ(info.sun, "Sunrise : " + ShowHrMn(sunrise) + "\rSunset  : " + ShowHrMn(sunset));
    // 8:29:42 and 16:08:23 by PyEphem 4.1.4 (VSOP87, upper limb at -0:50).
    EXPECT_EQ(info.sun, "Sunrise : 8:29\rSunset  : 16:08");
    // GeodSolve -i (GeographicLib 2.1.2, WGS84): 1032289.993 m.
    EXPECT_EQ(info.distance, "Distance from Paris: 1032 km");
}

TEST(MapPointer, OpenSeaShowsDashes) {
    Pointer t;
    const PointerInfo info = DescribePoint(t.program, t.map, QPointF(-30, 30), 3.6,
                                           QStringLiteral("France, Paris "), QPointF(2.35, 48.85));
    EXPECT_EQ(info.countryNum, "--");
    EXPECT_EQ(info.country, "--");
    EXPECT_EQ(info.city, "--");
    EXPECT_EQ(info.pop, "--");
    EXPECT_EQ(info.sun, "---");
    EXPECT_EQ(info.distance, "Distance from Paris: 3441 km"); // GeodSolve: 3441074.622 m
}

TEST(MapPointer, ACityTheTablesLackHasNoSunAndAPlaceOffTheMapNoDistance) {
    Pointer t;
    // Reykjavik: no line names it or Iceland in the fixture.
    const PointerInfo info =
        DescribePoint(t.program, t.map, QPointF(-21.9, 64.1), 3.6,
                      QStringLiteral("United States, Eastern Time "), std::nullopt);
    EXPECT_EQ(info.country, "Iceland");
    EXPECT_EQ(info.line, 0);
    EXPECT_EQ(info.sun, "---");
    EXPECT_EQ(info.distance, "");
}

TEST(MapPointer, DistanceTextsLongAndShort) {
    EXPECT_EQ(DistanceText("Paris", 433), "Distance from Paris: 433 km");
    EXPECT_EQ(DistanceText("Twenty characters ok", 5), "Distance from Twenty characters ok: 5 km");
    EXPECT_EQ(DistanceText("Rio Grande do Sul, Porto", 12), "Dist.Rio Grande do Sul, Porto:12km");
    EXPECT_EQ(PopulationText(0), "0");
    EXPECT_EQ(PopulationText(1234567890), "1,234,567,890");
}

} // namespace
} // namespace zentavo::test
