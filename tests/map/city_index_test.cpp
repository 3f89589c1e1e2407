// The city index finds the same city as a look at every city, and the view maps between
// pixels and degrees.
#include "map/city_index.h"
#include "map/map_view.h"
#include "map_support.h"

#include <gtest/gtest.h>
#include <random>

namespace zentavo::test {
namespace {

TEST(CityIndex, FindsTheNearestCityAsAScanDoes) {
    const WorldMapData& map = ShippedMap();
    std::mt19937 random(12);
    std::uniform_real_distribution<double> lon(-180, 180), lat(-60, 75);
    int found = 0;
    for (double radius : {0.05, 0.5, 3.6, 40.0}) {
        for (int i = 0; i < 2000; ++i) {
            const double x = lon(random), y = lat(random);
            const int expected = NearestCityByScan(map.cities.cities, x, y, radius);
            ASSERT_EQ(map.index.Nearest(x, y, radius), expected) << x << ' ' << y << ' ' << radius;
            found += expected >= 0;
        }
    }
    EXPECT_GT(found, 2000); // the cases are not all over the sea
}

TEST(CityIndex, TheNearestNotTheFirstAndNothingBeyondTheRadius) {
    std::vector<MapCity> cities(3);
    cities[0].pos = QPointF(0, 0);
    cities[1].pos = QPointF(1, 0);
    cities[2].pos = QPointF(1, 0); // same place as the one before: the first wins
    const CityIndex index(cities);
    EXPECT_EQ(index.Nearest(0.8, 0, 1), 1);
    EXPECT_EQ(index.Nearest(0.2, 0, 1), 0);
    EXPECT_EQ(index.Nearest(3, 0, 2), 1); // exactly on the radius
    EXPECT_EQ(index.Nearest(3.5, 0, 2), -1);
    EXPECT_EQ(CityIndex().Nearest(0, 0, 10), -1);
}

TEST(MapView, WidensTheExtentToTheWindowAndMapsPixels) {
    MapView view(QRectF(-180, -90, 360, 180), QSize(400, 400));
    // A square window shows the world's width and as much height.
    EXPECT_EQ(view.VisibleExtent(), QRectF(-180, -180, 360, 360));
    EXPECT_TRUE(view.AtFullWidth());
    EXPECT_EQ(view.ToMap(QPointF(0, 0)), QPointF(-180, 180));
    EXPECT_EQ(view.ToPixel(QPointF(0, 0)), QPointF(200, 200));
    view.SetExtent(QRectF(0, 40, 20, 10));
    EXPECT_EQ(view.VisibleExtent(), QRectF(0, 35, 20, 20));
    EXPECT_FALSE(view.AtFullWidth());
    view.PanByPixels(QPointF(40, -20)); // the map moves right and up
    EXPECT_EQ(view.Center(), QPointF(8, 44));
    view.CenterAt(QPointF(2.35, 48.85));
    EXPECT_EQ(view.VisibleExtent().center(), QPointF(2.35, 48.85));
    EXPECT_EQ(MapView::Scaled(QRectF(0, 0, 10, 4), 0.5), QRectF(2.5, 1, 5, 2));
    view.SetPixels(QSize(800, 400)); // a resize keeps the region
    EXPECT_EQ(view.VisibleExtent().center(), QPointF(2.35, 48.85));
    EXPECT_DOUBLE_EQ(view.VisibleExtent().height(), 10);
}

} // namespace
} // namespace zentavo::test
