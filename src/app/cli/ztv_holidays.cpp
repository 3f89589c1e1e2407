// ztv's command about public holidays: the holidays of places over a period.
#include "app/cli/ztv_session.h"

#include "core/clock_text.h"
#include "core/tables.h"
#include "holidays/holiday_table.h"

#include <algorithm>

namespace zentavo::ztv {

namespace {

using namespace std::chrono;

// One holiday of one named place, kept so that holidays from all places can be sorted together.
struct Found {
    local_days date;
    int order; // the place's position on the command line
    QString place;
    Holiday holiday;
};

// Parses the period and the places and checks the period against the table's years. It then
// collects each place's holidays and prints them by date, with ties in command-line order. A place
// without a country list is reported on err and skipped. kNothingFound is returned only when no
// place yields any holiday.
int HolidaysCommand(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(
        args, {}, {QStringLiteral("--year"), QStringLiteral("--from"), QStringLiteral("--to")},
        error);
    if (!o)
        return s.Fail(error);
    if (o->words.isEmpty())
        return s.Fail(QStringLiteral("Name at least one place."));
    const bool byYear = o->values.contains(QStringLiteral("--year"));
    const bool byDates =
        o->values.contains(QStringLiteral("--from")) || o->values.contains(QStringLiteral("--to"));
    if (byYear && byDates)
        return s.Fail(QStringLiteral("Give either --year or --from and --to."));
    // Without a period: the next twelve months from today.
    local_days from = floor<days>(s.program.clock->Now().local);
    // Example: today 2024-02-29 plus one year is 2025-02-29, which is not a date, so next becomes
    // 2025-03-01 and the period ends 2025-02-28.
    year_month_day next = year_month_day{from} + years{1};
    if (!next.ok()) // from 29 February
        next = next.year() / March / 1;
    local_days to = local_days{next} - days{1};
    if (byYear) {
        const QString text = o->values.value(QStringLiteral("--year"));
        bool ok = false;
        const int y = text.toInt(&ok);
        // Exactly four characters are required, so "24" is refused and a year below 1000 must be
        // written with leading zeros, e.g. "0999".
        if (!ok || text.size() != 4 || y < 1)
            return s.Fail(QStringLiteral("Not a year of four digits: ") + text);
        from = local_days{year{y} / January / 1};
        to = local_days{year{y} / December / 31};
    } else if (byDates) {
        const QString fromText = o->values.value(QStringLiteral("--from"));
        const QString toText = o->values.value(QStringLiteral("--to"));
        // A lone --from or --to leaves the other option's value null, which is caught here.
        if (fromText.isNull() || toText.isNull())
            return s.Fail(QStringLiteral("Give both --from and --to."));
        const auto f = ParseDate(fromText);
        if (!f)
            return s.Fail(NotADate(fromText));
        const auto t = ParseDate(toText);
        if (!t)
            return s.Fail(NotADate(toText));
        if (*t < *f)
            return s.Fail(QStringLiteral("The period must not end before it starts."));
        from = *f;
        to = *t;
    }
    // The tables are loaded only after every argument check, so bad arguments fail without reading
    // the folder.
    if (!s.Load())
        return kTableError;
    std::vector<int> lines;
    for (const QString& name : o->words) {
        const int line = FindLineByName(s.program.lineTable, name);
        // FindLineByName gives 0 for an unknown name; one unknown place stops the command before
        // anything is printed.
        if (line == 0)
            return s.Fail(QStringLiteral("Unknown place: ") + name);
        lines.push_back(line);
    }
    const std::shared_ptr<const HolidayTable> table = HolidaysOf(s.program, &error);
    if (!table) {
        s.err << error << '\n';
        return kTableError;
    }
    // Only the years of the period's two ends are tested against the table.
    if (!table->Covers(year_month_day{from}.year()) || !table->Covers(year_month_day{to}.year()))
        return s.Fail(QStringLiteral("The period %1 to %2 is outside the holiday table. ")
                          .arg(IsoDateText(year_month_day{from}), IsoDateText(year_month_day{to})) +
                      HolidayYearsText(*table));
    std::vector<Found> found;
    for (size_t i = 0; i < lines.size(); ++i) {
        const HolidayList list = PlaceHolidayList(s.program, *table, lines[i]);
        if (!table->HasCountry(list.country)) {
            s.err << "No holiday list for " << o->words[static_cast<qsizetype>(i)] << ".\n";
            continue;
        }
        for (const Holiday& h : table->Between(list, from, to))
            found.push_back(Found{h.date, static_cast<int>(i), o->words[static_cast<qsizetype>(i)], h});
    }
    if (found.empty()) {
        s.err << "No holiday from " << IsoDateText(year_month_day{from}) << " to "
              << IsoDateText(year_month_day{to}) << ".\n";
        return kNothingFound;
    }
    // Sorted by date, then by the place's command-line position; holidays of one place on one date
    // keep the order Between gave them.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.date != b.date ? a.date < b.date : a.order < b.order;
    });
    for (const Found& f : found)
        s.out << IsoDateText(year_month_day{f.date}) << '\t' << f.place << '\t'
              << f.holiday.name << '\t' << HolidayTypeText(f.holiday.type) << '\n';
    return kOk;
}

const Command kCommands[] = {
    {"holidays",
     "  holidays [--year Y | --from D --to D] PLACE... public and bank holidays, D = YYYY-MM-DD "
     "(both days included; default: the next 12 months)\n",
     HolidaysCommand},
};

} // namespace

std::span<const Command> HolidayCommands() {
    return kCommands;
}

} // namespace zentavo::ztv
