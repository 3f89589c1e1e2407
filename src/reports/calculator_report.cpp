/*
 * Builds the Time Calculator report as text lines, plus the sort lines that order its places. The
 * Writer first converts the fixed city's entered wall-clock time to one UTC instant. It then shows
 * every other place at that same instant, so all blocks describe one moment. Each output gathers
 * key-and-identifier entries from MakeSortLine or GmtSortLine, sorts them, stores the sorted lines
 * in out.sortLines and writes one block per identifier in that order.
 */
#include "reports/calculator_report.h"

#include "history/place_changes.h"
#include "history/zone_history.h"

#include "core/labelled_name.h"
#include "core/line_table.h"
#include "core/local_time.h"
#include "core/program.h"
#include "core/time_format.h"

#include <algorithm>

namespace zentavo {

namespace {

using namespace std::chrono;

// Suffix added to a place name when its computed daylight-saving amount is non-zero.
const QString kDstActive = QStringLiteral(" - Daylight Saving is active");

QString OrderCaption(SortOrder order) {
    // Indexed by the SortOrder value, so the captions must keep the enum's order from 0 to 6.
    static const char* const captions[] = {
        "Cities are sorted by Country",
        "Cities are sorted by City",
        "Cities are sorted by GMT offset",
        "Cities are sorted by original order",
        "Cities are sorted by Daylight Saving Start Date",
        "Cities are sorted by Daylight Saving End Date",
        "Cities are sorted by ISO 3-letter code",
    };
    return QString::fromLatin1(captions[static_cast<int>(order)]);
}

QString Id(int id, int digits) {
    // Pads on the left with zeros to at least digits characters: Id(7, 4) is "0007". A longer
    // number is kept whole, so Id(12345, 4) is "12345".
    return QStringLiteral("%1").arg(id, digits, 10, QLatin1Char('0'));
}

// "00.00": two digits at least before the point, two after.
QString OffsetKey(double hours) {
    // Width 5 holds two integer digits, the point and two decimals; the sign is added in front so
    // the digits keep their width. MakeSortLine passes the offset plus 20, so -3.5 gives "16.50"
    // and 0 gives "20.00".
    const QString digits = QString::asprintf("%05.2f", std::abs(hours));
    return hours < 0 ? QLatin1Char('-') + digits : digits;
}

// Writes one report. The output methods, all called from Run, read fixed, gmt and year, which Run
// sets before it dispatches.
class Writer {
public:
    Writer(Program& program, const CalculatorRequest& request)
        : p(program), r(request), tokens(program.formatTokens) {}

    ReportLines Run();

private:
    QString Format(LocalTime t, double offset, double dst) const {
        return FormatTime(tokens, p.settings, t, offset, dst);
    }
    // The daylight-saving dates of the year the conversion used, from the same source as its
    // time.
    void DstLines(const LineTime& t) {
        if (!r.showDst)
            return;
        const int year =
            static_cast<int>(t.fromLocal ? DateOf(t.local).year() : DateOf(t.gmt).year());
        const std::optional<DstDates> d = PlaceDstDates(p, t.line, year);
        if (!d)
            return;
        // The start is shown with the offset before the change and no saving; the end is shown
        // with its own offset and amount as PlaceDstDates gives them.
        out.report.append(QStringLiteral("DST start : ") + Format(d->start, d->offset, 0));
        out.report.append(QStringLiteral("DST end   : ") +
                          Format(d->end, d->endOffset, d->endAmount));
    }
    // Every place other than the fixed city is worked out from the fixed city's UTC instant, never
    // from the entered local time.
    LineTime FromGmt(int line) const {
        LineTime t;
        t.line = line;
        t.gmt = gmt;
        ComputePlaceTime(p, t);
        return t;
    }
    QString NameLine(const LineTime& t) const {
        QString name = PlaceDisplayName(p, t);
        if (t.dstAmount != 0)
            name += kDstActive;
        // Only the ISO order shows the country-code column of the zone line, in parentheses after
        // the name.
        if (r.order == SortOrder::IsoCode)
            name += QStringLiteral(" (") +
                    LineField(p.lineTable[t.line].ZoneLine(), columns::kCountry,
                              columns::kCountryLength)
                        .toString() +
                    QLatin1Char(')');
        return name;
    }
    // The label is the row's own name for the place, beside it: "(3) Mum — Japan, Tokyo".
    void PlaceBlock(int line, const QString& prefix, const QString& label = {}) {
        const LineTime t = FromGmt(line);
        out.report.append(prefix + LabelledName(label, NameLine(t)));
        out.report.append(Format(t.local, t.offset, t.dstAmount));
        DstLines(t);
        out.report.append(QString());
    }
    // Sorts the sort lines, keeps them as the sort file holds them, and returns the identifiers in
    // sorted order.
    std::vector<int> Sorted(std::vector<SortEntry> entries) {
        SortByKey(entries);
        std::vector<int> ids;
        ids.reserve(entries.size());
        for (const SortEntry& e : entries) {
            out.sortLines.append(e.line);
            ids.push_back(e.id);
        }
        return ids;
    }
    void SingleCity();
    void MainWindow();
    void Favorites();
    void AllCountries();

