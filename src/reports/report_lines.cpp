/*
 * Builds the date text of sort keys and orders sort entries by key, as SORTING.TXT holds them.
 */
#include "reports/report_lines.h"

#include "core/text_file.h"

#include <algorithm>

namespace zentavo {

using namespace std::chrono;

QString SortDateText(LocalTime time) {
    const local_days day = floor<days>(time);
    const year_month_day ymd{day};
    // floor<days> keeps times before the epoch on their own day. For example, 14:05:09 on 3 March
    // 2027 gives "2027-03-03 14.05.09".
    const hh_mm_ss<seconds> hms{time - day};
    return QString::asprintf("%04d-%02u-%02u %02d.%02d.%02d", static_cast<int>(ymd.year()),
                             static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                             static_cast<int>(hms.hours().count()),
                             static_cast<int>(hms.minutes().count()),
                             static_cast<int>(hms.seconds().count()));
}

void SortByKey(std::vector<SortEntry>& entries) {
    // A line without ":" is its own key. stable_sort keeps entries with equal keys in the order
    // they were added.
    auto key = [](const QString& line) {
        const qsizetype at = line.indexOf(QLatin1Char(':'));
        return at < 0 ? QStringView(line) : QStringView(line).left(at);
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
        return Cp1252Less(key(a.line), key(b.line));
    });
}

} // namespace zentavo
