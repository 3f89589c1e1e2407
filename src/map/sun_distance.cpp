#include "map/sun_distance.h"

#include "core/civil_time.h"
#include "core/services.h"

#include <GeographicLib/Geodesic.hpp>

#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

namespace zentavo {

using namespace sun;

// The Sun's place comes from the formulae of low accuracy of the astronomical algorithms
// (the equation of the centre to three terms, aberration and the main term of nutation; good
// to about 0.003 degree), worked at the instant of each event: a Sun that only grazes the
// horizon at night in the polar summer rises or sets minutes later for each hundredth of a
// degree. Older formulae with a day count cut to whole days ran up to four days late and set
// the horizon by the Sun's centre; the declination then missed by over a degree near the
// equinoxes, which put sunrise and sunset tens of minutes off near the polar circles.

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
    // Julian centuries from 1 January 2000, 12:00.
    const double t = d / 36525;
    meanLongitude = NormalizeAngle((280.46646 + t * (36000.76983 + 0.0003032 * t)) * kDegree);
    meanAnomaly = NormalizeAngle((357.52911 + t * (35999.05029 - 0.0001537 * t)) * kDegree);
    const double g = meanAnomaly;
    const double centre = (1.914602 - t * (0.004817 + 0.000014 * t)) * std::sin(g) +
                          (0.019993 - 0.000101 * t) * std::sin(2 * g) + 0.000289 * std::sin(3 * g);
    // The apparent longitude: aberration and the nutation's main term.
    const double node = (125.04 - 1934.136 * t) * kDegree;
    return NormalizeAngle(meanLongitude + (centre - 0.00569 - 0.00478 * std::sin(node)) * kDegree);
}

SunCoordinates SunAt(double d) {
    double l = 0, g = 0;
    const double lambda = SunPosition(d, l, g);
    const double t = d / 36525;
    const double node = (125.04 - 1934.136 * t) * kDegree;
    const double epsilon = (23.4392911 - 0.0130042 * t + 0.00256 * std::cos(node)) * kDegree;
    const double alpha = ArcTan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda));
    SunCoordinates sun;
    sun.declination = std::asin(std::sin(epsilon) * std::sin(lambda));
    // 959.63" at one astronomical unit; the distance from the mean anomaly.
    const double distance = 1.00014 - 0.01671 * std::cos(g) - 0.00014 * std::cos(2 * g);
    sun.semiDiameter = 959.63 / 3600 / distance * kDegree;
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

// How far the Sun's upper limb stands above the horizon at an hour GMT counted from the
// midnight GMT that starts day d, as the sine of its altitude less that of the rising
// altitude: positive while the Sun is up.
double AboveHorizon(double d, double hour, double latitude, double longitude) {
    const SunCoordinates sun = SunAt(d - 0.5 + hour / 24);
    const double hourAngle = (hour + longitude / 15 + sun.equationOfTime - 12) * 15 * kDegree;
    const double phi = latitude * kDegree;
    // The upper limb by the Sun's true size, 15.8' in July to 16.3' in January: where the Sun
    // only grazes the horizon, the difference is a minute or two.
    const double horizon = -kRefraction - sun.semiDiameter;
    return std::sin(phi) * std::sin(sun.declination) +
           std::cos(phi) * std::cos(sun.declination) * std::cos(hourAngle) - std::sin(horizon);
}

// The hour within a and b where the Sun crosses the horizon, its height changing sign there.
double Crossing(double d, double a, double b, double latitude, double longitude) {
    const bool risingAtA = AboveHorizon(d, a, latitude, longitude) > 0;
    for (int i = 0; i < 40; ++i) { // well under a second
        const double m = (a + b) / 2;
        ((AboveHorizon(d, m, latitude, longitude) > 0) == risingAtA ? a : b) = m;
    }
    return (a + b) / 2;
}

} // namespace

SunDay SunTimesOn(int year, int month, int day, double latitude, double longitude, double z,
                  double& sunrise, double& sunset) {
    const double d = DayNumber(year, month, day);
    // The date on the place's clock, in hours GMT from the date's midnight GMT, cut at every
    // solar noon and midnight in it: between them the Sun only climbs or only sinks, so each
    // piece holds one sunrise or sunset at most.
    const double start = -z, end = 24 - z;
    const double noon = 12 - longitude / 15 - SunAt(d - 0.5 + (12 - z) / 24).equationOfTime;
    std::vector<double> cuts{start};
    for (double t = noon + 12 * std::ceil((start - noon) / 12); t < end; t += 12)
        if (t > start)
            cuts.push_back(t);
    cuts.push_back(end);
    std::optional<double> rise, set;
    double before = AboveHorizon(d, start, latitude, longitude);
    for (size_t i = 1; i < cuts.size(); ++i) {
        const double after = AboveHorizon(d, cuts[i], latitude, longitude);
        if ((before > 0) != (after > 0)) {
            std::optional<double>& event = after > 0 ? rise : set;
            if (!event)
                event = Crossing(d, cuts[i - 1], cuts[i], latitude, longitude) + z;
        }
        before = after;
    }
    if (rise)
        sunrise = *rise;
    if (set)
        sunset = *set;
    if (rise && set)
        return SunDay::RisesAndSets;
    if (rise)
        return SunDay::RisesOnly;
    if (set)
        return SunDay::SetsOnly;
    return AboveHorizon(d, start, latitude, longitude) > 0 ? SunDay::UpAllDay : SunDay::DownAllDay;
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
    case SunDay::RisesOnly:
        return QStringLiteral("Sunrise : ") + ShowHrMn(sunrise) + QStringLiteral("\rNo sunset");
    case SunDay::SetsOnly:
        return QStringLiteral("No sunrise\rSunset  : ") + ShowHrMn(sunset);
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
