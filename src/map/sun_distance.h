// Sunrise and sunset at a point, and the distance the world map shows: plain numbers in,
// plain numbers out. Latitudes and longitudes are decimal degrees, north and east positive;
// angles inside are radians; times are decimal hours of the place's clock.
//
// Example: at latitude 55.68, longitude 12.57 (Copenhagen) on 21 June 2026, clock offset 2,
// the Sun rises at 4:25 and sets at 21:57; Paris to London is 344 km.
#pragma once

#include <QString>

namespace zentavo {

class Messages;
class Clock;

namespace sun {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr double kDegree = kPi / 180;
// The Sun's upper limb on the horizon: 34' of refraction and 16' of semi-diameter below it.
// Sunrise and sunset take the semi-diameter of the day (SunCoordinates).
constexpr double kRefraction = 34.0 / 60.0 * kDegree;
constexpr double kRiseAltitude = -50.0 / 60.0 * kDegree;
} // namespace sun

// Days from 1 January 2000 to the date, by the calendar (1 January 2000 is day 0,
// 21 June 2026 day 9668).
double DayNumber(double year, double month, double day);

// Brings an angle into 0..2π; 2π itself stays 2π.
double NormalizeAngle(double x);

// The Sun's mean longitude and mean anomaly (both normalised) at d days from 1 January 2000,
// 12:00 GMT; returns its apparent ecliptic longitude.
double SunPosition(double d, double& meanLongitude, double& meanAnomaly);

// The Sun's declination (radians) and the equation of time (hours, mean minus apparent
// right ascension: solar noon comes that much before 12:00 of mean sun time) at d days from
// 1 January 2000, 12:00 GMT.
struct SunCoordinates {
    double declination = 0;
    double equationOfTime = 0;
    double semiDiameter = 16.0 / 60.0 * sun::kDegree; // radians, by the Earth's distance
};
SunCoordinates SunAt(double d);

// arctan(y/x) for x > 0; for x < 0 always π is added, so the range is -π/2..3π/2.
double ArcTan2(double y, double x);

// arcsin with a report through messages (when given) of an argument outside -1..1; beyond
// ±0.99999 it gives ±1.570796327.
double ArcSin(double x, Messages* messages = nullptr);

// Half the time the Sun's upper limb is above the horizon, as an angle, for a latitude
// (degrees) and the Sun's declination (radians): π for midnight sun, 0 for polar night.
double HourAngle(double latitude, double declination);

// Whether the Sun rises and sets on a day, does only one of the two (the first or last day
// of a polar day or night), or stays up or down all of it.
enum class SunDay { RisesAndSets, RisesOnly, SetsOnly, UpAllDay, DownAllDay };

// Sunrise and sunset on a given date, in hours of a clock z hours ahead of GMT: the first of
// each that happens between the date's midnight and the next on that clock, so both lie in
// 0..24. An event that does not happen on the date leaves its hour as it was.
SunDay SunTimesOn(int year, int month, int day, double latitude, double longitude, double z,
                  double& sunrise, double& sunset);

// The same for the computer's present date.
SunDay SunTimes(const Clock& clock, double latitude, double longitude, double z, double& sunrise,
                double& sunset);

// The two lines the map shows for a day: "Sunrise : 4:25\rSunset  : 21:57", "No sunrise\r
// Sunset  : 23:38" or "Sunrise : 0:24\rNo sunset", or one line, "Sun up all day" or "Sun down
// all day".
QString SunText(SunDay day, double sunrise, double sunset);

// Kilometres between a point and a reference place, both in degrees, along the shortest
// path on the WGS84 ellipsoid, rounded to the nearest kilometre.
long MapDistance(double latP, double lonP, double latR, double lonR);

// Decimal hours as the map writes them: 5.25 -> "5:15", 6.5 -> "6:30".
QString ShowHrMn(double t);

} // namespace zentavo
