/*
 * Reads holidays.tsv into lists of day rows, one list per country and region, and answers date
 * queries from them. Parse keeps the whole text and stores each name as an offset and a length
 * into it. The names that Between returns are therefore views that live as long as the table.
 * Lists are sorted by country and then region, and each list's rows are sorted by day, so Find and
 * the day lookups can use binary search. HolidaysOf caches the parsed table on the Program for
 * each folder. The place functions map a line to its list before they ask.
 */
#include "holidays/holiday_table.h"

#include "core/line_table.h"
#include "core/program.h"
#include "core/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace zentavo {

using namespace std::chrono;

namespace {

// The shipped table is under 3 MB; anything much larger is not one.
constexpr qint64 kMaxTableBytes = 32 * 1024 * 1024;

// A field of at most nine digits (longer ones are no number the table uses, and would
// overflow); -1 for anything else.
int Digits(QStringView text) {
    // Nine digits are at most 999,999,999, which fits in an int, so the sum below cannot overflow.
    if (text.size() > 9)
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    // Empty text gives -1, not 0.
    return text.isEmpty() ? -1 : value;
}

// YYYY-MM-DD, a real date; no value otherwise.
std::optional<local_days> DateField(QStringView text) {
    // "2026-12-25" has its digits at 0-3, 5-6 and 8-9 and its dashes at 4 and 7. ok() then rejects
    // days that do not exist, such as 2026-02-30.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const int y = Digits(text.left(4)), m = Digits(text.mid(5, 2)), d = Digits(text.mid(8, 2));
    if (y < 0 || m < 0 || d < 0)
        return std::nullopt;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok())
        return std::nullopt;
    return local_days{ymd};
}

// Orders by country and then by region. The empty region sorts first, so a country's own list
// comes before its regions' lists.
bool KeyLess(QStringView ac, QStringView ar, QStringView bc, QStringView br) {
    const int c = ac.compare(bc);
    return c != 0 ? c < 0 : ar.compare(br) < 0;
}

} // namespace

QLatin1String HolidayTypeText(HolidayType type) {
    return type == HolidayType::Bank ? QLatin1String("bank") : QLatin1String("public");
}

