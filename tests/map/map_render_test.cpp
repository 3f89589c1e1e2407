// Drawing the map: every country at the full extent, labels and cities by zoom level, and
// the frames drawn from the last image while the map moves.
#include "map/map_render.h"
#include "map_support.h"

#include <QGuiApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace zentavo::test {
namespace {

// Pictures need an application for their fonts.
class MapRender : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QGuiApplication::instance())
            app = new QGuiApplication(argc, argv);
    }
    static inline int argc = 1;
    static inline char name[] = "map_tests";
    static inline char* argv[] = {name, nullptr};
    static inline QGuiApplication* app = nullptr;
};

bool IsWhite(QRgb c) {
    return qRed(c) == 255 && qGreen(c) == 255 && qBlue(c) == 255;
}
bool IsYellow(QRgb c) {
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80;
}
int CountPixels(const QImage& image, bool (*test)(QRgb)) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(image.pixel(x, y));
    return n;
}

// A point inside the country: the first point of a grid over its largest ring that the
// country holds.
std::optional<QPointF> Inside(const CountryLayer& layer, int index) {
    const MapCountry& c = layer.countries[static_cast<size_t>(index)];
    for (int steps : {4, 16, 64})
        for (int i = 1; i < steps; ++i)
            for (int j = 1; j < steps; ++j) {
                const QPointF p(c.bounds.left() + c.bounds.width() * i / steps,
                                c.bounds.top() + c.bounds.height() * j / steps);
                if (CountryAt(layer, p) == index)
                    return p;
            }
    return std::nullopt;
}

TEST_F(MapRender, FullExtentDrawsEveryCountryAndNoLabelsOrCities) {
    const WorldMapData& map = ShippedMap();
    const MapView view(map.fullExtent, QSize(1920, 1080));
    const MapContent content = ContentFor(view, true, true);
    EXPECT_FALSE(content.countryTitles || content.cities || content.cityNames);
    const QImage image = RenderMap(map, view, content);
    ASSERT_EQ(image.size(), QSize(1920, 1080));
    int checked = 0;
    for (int i = 0; i < static_cast<int>(map.country.countries.size()); ++i) {
        const auto p = Inside(map.country, i);
        if (!p)
            continue;
        ++checked;
        const QPointF at = view.ToPixel(*p);
        const QPoint px(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
        bool drawn = false; // the pixel or one beside it: an island may be a single dot
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                drawn = drawn || !IsWhite(image.pixel(px + QPoint(dx, dy)));
        EXPECT_TRUE(drawn) << map.country.countries[size_t(i)].name.toStdString() << " at "
                           << p->x() << ' ' << p->y();
    }
    EXPECT_GT(checked, 230);
    EXPECT_EQ(image.pixel(view.ToPixel(QPointF(2.35, 46.5)).toPoint()), qRgb(0, 255, 255));
    EXPECT_TRUE(IsWhite(image.pixel(view.ToPixel(QPointF(-30, 30)).toPoint()))); // the sea
    EXPECT_EQ(CountPixels(image, IsYellow), 0);
}

TEST_F(MapRender, ZoomThresholdsSwitchTitlesCitiesAndNames) {
    const WorldMapData& map = ShippedMap();
    struct Case {
        double share; // of the full width
        bool cities, names;
        MapContent expected;
    };
    const Case cases[] = {
        {1.0, true, true, {false, false, false}},  {0.49, true, true, {true, false, false}},
        {0.32, true, true, {true, true, false}},   {0.32, false, true, {true, false, false}},
        {0.12, true, true, {true, true, false}},   {0.12, true, false, {true, true, false}},
        {0.12, false, true, {true, false, false}}, {0.05, true, true, {true, true, true}},
        {0.05, true, false, {true, true, false}},  {0.05, false, true, {true, false, false}},
    };
    for (const Case& c : cases) {
        MapView view(map.fullExtent, QSize(1000, 400));
        // A thin band, so that the width alone sets the scale.
        view.SetExtent(QRectF(-180 * c.share, 0, 360 * c.share, 1));
        const MapContent got = ContentFor(view, c.cities, c.names);
        EXPECT_EQ(got.countryTitles, c.expected.countryTitles) << c.share;
        EXPECT_EQ(got.cities, c.expected.cities) << c.share << c.cities;
        EXPECT_EQ(got.cityNames, c.expected.cityNames) << c.share << c.cities << c.names;
    }
    // Zoomed in on Paris the city shows as a yellow point with its name beside it.
    MapView view(map.fullExtent, QSize(600, 400));
    view.SetExtent(MapView::Scaled(map.fullExtent, 0.018));
    view.CenterAt(QPointF(2.3488, 48.85341));
    const QImage names = RenderMap(map, view, ContentFor(view, true, true));
    EXPECT_TRUE(IsYellow(names.pixel(300, 200)));
    const QImage points = RenderMap(map, view, ContentFor(view, true, false));
    EXPECT_TRUE(IsYellow(points.pixel(300, 200)));
    int black = 0, blackWithout = 0;
    for (int y = 170; y < 200; ++y)
        for (int x = 270; x < 330; ++x) {
            black += qGray(names.pixel(x, y)) < 60;
            blackWithout += qGray(points.pixel(x, y)) < 60;
        }
    EXPECT_GT(black, blackWithout + 10); // "Paris" written above its point
}

TEST_F(MapRender, FramesOfAPanComeFromTheLastImage) {
    const WorldMapData& map = ShippedMap();
    MapView view(map.fullExtent, QSize(800, 400));
    MapImageCache cache;
    const QImage first = cache.Image(map, view, {});
    EXPECT_EQ(&cache.Image(map, view, {}), &cache.Image(map, view, {})); // kept, not redrawn
    MapView moved = view;
    moved.PanByPixels(QPointF(100, 30));
    QImage frame(moved.Pixels(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    cache.DrawFrame(painter, moved);
    painter.end();
    for (QPoint p : {QPoint(200, 100), QPoint(400, 200), QPoint(600, 300)})
        EXPECT_EQ(frame.pixel(p + QPoint(100, 30)), first.pixel(p)) << p.x() << ',' << p.y();
    EXPECT_TRUE(IsWhite(frame.pixel(50, 10))); // uncovered until drawn afresh
}

} // namespace
} // namespace zentavo::test
