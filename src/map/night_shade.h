// Night on the world map: where the Sun stands overhead at an instant, whether it is down at
// a point, and the shade drawn over a view where it is. Worked with the map's own sun
// routines, so the shade's edge is the sunrise and sunset the map tells for a place.
//
// Example: at 12:00 GMT on 21 June 2026 the Sun is overhead near latitude 23.4 N, longitude
// 0; Copenhagen (55.68 N, 12.57 E) is in daylight from about 2.4 to 20.0 GMT.
#pragma once

#include "core/civil_time.h"

class QPainter;

namespace zentavo {

class MapView;

// The point under the Sun: its declination (radians) and its longitude (degrees, -180..180).
struct SunOverhead {
    double declination = 0;
    double longitude = 0;
};

SunOverhead SunOverheadAt(GmtTime instant);

// Whether the Sun is down at a point (degrees): the point's hour angle is beyond half the
// day length that HourAngle gives for its latitude.
bool IsNight(const SunOverhead& sun, double latitude, double longitude);

// Darkens the parts of the world in the view where the Sun is down; one run of pixels per
// row of the view, so a frame costs a few hundred small fills.
void DrawNightShade(QPainter& painter, const MapView& view, const SunOverhead& sun);

} // namespace zentavo