// All state is reset first so that a repeated parse keeps nothing from an earlier one. On failure,
// fail clears the lists again, so the table answers every query with nothing.
bool HolidayTable::Parse(QString text, QString* error) {
    text_ = std::move(text);
    lists_.clear();
    regions_.clear();
    firstYear_ = 0;
    lastYear_ = -1;
    const auto fail = [&](qsizetype line, const QString& what) {
        if (error)
            *error = QStringLiteral("%1 line %2: %3").arg(kHolidayFile).arg(line).arg(what);
        lists_.clear();
        regions_.clear();
        lastYear_ = -1;
        return false;
    };
    const std::vector<QStringView> lines = SplitLines(text_);
    bool covers = false;
    qsizetype number = 0;
    for (const QStringView line : lines) {
        ++number;
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'#')) {
            // "# covers 2026 2036"
            if (line.startsWith(u"# covers ")) {
                // The words are split on single spaces. A double space gives an empty word, and
                // Digits turns it into -1, which fails. The years must be in 1..9999 with last >=
                // first.
                const QList<QStringView> years = line.mid(9).split(u' ');
                const int first = years.size() == 2 ? Digits(years[0]) : -1;
                const int last = years.size() == 2 ? Digits(years[1]) : -1;
                if (first < 1 || last < first || last > 9999)
                    return fail(number, QStringLiteral("the covered years are not two years"));
                firstYear_ = first;
                lastYear_ = last;
                covers = true;
            }
            continue;
        }
        // The fields without a list of them: the table has some 80,000 lines.
        std::array<QStringView, 6> f;
        qsizetype count = 0;
        // The loop takes at most six fields. A line with more tabs stops at count 6 and fails both
        // the city check (3 fields) and the row check (5 fields).
        for (qsizetype start = 0; count < static_cast<qsizetype>(f.size());) {
            const qsizetype tab = line.indexOf(u'\t', start);
            f[static_cast<size_t>(count++)] = line.mid(start, tab < 0 ? -1 : tab - start);
            if (tab < 0)
                break;
            start = tab + 1;
        }
        // A city line is "@<TAB>place<TAB>region". If a place appears again, its later region
        // replaces the earlier one. The keys and values are views into text_.
        if (f[0] == u"@") {
            if (count != 3 || f[1].isEmpty() || f[2].isEmpty())
                return fail(number, QStringLiteral("a city line needs a place and a region"));
            regions_.insert(f[1], f[2]);
            continue;
        }
        if (count != 5)
            return fail(number, QStringLiteral("expected five fields separated by a TAB"));
        if (f[0].size() != 3)
            return fail(number, QStringLiteral("the country code is not three letters"));
        const std::optional<local_days> date = DateField(f[2]);
        if (!date)
            return fail(number, QStringLiteral("not a date of the form YYYY-MM-DD: ") +
                                    f[2].toString());
        HolidayType type;
        if (f[3] == u"public")
            type = HolidayType::Public;
        else if (f[3] == u"bank")
            type = HolidayType::Bank;
        else
            return fail(number, QStringLiteral("the type is neither public nor bank"));
        if (f[4].isEmpty())
            return fail(number, QStringLiteral("the holiday has no name"));
        // Consecutive rows with the same country and region share one list. When a key comes back
        // later in the file it starts a new list, and the merge below joins them.
        if (lists_.empty() || lists_.back().country != f[0] || lists_.back().region != f[1])
            lists_.push_back(List{f[0], f[1], {}});
        // The day is counted from 1970-01-01, the epoch of local_days. The name's offset is found
        // from the view's pointer into text_, which holds because f[4] was cut from text_.
        lists_.back().rows.push_back(Row{static_cast<int>(date->time_since_epoch().count()), type,
                                         f[4].data() - text_.constData(), f[4].size()});
    }
    // The covers line is required even when every row is fine. The error then names the file's
    // last line.
    if (!covers)
        return fail(number, QStringLiteral("the line \"# covers FIRST LAST\" is missing"));
    // The generator writes the rows in order; a file sorted otherwise is read all the same.
    const auto listLess = [](const List& a, const List& b) {
        return KeyLess(a.country, a.region, b.country, b.region);
    };
    // The sort is stable and keeps file order within a key, so split lists merge in the order they
    // appeared.
    if (!std::is_sorted(lists_.begin(), lists_.end(), listLess))
        std::stable_sort(lists_.begin(), lists_.end(), listLess);
    // After sorting, equal keys sit next to each other. Their rows are joined here and sorted by
    // day below, and rows for the same day are all kept.
    std::vector<List> merged;
    for (List& l : lists_) {
        if (!merged.empty() && merged.back().country == l.country &&
            merged.back().region == l.region)
            merged.back().rows.insert(merged.back().rows.end(), l.rows.begin(), l.rows.end());
        else
            merged.push_back(std::move(l));
    }
    lists_ = std::move(merged);
    const auto rowLess = [](const Row& a, const Row& b) { return a.day < b.day; };
    for (List& l : lists_)
        if (!std::is_sorted(l.rows.begin(), l.rows.end(), rowLess))
            std::stable_sort(l.rows.begin(), l.rows.end(), rowLess);
    return true;
}

const HolidayTable::List* HolidayTable::Find(const HolidayList& list) const {
    const auto it = std::lower_bound(lists_.begin(), lists_.end(), list,
                                     [](const List& l, const HolidayList& k) {
                                         return KeyLess(l.country, l.region, k.country, k.region);
                                     });
    // lower_bound finds the first list not below the key. Only an exact match of both country and
    // region counts.
    if (it == lists_.end() || it->country != list.country || it->region != list.region)
        return nullptr;
    return &*it;
}

HolidayList HolidayTable::ListOf(QStringView place, QStringView country) const {
    const auto it = regions_.constFind(place);
    // A city uses its region's list only when the table holds one for that country and region;
    // otherwise it uses the country's own list.
    if (it != regions_.constEnd() && Find(HolidayList{country, *it}))
        return HolidayList{country, *it};
    return HolidayList{country, {}};
}

bool HolidayTable::HasCountry(QStringView country) const {
    // This looks up the country's own list, with an empty region. A country that has only regional
    // lists counts as absent.
    return Find(HolidayList{country, {}}) != nullptr;
}

