// Night on the map: the point under the Sun, night at a point agreeing with the map's own
// sunrise and sunset, and the shade drawn over a view.
#include "map/night_shade.h"

#include "map/map_view.h"
#include "map/sun_distance.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace zentavo {
namespace {

TEST(NightShade, TheSunOverheadAtTheSolsticesAndNoon) {
    const SunOverhead june = SunOverheadAt(MakeGmt(2026, 6, 21, 12, 0));
    EXPECT_NEAR(june.declination / sun::kDegree, 23.44, 0.1);
    EXPECT_NEAR(june.longitude, 0.0, 1.0);
    const SunOverhead december = SunOverheadAt(MakeGmt(2026, 12, 21, 18, 0));
    EXPECT_NEAR(december.declination / sun::kDegree, -23.44, 0.1);
    EXPECT_NEAR(december.longitude, -90.0, 1.5);
    // Early in November the Sun runs about 16 minutes ahead of the clock: at 12:00 GMT it
    // has crossed Greenwich already and stands 4 degrees west.
    EXPECT_NEAR(SunOverheadAt(MakeGmt(2026, 11, 3, 12, 0)).longitude, -4.1, 0.3);
}

// The shade's edge is where the map's sunrise and sunset put it, in either hemisphere.
TEST(NightShade, NightBeginsAtTheMapsSunsetAndEndsAtItsSunrise) {
    struct Place {
        const char* name;
        double latitude, longitude;
        int year, month, day;
    };
    const Place places[] = {
        {"Copenhagen in June", 55.68, 12.57, 2026, 6, 21},
        {"Copenhagen in December", 55.68, 12.57, 2026, 12, 10},
        {"Sydney in June", -33.87, 151.21, 2026, 6, 21},
        {"Quito in March", -0.22, -78.5, 2026, 3, 15},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        double sunrise = 0, sunset = 0;
        SunTimesOn(p.year, p.month, p.day, p.latitude, p.longitude, 0, sunrise, sunset);
        const GmtTime day = MakeGmt(p.year, p.month, p.day);
        auto nightAt = [&](double hour) {
            const GmtTime t = day + std::chrono::seconds(std::lround(hour * 3600));
            return IsNight(SunOverheadAt(t), p.latitude, p.longitude);
        };
        for (const auto& [hour, night] : {std::pair{sunrise - 0.1, true},
                                          {sunrise + 0.1, false},
                                          {sunset - 0.1, false},
                                          {sunset + 0.1, true}}) {
            // An edge past midnight GMT lies on the day before or after; the sun moves
            // little in a day.
            double h = hour;
            if (h < 0)
                h += 24;
            if (h > 24)
                h -= 24;
            EXPECT_EQ(nightAt(h), night) << hour;
        }
    }
}

TEST(NightShade, MidnightSunAndPolarNight) {
    const SunOverhead juneMidnight = SunOverheadAt(MakeGmt(2026, 6, 21, 0, 0));
    EXPECT_FALSE(IsNight(juneMidnight, 78.2, 15.6));
    EXPECT_TRUE(IsNight(juneMidnight, -78.0, 15.6));
    const SunOverhead decemberNoon = SunOverheadAt(MakeGmt(2026, 12, 21, 12, 0));
    EXPECT_TRUE(IsNight(decemberNoon, 78.2, 15.6));
    EXPECT_FALSE(IsNight(decemberNoon, -78.0, 15.6));
}

TEST(NightShade, DrawsOnlyWhereTheSunIsDown) {
    const MapView view(QRectF(-180, -90, 360, 180), QSize(720, 360));
    QImage image(view.Pixels(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const SunOverhead sun = SunOverheadAt(MakeGmt(2026, 6, 21, 12, 0));
    {
        QPainter painter(&image);
        DrawNightShade(painter, view, sun);
    }
    auto shaded = [&](double lon, double lat) {
        const QPoint p = view.ToPixel(QPointF(lon, lat)).toPoint();
        return image.pixelColor(p) != QColor(Qt::white);
    };
    EXPECT_FALSE(shaded(0, 0));    // noon on the equator
    EXPECT_TRUE(shaded(179, 0));   // midnight on the equator
    EXPECT_TRUE(shaded(-179, 0));  // the same night across longitude 180
    EXPECT_FALSE(shaded(179, 80)); // midnight sun
    EXPECT_TRUE(shaded(179, -80)); // polar night
    EXPECT_FALSE(shaded(80, 10));  // afternoon in India
    EXPECT_TRUE(shaded(-120, 35)); // before dawn in California
    for (int x = 0; x < 720; x += 7)
        for (int y = 0; y < 360; y += 7) {
            const QPointF at = view.ToMap(QPointF(x + 0.5, y + 0.5));
            // Pixels right at the edge may go either way.
            const double lon = at.x();
            if (IsNight(sun, at.y(), lon - 0.6) != IsNight(sun, at.y(), lon + 0.6) ||
                IsNight(sun, at.y() - 0.6, lon) != IsNight(sun, at.y() + 0.6, lon))
                continue;
            EXPECT_EQ(image.pixelColor(x, y) != QColor(Qt::white), IsNight(sun, at.y(), lon))
                << x << "," << y;
        }
}

// The map's data end at 83.6 N; the polar night goes on to the pole, in the shade too.
TEST(NightShade, ReachesThePolesBeyondTheMapsData) {
    MapView view(QRectF(-180, -55.9, 360, 139.5), QSize(720, 360));
    view.SetExtent(QRectF(-180, -90, 360, 180));
    QImage image(view.Pixels(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        DrawNightShade(painter, view, SunOverheadAt(MakeGmt(2026, 12, 21, 12, 0)));
    }
    for (const double latitude : {80.0, 86.0, 89.5}) {
        const QPoint p = view.ToPixel(QPointF(10, latitude)).toPoint();
        EXPECT_NE(image.pixelColor(p), QColor(Qt::white)) << latitude;
    }
    // The midnight sun round the South Pole stays unshaded.
    EXPECT_EQ(image.pixelColor(view.ToPixel(QPointF(10, -89.5)).toPoint()), QColor(Qt::white));
}

} // namespace
} // namespace zentavo
