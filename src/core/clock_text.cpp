#include "core/clock_text.h"

namespace zentavo {

using namespace std::chrono;

QString HourMinuteText(minutes sinceMidnight) {
    const hh_mm_ss<minutes> hm{sinceMidnight};
    return QStringLiteral("%1:%2")
        .arg(hm.hours().count(), 2, 10, QLatin1Char('0'))
        .arg(hm.minutes().count(), 2, 10, QLatin1Char('0'));
}

QString HourMinuteText(LocalTime t) {
    return HourMinuteText(floor<minutes>(t - floor<days>(t)));
}

QString HourMinuteSecondText(LocalTime t) {
    return HourMinuteText(t) +
           QStringLiteral(":%1").arg((t - floor<minutes>(t)).count(), 2, 10, QLatin1Char('0'));
}

QString IsoDateText(year_month_day date) {
    return QStringLiteral("%1-%2-%3")
        .arg(static_cast<int>(date.year()), 4, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(date.month()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(date.day()), 2, 10, QLatin1Char('0'));
}

} // namespace zentavo
