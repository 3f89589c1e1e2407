/*
 * Places the point under the Sun from the instant through SunAt, and calls a place dark when its
 * longitude offset from that point passes HourAngle's half day for its latitude. Drawing walks the
 * view row by row, turns each row's latitude into a half day, and fills the longitude runs between
 * that row's sunset and the next sunrise.
 */
#include "map/night_shade.h"

#include "map/map_view.h"
#include "map/sun_distance.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zentavo {

using namespace sun;

namespace {

// Longitude brought into -180..180.
double WrapLongitude(double degrees) {
    // fmod keeps the sign of a negative argument, so the remainder is lifted into 0..360 before
    // the shift: -190 gives -10, then 350, then 170; +180 comes out as -180.
    double x = std::fmod(degrees + 180.0, 360.0);
    if (x < 0)
        x += 360.0;
    return x - 180.0;
}

const QColor kNight(0, 0, 48, 110);

} // namespace

SunOverhead SunOverheadAt(GmtTime instant) {
    using namespace std::chrono;
    const year_month_day date = DateOf(instant);
    // These are hours since midnight GMT. With the half day taken off, d counts days from 1
    // January 2000 at 12:00 GMT, which is what SunAt expects.
    const double hour = duration<double, std::ratio<3600>>(instant - floor<days>(instant)).count();
    const double d = DayNumber(static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                               static_cast<unsigned>(date.day())) -
                     0.5 + hour / 24.0;
    const SunCoordinates place = SunAt(d);
    SunOverhead sun;
    sun.declination = place.declination;
    // Solar noon at a longitude comes at 12 - longitude / 15 - equation of time, GMT.
    sun.longitude = WrapLongitude(15.0 * (12.0 - place.equationOfTime - hour));
    return sun;
}

bool IsNight(const SunOverhead& sun, double latitude, double longitude) {
    const double halfDay = HourAngle(latitude, sun.declination) / kDegree;
    return std::fabs(WrapLongitude(longitude - sun.longitude)) > halfDay;
}

void DrawNightShade(QPainter& painter, const MapView& view, const SunOverhead& sun) {
    const QSize pixels = view.Pixels();
    // West to east as far as the map goes, north and south to the poles: the map's data end
    // short of them, night does not.
    const QRectF world(view.FullExtent().left(), -90, view.FullExtent().width(), 180);
    const QRectF shown = view.VisibleExtent().intersected(world);
    if (shown.isEmpty())
        return;
    const double west = shown.left(), east = shown.right();
    const int left = static_cast<int>(std::floor(view.ToPixel(QPointF(west, 0)).x()));
    const int right = static_cast<int>(std::ceil(view.ToPixel(QPointF(east, 0)).x()));
    // The bottom of a QRectF is its larger y, which here is the north edge, so it gives the top
    // pixel row; rows are then clamped to the device's height.
    const int top = std::max(0, static_cast<int>(std::floor(view.ToPixel(shown.bottomLeft()).y())));
    const int bottom =
        std::min(pixels.height(), static_cast<int>(std::ceil(view.ToPixel(shown.topLeft()).y())));
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int y = std::min(top, bottom); y < std::max(top, bottom); ++y) {
        const double latitude = view.ToMap(QPointF(0, y + 0.5)).y();
        if (latitude < world.top() || latitude > world.bottom())
            continue;
        const double halfDay = HourAngle(latitude, sun.declination) / kDegree;
        if (halfDay >= 180.0)
            continue; // midnight sun
        if (halfDay <= 0.0) {
            painter.fillRect(QRect(left, y, right - left, 1), kNight);
            continue;
        }
        // Night runs from sunset eastwards round to sunrise, once every 360 degrees.
        const double dusk = sun.longitude + halfDay;
        const double dawn = sun.longitude + 360.0 - halfDay;
        // The range of k covers every night run that can touch west..east. For example, with the
        // Sun over 0 and a half day of 90, dusk is 90 and dawn is 270, so k runs from -2 to 1.
        // Only k = -1 (-180 to -90) and k = 0 (90 to 180) leave a run.
        const int first = static_cast<int>(std::floor((west - dawn) / 360.0));
        const int last = static_cast<int>(std::ceil((east - dusk) / 360.0));
        for (int k = first; k <= last; ++k) {
            const double from = std::max(west, dusk + 360.0 * k);
            const double to = std::min(east, dawn + 360.0 * k);
            if (from >= to)
                continue;
            const int x0 = static_cast<int>(std::lround(view.ToPixel(QPointF(from, latitude)).x()));
            const int x1 = static_cast<int>(std::lround(view.ToPixel(QPointF(to, latitude)).x()));
            if (x1 > x0)
                painter.fillRect(QRect(x0, y, x1 - x0, 1), kNight);
        }
    }
    painter.restore();
}

} // namespace zentavo
