/*
 * Checks the Daily Planner's boxes and builds its table of matching hours for two cities on one
 * day. The day starts at City 1's local midnight, converted to a UTC instant. Both cities are then
 * evaluated at whole-hour UTC steps from that instant, so each row pairs the same moment in both
 * cities. A row is starred when both cities' starting hours fall within their working hours.
 */
#include "reports/daily_planner.h"

#include "core/local_time.h"
#include "core/numbers.h"
#include "core/program.h"
#include "core/time_format.h"
#include "history/place_changes.h"
#include "history/zone_history.h"
#include "reports/serial_date.h"

#include <algorithm>
#include <cmath>

namespace zentavo {

namespace {

using namespace std::chrono;

struct HourRow {
    local_days date;
    int hour = 0;
    QString text; // "5", "5:30"
};

// Splits a local time into its day and clock time. The minute is written only when non-zero, so
// 5:00 gives "5" and 5:30 gives "5:30".
HourRow RowOf(LocalTime t) {
    const local_days date = floor<days>(t);
    const hh_mm_ss<seconds> hms{t - date};
    const int h = static_cast<int>(hms.hours().count());
    const int m = static_cast<int>(hms.minutes().count());
    HourRow row{date, h, QString::number(h)};
    if (m != 0)
        row.text += QLatin1Char(':') + QString::number(m);
    return row;
}

// For hours from 0 to 24 this writes no trailing zeros: 8 gives "8" and 8.5 gives "8.5".
QString PlainNumber(double v) {
    return QString::number(v, 'g', 15);
}

double Value(const QString& text) {
    return ParseDecimal(text).value_or(0);
}

} // namespace

std::optional<InputProblem> CheckPlannerFields(const Settings& settings, const PlannerFields& f) {
    if (f.city1Line == 0 || f.city2Line == 0)
        return InputProblem{QStringLiteral("You must choose the cities first"), InputField::None};
    struct Box {
        const QString& text;
        const char* name;
        InputField field;
    };
    const Box boxes[] = {
        {f.city1Start, "The Start of City1", InputField::City1Start},
        {f.city1End, "The End of City1", InputField::City1End},
        {f.city2Start, "The Start of City2", InputField::City2Start},
        {f.city2End, "The End of City2", InputField::City2End},
    };
    // Boxes are tested in the order listed, so the first bad one gets the focus; 0 and 24 are both
    // accepted.
    for (const Box& b : boxes) {
        const std::optional<double> v = NumberFromText(b.text);
        if (!v)
            return InputProblem{QString::fromLatin1(b.name) + QStringLiteral(" is not numeric"),
                                b.field};
        if (*v < 0 || *v > 24)
            return InputProblem{QString::fromLatin1(b.name) + QStringLiteral(" is not 0-24"),
                                b.field};
    }
    if (Value(f.city1Start) > Value(f.city1End))
        return InputProblem{QStringLiteral("Start of City1 must be before End"),
                            InputField::City1Start};
    if (Value(f.city2End) < Value(f.city2Start))
        return InputProblem{QStringLiteral("Start of City2 must be before End"),
                            InputField::City2Start};
    return CheckPlannerDate(settings, f.day, f.month, f.year);
}

// Text that is not an integer gives 0, and integers are clamped to 0 to 24, so 30 gives 24.
int WorkingHourBarValue(QStringView text) {
    const std::optional<int> v = TextToInteger(text);
    return v ? std::clamp(*v, 0, 24) : 0;
}

QStringList PlannerReport(Program& program, const PlannerFields& f, QStringList* notes) {
    const LineTable& table = program.lineTable;
    const Settings& settings = program.settings;
    const int month = MonthNumber(settings, f.month);
    const std::optional<int> yearRead =
        f.yearAsWritten ? TextToInteger(f.year) : YearFromText(f.year);
    // When the year or day cannot be read, year 2000 and day 1 are used so that a date can still
    // be built.
    const int year = yearRead.value_or(2000);
    const int day = TextToInteger(f.day).value_or(1);
    const LocalTime midnight = EnteredDateTime(year, month, day, 0, 0);

    LineTime city1;
    city1.line = f.city1Line;
    city1.fromLocal = true;
    city1.local = midnight;
    ComputePlaceTime(program, city1);
    // With zone history switched on and Outside true for City 1's instant, the skipped-hour
    // correction from the line's rules below is not applied.
    const bool byZone =
        program.settings.useZoneHistory && ZoneHistoryOf(program).Outside(city1.gmt);
    // Where saving starts at midnight, the day's first minutes do not exist on the clock:
    // the day then begins at the first minute that does, the end of the skipped hour.
    const ZoneRules& z1 = table.Rules(f.city1Line);
    LocalTime start{}, end{};
    // Suppose saving starts at 00:00 with an amount of 1 hour. Midnight lies in [00:00, 01:00), so
    // the UTC start becomes the rule's start minus the line's offset.
    if (!byZone && z1.dst && z1.YearDates(year, start, end) && midnight >= start &&
        midnight < start + HoursToMinutes(table[f.city1Line].dstAmount))
        city1.gmt = GmtTime{(start - z1.offsetMinutes).time_since_epoch()};

    const Entry& own = program.entry(1);
    QStringList lines;
    lines.append(QStringLiteral("Time Calculator Report"));
    lines.append(QStringLiteral("Report was generated : ") +
                 FormatTime(program.formatTokens, settings, program.clock->Now().local, own.offset,
                            own.dst));
    lines.append(QString());
    lines.append(QStringLiteral("Report generated for fixed City:"));
    QString name = PlaceDisplayName(program, city1);
    if (city1.dstAmount != 0)
        name += QStringLiteral(" - Daylight Saving is active");
    lines.append(name);
    const QString dayText = f.day.trimmed();
    lines.append(QStringLiteral("Date for fixed City : ") + f.year.trimmed() + QLatin1Char('-') +
                 settings.monthLong[static_cast<size_t>(month - 1)] + QLatin1Char('-') +
                 (f.day.size() == 1 ? QStringLiteral("0") : QString()) + dayText);
    lines.append(QString());
    lines.append(QString());
    const double s1 = Value(f.city1Start), e1 = Value(f.city1End);
    const double s2 = Value(f.city2Start), e2 = Value(f.city2End);
    lines.append(table[f.city1Line].Name().toString() + QStringLiteral(" (") + PlainNumber(s1) +
                 QLatin1Char('-') + PlainNumber(e1) + QLatin1Char(')'));
    lines.append(QStringLiteral("          ") + table[f.city2Line].Name().toString() +
                 QStringLiteral(" (") + PlainNumber(s2) + QLatin1Char('-') + PlainNumber(e2) +
                 QLatin1Char(')'));

    // Row r + 1 ends interval r, and the loop below reaches r = 25, so 27 hour marks are computed.
    constexpr int kRows = 27;
    HourRow rows1[kRows], rows2[kRows];
    bool noted[2] = {false, false}; // each city's first differing hour is noted
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < 2; ++c) {
            LineTime t;
            t.line = c == 0 ? f.city1Line : f.city2Line;
            t.gmt = city1.gmt + hours{r};
            ComputePlaceTime(program, t);
            // Notes come only from the first 24 hours, at most one per city: the first non-empty
            // one.
            if (notes && r < 24 && !noted[c]) {
                const QString note = ZoneHistoryNoteFor(program, t);
                noted[c] = !note.isEmpty();
                if (noted[c])
                    notes->append(note);
            }
            (c == 0 ? rows1 : rows2)[r] = RowOf(t.local);
        }
    }
    const QString toMidnight = QStringLiteral("-0");
    for (int r = 0; r <= 25; ++r) {
        // An hour that starts on City 1's next day is no hour of the planned day: after a
        // half-hour change no interval ends exactly at midnight.
        if (rows1[r].date > floor<days>(midnight))
            break;
        QString interval1 = rows1[r].text + QLatin1Char('-') + rows1[r + 1].text;
        const bool last = interval1.endsWith(toMidnight);
        // An interval ending at midnight shows 24 instead of 0 ("23-0" becomes "23-24") and is the
        // day's last row.
        if (last)
            interval1.replace(interval1.size() - 1, 1, QStringLiteral("24"));
        const int h1 = rows1[r].hour, h2 = rows2[r].hour;
        // Pads City 1's interval to five characters: "8-9" gets two spaces, "9-10" one and "10-11"
        // none.
        QString line = h1 < 9 ? QStringLiteral("  ") : h1 == 9 ? QStringLiteral(" ") : QString();
        line += interval1;
        // Compares only the starting whole hours with the half-open working ranges: with a range
        // of 9 to 17, hours 9 to 16 qualify.
        const bool both = h1 >= s1 && h1 < e1 && h2 >= s2 && h2 < e2;
        line += both ? QStringLiteral(" *   ") : QStringLiteral("     ");
        line += rows2[r].text + QLatin1Char('-') + rows2[r + 1].text;
        if (line.endsWith(toMidnight))
            line.replace(line.size() - 1, 1, QStringLiteral("24"));
        lines.append(line);
        if (last)
            break;
    }
    return lines;
}

} // namespace zentavo