    Program& p;
    const CalculatorRequest& r;
    const FormatTokens& tokens;
    // fixed is the fixed city's conversion from its entered local time; gmt is its UTC instant,
    // shared by all other places; year is the entered date's year, used by the date orders.
    LineTime fixed;
    GmtTime gmt{};
    int year = 0;
    ReportLines out;
};

ReportLines Writer::Run() {
    fixed.line = r.fixedLine;
    fixed.fromLocal = true;
    fixed.local = r.entered;
    // Decides how a wall-clock time repeated at the end of saving is read: as daylight time when
    // the request says saving is active.
    fixed.repeatedHourIsDst = r.dstActive;
    ComputePlaceTime(p, fixed);
    gmt = fixed.gmt;
    // The date orders take the year of the date entered.
    year = static_cast<int>(DateOf(r.entered).year());

    const Entry& own = p.entry(1);
    out.report.reserve(p.lineTable.ZoneCount() * 4 + 16);
    out.report.append(QStringLiteral("Time Calculator Report"));
    out.report.append(QStringLiteral("Report was generated : ") +
                      Format(p.clock->Now().local, own.offset, own.dst));
    out.report.append(QString());
    if (r.output != CalculatorOutput::SingleCity) {
        QString name = PlaceDisplayName(p, fixed);
        if (fixed.dstAmount != 0)
            name += kDstActive;
        out.report.append(QStringLiteral("Report generated for fixed City:"));
        out.report.append(name);
        // Shows the entered time itself, with the conversion's offset and saving amount, rather
        // than fixed.local.
        out.report.append(QStringLiteral("Time for fixed City : ") +
                          Format(r.entered, fixed.offset, fixed.dstAmount));
        out.report.append(OrderCaption(r.order));
        out.report.append(QString());
        out.report.append(QString());
    }
    switch (r.output) {
    case CalculatorOutput::SingleCity:
        SingleCity();
        break;
    case CalculatorOutput::MainWindow:
        MainWindow();
        break;
    case CalculatorOutput::Favorites:
        Favorites();
        break;
    case CalculatorOutput::AllCountries:
        AllCountries();
        break;
    }
    return std::move(out);
}

void Writer::SingleCity() {
    QString fixedName = PlaceDisplayName(p, fixed);
    if (fixed.dstAmount != 0)
        fixedName += kDstActive;
    out.report.append(QStringLiteral("When it is ") +
                      Format(r.entered, fixed.offset, fixed.dstAmount));
    out.report.append(QStringLiteral("in ") + fixedName);
    DstLines(fixed);
    out.report.append(QString());
    // The second city is worked out from the fixed city's UTC instant, so both lines name the same
    // moment.
    const LineTime single = FromGmt(r.singleLine);
    out.report.append(QStringLiteral("then it is ") +
                      Format(single.local, single.offset, single.dstAmount));
    out.report.append(QStringLiteral("in ") + NameLine(single));
    DstLines(single);
}

void Writer::MainWindow() {
    std::vector<SortEntry> entries;
    // Slot 2 is always the GMT entry, whatever it holds; the other slots join only when they have
    // a name and a line the table knows.
    for (int n = 1; n <= 9; ++n) {
        const Entry& e = p.entry(n);
        if (n == 2)
            entries.push_back({GmtSortLine(r.order), 2});
        else if (!e.name.isEmpty() && p.lineTable.Valid(e.line))
            entries.push_back({MakeSortLine(p, e.line, n, year, r.order), n});
    }
    const std::vector<int> ids = Sorted(std::move(entries));
    out.report.append(
        QStringLiteral("Time for Main Window cities when fixed city has the time above:"));
    out.report.append(QString());
    for (const int n : ids) {
        if (n == 2) {
            out.report.append(QStringLiteral("(2) GMT (UTC)"));
            out.report.append(Format(LocalTime{gmt.time_since_epoch()}, 0, 0));
            out.report.append(QString());
        } else {
            // The prefix keeps the slot number, so after sorting the numbers can appear out of
            // sequence, such as (5) before (1).
            PlaceBlock(p.entry(n).line,
                       QLatin1Char('(') + QString::number(n) + QStringLiteral(") "),
                       p.entry(n).label);
        }
    }
}

void Writer::Favorites() {
    const std::vector<FavoriteItem>& list = p.settings.favoriteList;
    std::vector<SortEntry> entries;
    for (size_t i = 0; i < list.size(); ++i) {
        // A favorite whose place the tables do not know is left out, like an empty slot.
        if (p.lineTable.Valid(list[i].line))
            entries.push_back(
                {MakeSortLine(p, list[i].line, static_cast<int>(i + 1), year, r.order),
                 static_cast<int>(i + 1)});
    }
    const std::vector<int> ids = Sorted(std::move(entries));
    out.report.append(
        QStringLiteral("Time for Favorite cities when fixed city has the time above:"));
    out.report.append(QString());
    int count = 0;
    for (const int id : ids) {
        // The identifier is the 1-based list position, so id - 1 finds the favorite again after
        // sorting; the number shown counts in sorted order instead.
        const FavoriteItem& f = list[static_cast<size_t>(id - 1)];
        out.report.append(QLatin1Char('(') + QString::number(++count) + QStringLiteral(") ") +
                          f.name);
        PlaceBlock(f.line, QString());
    }
}

void Writer::AllCountries() {
    const LineTable& table = p.lineTable;
    // Identifiers reach past 9999 in a large table: every one gets as many digits as the
    // largest, so that "Original order" stays the table's order.
    const int digits = std::max(4, static_cast<int>(QString::number(table.CityCount()).size()));
    std::vector<SortEntry> entries;
    entries.reserve(static_cast<size_t>(table.ZoneCount()));
    // Takes only the lines whose isCity is false, and each one's table line number is its
    // identifier.
    for (int i = 1; i <= table.CityCount(); ++i)
        if (!table[i].isCity)
            entries.push_back({MakeSortLine(p, i, i, year, r.order, digits), i});
    const std::vector<int> ids = Sorted(std::move(entries));
    out.report.append(QStringLiteral(
        "Time for all countries (distinct time zones) when fixed city has the time above:"));
    out.report.append(QString());
    int count = 0;
    // Numbers the blocks 1, 2, 3 in sorted order; the identifier is used only to find the line.
    for (const int line : ids)
        PlaceBlock(line, QLatin1Char('(') + QString::number(++count) + QStringLiteral(") "));
}

} // namespace

// For the original order, the identifier is padded like MakeSortLine's four-digit default, so GMT
// sorts as slot 2; the other keys carry a bare "2".
QString GmtSortLine(SortOrder order) {
    switch (order) {
    case SortOrder::Country:
    case SortOrder::City:
        return QStringLiteral("GMT (UTC):2");
    case SortOrder::GmtOffset:
        return QStringLiteral("20.00:2");
    case SortOrder::OriginalOrder:
        return QStringLiteral("0002:0002");
    case SortOrder::DstStartDate:
    case SortOrder::DstEndDate:
        return QStringLiteral("###:0002");
    case SortOrder::IsoCode:
        return QStringLiteral("GBR:2");
    }
    return {};
}

QString MakeSortLine(const Program& program, int countryIndx, int thisId, int year, SortOrder order,
                     int idDigits) {
    const Line& line = program.lineTable[countryIndx];
    const ZoneRules& z = program.lineTable.Rules(countryIndx);
    const QString id = Id(thisId, idDigits);
    QString key;
    switch (order) {
    case SortOrder::Country:
        key = line.Name().toString();
        break;
    case SortOrder::City: {
        const QStringView name = line.Name();
        const qsizetype comma = name.indexOf(QLatin1Char(','));
        // The city is the text after the first comma and the following space, so "Japan, Tokyo"
        // gives "Tokyo". The min keeps the start inside a name that ends in a comma, and a name
        // with no comma is its own key.
        key = (comma < 0 ? name : name.mid(std::min(comma + 2, name.size()))).toString();
        break;
    }
    case SortOrder::GmtOffset:
        key = OffsetKey(z.offset + 20);
        break;
    case SortOrder::OriginalOrder:
        key = id;
        break;
    case SortOrder::DstStartDate:
    case SortOrder::DstEndDate: {
        // A place whose rules give no daylight saving sorts with the places without rules.
        LocalTime date{};
        const DstRule& rule = order == SortOrder::DstStartDate ? z.start : z.end;
        // The rule date is computed for the year passed in, the entered date's year in the report,
        // and SortDateText turns it into the key.
        key = z.dst && RuleDate(date, year, rule) ? SortDateText(date) : QStringLiteral("###");
        break;
    }
    case SortOrder::IsoCode:
        key = LineField(line.ZoneLine(), columns::kCountry, columns::kCountryLength).toString();
        break;
    }
    return key + QLatin1Char(':') + id;
}

ReportLines CalculatorReport(Program& program, const CalculatorRequest& request) {
    return Writer(program, request).Run();
}

} // namespace zentavo
