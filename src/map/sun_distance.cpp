#include "map/sun_distance.h"

#include "core/civil_time.h"
#include "core/services.h"

#include <cmath>

namespace zentavo {

using namespace sun;

namespace {

double Fix(double x) {
    return std::trunc(x);
}

// To the nearest whole number, halves going to the even neighbour.
double Nearest(double x) {
    const double r = std::round(x);
    if (std::fabs(x - std::trunc(x)) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return r;
}

} // namespace

double DayNumber(double y, double m, double d) {
    return -7 * Fix((y + Fix((m + 9) / 12)) / 4) + Fix(275 * m / 9) + d + 367 * y - 730532;
}

double NormalizeAngle(double x) {
    if (!std::isfinite(x))
        return x;
    while (x > kTwoPi)
        x -= kTwoPi;
    while (x < 0)
        x += kTwoPi;
    return x;
}

double SunPosition(double d, double& meanLongitude, double& meanAnomaly) {
    meanLongitude = NormalizeAngle(280.461 * kDegree + 0.9856474 * kDegree * d);
    meanAnomaly = NormalizeAngle(357.528 * kDegree + 0.9856003 * kDegree * d);
    const double g = meanAnomaly;
    return NormalizeAngle(meanLongitude + 1.915 * kDegree * std::sin(g) +
                          0.02 * kDegree * std::sin(2 * g));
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
    double c = (0.5 * 0.53 + 35.0 / 60.0) * kDegree;
    if (latitude < 0)
        c = -c;
    double t = std::tan(latitude * kDegree) * std::tan(declination + c);
    if (t > 0.99999)
        t = 1;
    if (t < -0.99999)
        t = -1;
    return ArcSin(t) + kPi / 2;
}

void SunTimesOn(int year, int month, int day, double latitude, double longitude, double z,
                double& sunrise, double& sunset) {
    const double d = DayNumber(year, month, day);
    double l = 0, g = 0;
    const double lambda = SunPosition(d, l, g);
    const double epsilon = 23.439 * kDegree - 0.0000004 * kDegree * d;
    const double alpha = ArcTan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda));
    const double delta = ArcSin(std::sin(epsilon) * std::sin(lambda));
    double e = l - alpha;
    // The test is on L, not on E: in the half of the year with L >= π the equation of time
    // comes out a day too large, and the wrap below takes that day off again.
    if (l < kPi)
        e += kTwoPi;
    const double m = 1440 * (1 - e / kTwoPi);
    const double h = HourAngle(latitude, delta);
    sunrise = 12 - 12 * h / kPi + z - longitude / 15 + m / 60;
    sunset = 12 + 12 * h / kPi + z - longitude / 15 + m / 60;
    if (!std::isfinite(sunrise) || !std::isfinite(sunset))
        return;
    while (sunrise > 24)
        sunrise -= 24;
    while (sunset > 24)
        sunset -= 24;
    // A long day far behind solar time can begin before midnight; the map shows hours of
    // the day, so that sunrise counts from the evening before.
    while (sunrise < 0)
        sunrise += 24;
    while (sunset < 0)
        sunset += 24;
}

void SunTimes(const Clock& clock, double latitude, double longitude, double z, double& sunrise,
              double& sunset) {
    const auto date = DateOf(clock.Now().local);
    SunTimesOn(static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
               static_cast<int>(unsigned(date.day())), latitude, longitude, z, sunrise, sunset);
}

long MapDistance(double latP, double lonP, double latR, double lonR) {
    const double a = Nearest(Fix(lonP * 100));
    const double b = lonR * 100;
    double w = 99999;
    if (a > 0 && b < 0)
        w = Nearest(18000 - a + 18000 + b);
    else if (a < 0 && b > 0)
        w = Nearest(18000 + a + 18000 - b);
    double dx = Nearest(std::fabs(a - b));
    if (w < dx)
        dx = w;
    double dy = Nearest(Fix(latP * 100) - latR * 100);
    dx = Fix(0.91 * dx);
    dy = Fix(1.02 * dy);
    return static_cast<long>(Fix(std::sqrt(dx * dx + dy * dy)));
}

QString ShowHrMn(double t) {
    const double h = Fix(t);
    const double m = Fix((t - h) * 60);
    return QString::number(static_cast<long>(h)) + QLatin1Char(':') +
           QStringLiteral("%1").arg(static_cast<long>(m), 2, 10, QLatin1Char('0'));
}

} // namespace zentavo