std::vector<Holiday> HolidayTable::Between(const HolidayList& list, local_days from,
                                           local_days to) const {
    std::vector<Holiday> days;
    const List* l = Find(list);
    if (!l)
        return days;
    const int first = static_cast<int>(from.time_since_epoch().count());
    const int last = static_cast<int>(to.time_since_epoch().count());
    // lower_bound finds the first row on or after `from`, and the loop stops after `to`, so both
    // ends are included. If `to` is before `from`, the result is empty.
    auto it = std::lower_bound(l->rows.begin(), l->rows.end(), first,
                               [](const Row& r, int day) { return r.day < day; });
    for (; it != l->rows.end() && it->day <= last; ++it)
        days.push_back(Holiday{local_days{std::chrono::days{it->day}}, it->type,
                               QStringView(text_).mid(it->nameStart, it->nameSize)});
    return days;
}

bool HolidayTable::IsPublicHoliday(const HolidayList& list, local_days date) const {
    const List* l = Find(list);
    if (!l)
        return false;
    const int day = static_cast<int>(date.time_since_epoch().count());
    auto it = std::lower_bound(l->rows.begin(), l->rows.end(), day,
                               [](const Row& r, int d) { return r.day < d; });
    // Several rows can share a day, for example a public and a bank holiday. The date is a public
    // holiday if any of them is public.
    for (; it != l->rows.end() && it->day == day; ++it)
        if (it->type == HolidayType::Public)
            return true;
    return false;
}

std::shared_ptr<const HolidayTable> HolidaysOf(Program& program, QString* error) {
    // The cached table is reused while the folder is unchanged. A failed read caches nothing, so
    // the next call tries again and reports the error again.
    if (program.holidayTable && program.holidayFolder == program.folder)
        return program.holidayTable;
    const QString path = program.PathOf(kHolidayFile);
    const QFileInfo info(path);
    QString message;
    if (!info.isFile()) {
        message = QStringLiteral("The holiday table %1 is missing.").arg(path);
    } else if (info.size() > kMaxTableBytes) {
        message = QStringLiteral("The holiday table %1 is too large to be one.").arg(path);
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            message = QStringLiteral("The holiday table %1 cannot be read: %2")
                          .arg(path, file.errorString());
        } else {
            auto table = std::make_shared<HolidayTable>();
            QString why;
            // At most kMaxTableBytes are read, even if the file grew after the size check. The
            // bytes are decoded as CP1252.
            if (table->Parse(DecodeCp1252(file.read(kMaxTableBytes)), &why)) {
                program.holidayTable = std::move(table);
                program.holidayFolder = program.folder;
                return program.holidayTable;
            }
            message = QStringLiteral("The holiday table is damaged: ") + why;
        }
    }
    if (error)
        *error = message;
    return nullptr;
}

HolidayList PlaceHolidayList(const Program& program, const HolidayTable& table, int line) {
    const Line& l = program.lineTable[line];
    const QStringView country = LineField(l.ZoneLine(), columns::kCountry, columns::kCountryLength);
    // A zone line, as opposed to a city, always follows its country's own list.
    return l.isCity ? table.ListOf(l.Name(), country) : HolidayList{country, {}};
}

QString HolidayNamesText(const std::vector<Holiday>& days) {
    QString text;
    for (const Holiday& h : days) {
        if (!text.isEmpty())
            text += QLatin1String("; ");
        text += h.name;
        if (h.type == HolidayType::Bank)
            text += QLatin1String(" (bank holiday)");
    }
    return text;
}

QString PlaceHolidayNames(Program& program, int line, local_days from, local_days to) {
    const std::shared_ptr<const HolidayTable> table = HolidaysOf(program, nullptr);
    // If the table cannot be read or the line is not valid, the result is empty text rather than
    // an error.
    if (!table || !program.lineTable.Valid(line))
        return {};
    return HolidayNamesText(table->Between(PlaceHolidayList(program, *table, line), from, to));
}

bool IsPlacePublicHoliday(Program& program, int line, local_days date) {
    const std::shared_ptr<const HolidayTable> table = HolidaysOf(program, nullptr);
    return table && program.lineTable.Valid(line) &&
           table->IsPublicHoliday(PlaceHolidayList(program, *table, line), date);
}

QString HolidayYearsText(const HolidayTable& table) {
    return QStringLiteral("Holidays are known for the years %1 to %2 only.")
        .arg(table.FirstYear())
        .arg(table.LastYear());
}

} // namespace zentavo
