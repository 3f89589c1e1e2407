// Sunrise and sunset at a point, and the rough distance the world map shows: plain numbers in,
// plain numbers out. Latitudes and longitudes are decimal degrees, north and east positive;
// angles inside are radians; times are decimal hours of the place's clock.
//
// Example: at latitude 55.68, longitude 12.57 (Copenhagen) on 21 June 2026, clock offset 2,
// the Sun rises at about 4.4 and sets at about 22.0 hours.
#pragma once

#include <QString>

namespace zentavo {

class Messages;
class Clock;

namespace sun {
// The program's truncated constants, used alike by every routine below.
constexpr double kDegree = 0.017453292519943278;
constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;
} // namespace sun

// Days from the program's epoch: whole days, computed with cut divisions (and the constant
// 730532), so 1 January 2000 is day -1.
double DayNumber(double year, double month, double day);

// Brings an angle into 0..2π; 2π itself stays 2π.
double NormalizeAngle(double x);

// The Sun's mean longitude and mean anomaly (both normalised) for a day count; returns its
// ecliptic longitude.
double SunPosition(double d, double& meanLongitude, double& meanAnomaly);

// arctan(y/x) for x > 0; for x < 0 always π is added, so the range is -π/2..3π/2.
double ArcTan2(double y, double x);

// arcsin with a report through messages (when given) of an argument outside -1..1; beyond
// ±0.99999 it gives ±1.570796327.
double ArcSin(double x, Messages* messages = nullptr);

// Half the length of the day as an angle: π for midnight sun, 0 for polar night.
double HourAngle(double latitude, double declination);

// Sunrise and sunset on a given date, in hours of a clock z hours ahead of GMT; both lie in
// 0..24 (an hour past midnight is brought back by 24, one before midnight forward by 24).
void SunTimesOn(int year, int month, int day, double latitude, double longitude, double z,
                double& sunrise, double& sunset);

// The same for the computer's present date.
void SunTimes(const Clock& clock, double latitude, double longitude, double z, double& sunrise,
              double& sunset);

// Kilometres between a point and a reference place, both in degrees, worked in hundredths
// of a degree with 0.91 km per hundredth of longitude and 1.02 per hundredth of latitude the
// world over, going across longitude 180 when that is shorter.
long MapDistance(double latP, double lonP, double latR, double lonR);

// Decimal hours as the map writes them: 5.25 -> "5:15", 6.5 -> "6:30".
QString ShowHrMn(double t);

} // namespace zentavo
