#include "map/sun_distance.h"

#include "core/civil_time.h"
#include "core/services.h"

#include <GeographicLib/Geodesic.hpp>

#include <chrono>
#include <cmath>

namespace zentavo {

using namespace sun;

// The Sun's place comes from the low-precision formulae the national almanac offices publish
// for 1950-2050 (good to 0.01 degree), worked at the instant of each event. Older formulae
// with a day count cut to whole days ran up to four days late and set the horizon by the
// Sun's centre; the declination then missed by over a degree near the equinoxes, which put
// sunrise and sunset tens of minutes off near the polar circles.

double DayNumber(double y, double m, double d) {
    using namespace std::chrono;
    const year_month_day date{year{static_cast<int>(y)}, month{static_cast<unsigned>(m)},
                              day{static_cast<unsigned>(d)}};
    const year_month_day epoch{year{2000}, January, day{1}};
    return static_cast<double>((sys_days(date) - sys_days(epoch)).count());
}

double NormalizeAngle(double x) {
    if (!std::isfinite(x))
        return x;
    if (x > kTwoPi)
        x = std::fmod(x, kTwoPi);
    else if (x < 0)
        x = std::fmod(x, kTwoPi) + kTwoPi;
    return x;
}

double SunPosition(double d, double& meanLongitude, double& meanAnomaly) {
    meanLongitude = NormalizeAngle((280.460 + 0.9856474 * d) * kDegree);
    meanAnomaly = NormalizeAngle((357.528 + 0.9856003 * d) * kDegree);
    const double g = meanAnomaly;
    return NormalizeAngle(meanLongitude + 1.915 * kDegree * std::sin(g) +
                          0.020 * kDegree * std::sin(2 * g));
}

SunCoordinates SunAt(double d) {
    double l = 0, g = 0;
    const double lambda = SunPosition(d, l, g);
    const double epsilon = (23.439 - 0.0000004 * d) * kDegree;
    const double alpha = ArcTan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda));
    SunCoordinates sun;
    sun.declination = std::asin(std::sin(epsilon) * std::sin(lambda));
    // Mean minus apparent right ascension, taken the short way round.
    const double e = std::remainder(l - alpha, kTwoPi);
    sun.equationOfTime = e / kTwoPi * 24;
    return sun;
}

double ArcTan2(double y, double x) {
    if (x > 0)
        return std::atan(y / x);
    if (x < 0)
        return std::atan(y / x) + kPi;
    return y < 0 ? -kPi / 2 : kPi / 2;
}

double ArcSin(double x, Messages* messages) {
    if (std::fabs(x) > 1 && messages)
        messages->Inform(QStringLiteral("Asin function called with x > 1 or x < -1 :  ") +
                         QString::number(x, 'g', 15));
    if (x > 0.99999)
        return 1.570796327;
    if (x < -0.99999)
        return -1.570796327;
    return std::atan(x / std::sqrt(1 - x * x));
}

double HourAngle(double latitude, double declination) {
    const double phi = latitude * kDegree;
    const double above = std::sin(kRiseAltitude) - std::sin(phi) * std::sin(declination);
    const double across = std::cos(phi) * std::cos(declination);
    if (std::fabs(across) < 1e-12) // at a pole the Sun circles at one height all day
        return above > 0 ? 0 : kPi;
    const double c = above / across;
    if (c >= 1)
        return 0;
    if (c <= -1)
        return kPi;
    return std::acos(c);
}

namespace {

// The hour (GMT, counted from the date's midnight GMT) of the sunrise (side -1) or sunset
// (side +1) about a noon of mean sun time, the estimate from the Sun's place at noon worked
// again with its place at the estimated hour: once is enough to the second, as the
// declination moves at most 0.4 degree a day.
double EventHour(double day, double meanNoon, double latitude, double hour, int side) {
    const SunCoordinates sun = SunAt(day - 0.5 + hour / 24);
    return meanNoon - sun.equationOfTime + side * HourAngle(latitude, sun.declination) / kPi * 12;
}

double WithinDay(double t) {
    if (!std::isfinite(t))
        return t;
    t = std::fmod(t, 24.0);
    return t < 0 ? t + 24 : t;
}

} // namespace

SunDay SunTimesOn(int year, int month, int day, double latitude, double longitude, double z,
                  double& sunrise, double& sunset) {
    const double d = DayNumber(year, month, day);
    // The solar noon nearest midday on the place's clock, in hours GMT from the date's
    // midnight GMT: a clock far from its longitude's sun time keeps its own date.
    const double mean = 12 - longitude / 15;
    const double approx = mean + 24 * std::round((longitude / 15 - z) / 24);
    const SunCoordinates noonSun = SunAt(d - 0.5 + approx / 24);
    const double h = HourAngle(latitude, noonSun.declination);
    if (h <= 0)
        return SunDay::DownAllDay;
    if (h >= kPi)
        return SunDay::UpAllDay;
    const double noon = approx - noonSun.equationOfTime;
    const double halfDay = h / kPi * 12;
    sunrise = WithinDay(EventHour(d, approx, latitude, noon - halfDay, -1) + z);
    sunset = WithinDay(EventHour(d, approx, latitude, noon + halfDay, +1) + z);
    return SunDay::RisesAndSets;
}

SunDay SunTimes(const Clock& clock, double latitude, double longitude, double z, double& sunrise,
                double& sunset) {
    const auto date = DateOf(clock.Now().local);
    return SunTimesOn(static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
                      static_cast<int>(unsigned(date.day())), latitude, longitude, z, sunrise,
                      sunset);
}

QString SunText(SunDay day, double sunrise, double sunset) {
    switch (day) {
    case SunDay::UpAllDay:
        return QStringLiteral("Sun up all day");
    case SunDay::DownAllDay:
        return QStringLiteral("Sun down all day");
    case SunDay::RisesAndSets:
        break;
    }
    return QStringLiteral("Sunrise : ") + ShowHrMn(sunrise) + QStringLiteral("\rSunset  : ") +
           ShowHrMn(sunset);
}

long MapDistance(double latP, double lonP, double latR, double lonR) {
    double metres = 0;
    GeographicLib::Geodesic::WGS84().Inverse(latP, lonP, latR, lonR, metres);
    return std::lround(metres / 1000);
}

QString ShowHrMn(double t) {
    const double h = std::trunc(t);
    const double m = std::trunc((t - h) * 60);
    return QString::number(static_cast<long>(h)) + QLatin1Char(':') +
           QStringLiteral("%1").arg(static_cast<long>(m), 2, 10, QLatin1Char('0'));
}

} // namespace zentavo
