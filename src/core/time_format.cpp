/*
 * Parses a user's time format into tokens and literal runs, then renders a wall-clock time through
 * them using the names and 12-hour switch from Settings. ParseTimeFormat runs once per format
 * change. FormatTimeInto walks the items, writing digits through AppendNumber and zone text
 * through the offset and abbreviation helpers. Separate helpers add or remove an AM/PM marker in a
 * format string, and give the offset text, zone abbreviation or long English date on their own.
 */
#include "core/time_format.h"

#include "core/program.h"

#include <cmath>
#include <cstdlib>

namespace zentavo {

namespace {

struct TokenText {
    const char* text;
    FormatToken kind;
};

// Tried in this order at every position: longer tokens before their prefixes.
constexpr TokenText kTokens[] = {
    {"YYYY", FormatToken::YYYY},  {"YY", FormatToken::YY},     {"MMMM", FormatToken::MMMM},
    {"MMM", FormatToken::MMM},    {"MM", FormatToken::MM},     {"DD", FormatToken::DD},
    {"D", FormatToken::D},        {"WWWW", FormatToken::WWWW}, {"WWW", FormatToken::WWW},
    {"TZO", FormatToken::TZO},    {"TZA", FormatToken::TZA},   {"hh", FormatToken::hh},
    {"h", FormatToken::h},        {"mm", FormatToken::mm},     {"m", FormatToken::m},
    {"ss", FormatToken::ss},      {"s", FormatToken::s},       {"AM/PM", FormatToken::AMPM},
    {"am/pm", FormatToken::ampm}, {"a/p", FormatToken::ap},
};

// Collects digits least significant first into buf, pads with zeros up to minDigits, then appends
// the sign and the digits in reverse. For example, 7 with minDigits 2 gives "07", and -5 with 2
// gives "-05".
void AppendNumber(QString& out, long long value, int minDigits) {
    char buf[24];
    int n = 0;
    const bool negative = value < 0;
    // Negating through unsigned arithmetic keeps the most negative long long from overflowing.
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value)
                                    : static_cast<unsigned long long>(value);
    do {
        buf[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    while (n < minDigits)
        buf[n++] = '0';
    if (negative)
        out += QLatin1Char('-');
    while (n)
        out += QLatin1Char(buf[--n]);
}

struct AbbreviationRow {
    int minutes;
    const char* standard;
    const char* daylight;
};

// Rows are keyed by the standard offset in minutes; dstAmount only chooses the column. For
// example, offset 1 with dstAmount 1 finds row 60 and gives "CEST".
constexpr AbbreviationRow kAbbreviations[] = {
    {600, "AEST", "AEDT"},  {570, "ACST", "ACDT"}, {480, "AWST", "AWDT"}, {180, "MSK", "MSD"},
    {120, "EET", "EEST"},   {60, "CET", "CEST"},   {0, "WET", "WEST"},    {-240, "AST", "ADT"},
    {-300, "EST", "EDT"},   {-360, "CST", "CDT"},  {-420, "MST", "MDT"},  {-480, "PST", "PDT"},
    {-540, "AKST", "AKDT"}, {-600, "HST", "HDT"},
};

// The sign comes from the standard offset, but the digits come from offset plus saving. For
// example, offset -3.5 with dstAmount 1 gives "-0230", and offset -0.5 with dstAmount 1 gives
// "-0030".
void AppendTimeZoneOffset(QString& out, double offset, double dstAmount) {
    double total = offset + dstAmount;
    if (offset < 0) {
        out += QLatin1Char('-');
        total = std::abs(total);
    } else {
        out += QLatin1Char('+');
    }
    // A non-finite total prints as zero hours and minutes.
    total = std::isfinite(total) ? std::abs(total) : 0.0;
    const long long hours = static_cast<long long>(std::trunc(total));
    // The fractional hour becomes minutes, so 5.75 gives "0545".
    const long long minutes = std::llround((total - std::trunc(total)) * 60.0);
    AppendNumber(out, hours, 2);
    AppendNumber(out, std::llabs(minutes), 2);
}

// The abbreviation's letters, or "" for an offset that has none.
const char* AbbreviationOf(double offset, double dstAmount) {
    // An offset that is not a whole number of minutes has no abbreviation. For example, 9.5
    // becomes 570 and matches ACST or ACDT.
    const double m = offset * 60.0;
    if (!std::isfinite(m) || std::abs(m - std::round(m)) > 1e-6)
        return "";
    const int minutes = static_cast<int>(std::lround(m));
    for (const AbbreviationRow& row : kAbbreviations)
        if (row.minutes == minutes)
            return dstAmount != 0 ? row.daylight : row.standard;
    return "";
}

} // namespace

// At each position, an apostrophe starts a quote; otherwise the first kTokens entry that matches
// wins, and any other character joins pending. Pending is flushed before each token, so
// neighbouring literal characters become one item: "h.mm" gives h, ".", mm. Matching is
// case-sensitive, so "MM" is the month and "mm" the minutes. Unquoted letters in ordinary words,
// such as the "h" of "the", become tokens.
FormatTokens ParseTimeFormat(QStringView format) {
    FormatTokens items;
    QString pending;
    auto flush = [&] {
        if (!pending.isEmpty()) {
            items.push_back(FormatItem{FormatToken::Literal, pending});
            pending.clear();
        }
    };
    qsizetype i = 0;
    const qsizetype n = format.size();
    while (i < n) {
        if (format[i] == QLatin1Char('\'')) {
            const qsizetype close = format.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype end = close < 0 ? n : close;
            // The quoted text joins pending without the apostrophes. Two apostrophes in a row add
            // nothing, so they never yield an apostrophe.
            pending += format.mid(i + 1, end - i - 1);
            i = close < 0 ? n : close + 1;
            continue;
        }
        bool matched = false;
        for (const TokenText& t : kTokens) {
            const QLatin1String text(t.text);
            if (format.mid(i).startsWith(text)) {
                flush();
                items.push_back(FormatItem{t.kind, QString(text)});
                i += text.size();
                matched = true;
                break;
            }
        }
        if (!matched)
            pending += format[i++];
    }
    flush();
    return items;
}

QString FormatTime(const FormatTokens& tokens, const Settings& settings, LocalTime time,
                   double offset, double dstAmount) {
    QString out;
    out.reserve(48);
    FormatTimeInto(out, tokens, settings, time, offset, dstAmount);
    return out;
}

void FormatTimeInto(QString& out, const FormatTokens& tokens, const Settings& settings,
                    LocalTime time, double offset, double dstAmount) {
    using namespace std::chrono;
    // floor, not truncation, puts a time before the epoch on its own day, with a non-negative time
    // of day.
    const local_days day = floor<days>(time);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> clock{time - day};
    const int year = static_cast<int>(ymd.year());
    const int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int dayOfMonth = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // ISO encoding runs from Monday = 1 to Sunday = 7, so weekday names are indexed from Monday.
    const int isoWeekday = static_cast<int>(std::chrono::weekday{day}.iso_encoding());
    int hour = static_cast<int>(clock.hours().count());
    const int minute = static_cast<int>(clock.minutes().count());
    const int second = static_cast<int>(clock.seconds().count());
    // pm is taken from the 24-hour value before the conversion below: 12:30 is pm, and 0:15 shows
    // as 12 am.
    const bool pm = hour >= 12;
    if (settings.useAmPm) {
        if (hour == 0)
            hour = 12;
        else if (hour > 12)
            hour -= 12;
    }
    // Emptied, not released: a string the caller keeps from tick to tick keeps its buffer.
    out.resize(0);
    for (const FormatItem& item : tokens) {
        switch (item.kind) {
        case FormatToken::Literal:
            out += item.text;
            break;
        case FormatToken::YYYY:
            AppendNumber(out, year, 1);
            break;
        case FormatToken::YY:
            // Uses the last two digits of the year's magnitude: 2024 gives "24", year 5 gives
            // "05".
            AppendNumber(out, std::abs(year) % 100, 2);
            break;
        case FormatToken::MMMM:
            // ymd comes from a real day, so month is 1 to 12 and the index stays within the twelve
            // names.
            out += settings.monthLong[static_cast<size_t>(month - 1)];
            break;
        case FormatToken::MMM:
            out += settings.monthShort[static_cast<size_t>(month - 1)];
            break;
        case FormatToken::MM:
            AppendNumber(out, month, 2);
            break;
        case FormatToken::DD:
            AppendNumber(out, dayOfMonth, 2);
            break;
        case FormatToken::D:
            AppendNumber(out, dayOfMonth, 1);
            break;
        case FormatToken::WWWW:
            out += settings.weekdayLong[static_cast<size_t>(isoWeekday - 1)];
            break;
        case FormatToken::WWW:
            out += settings.weekdayShort[static_cast<size_t>(isoWeekday - 1)];
            break;
        case FormatToken::TZO:
            AppendTimeZoneOffset(out, offset, dstAmount);
            break;
        case FormatToken::TZA:
            out += QLatin1String(AbbreviationOf(offset, dstAmount));
            break;
        case FormatToken::hh:
            AppendNumber(out, hour, 2);
            break;
        case FormatToken::h:
            AppendNumber(out, hour, 1);
            break;
        case FormatToken::mm:
            AppendNumber(out, minute, 2);
            break;
        case FormatToken::m:
            AppendNumber(out, minute, 1);
            break;
        case FormatToken::ss:
            AppendNumber(out, second, 2);
            break;
        case FormatToken::s:
            AppendNumber(out, second, 1);
            break;
        case FormatToken::AMPM:
            // Without the 12-hour setting, the marker tokens render as nothing, so a format can
            // keep them.
            if (settings.useAmPm)
                out += pm ? QLatin1String("PM") : QLatin1String("AM");
            break;
        case FormatToken::ampm:
            if (settings.useAmPm)
                out += pm ? QLatin1String("pm") : QLatin1String("am");
            break;
        case FormatToken::ap:
            if (settings.useAmPm)
                out += pm ? QLatin1Char('p') : QLatin1Char('a');
            break;
        }
    }
}

// Markers are checked in a fixed order, so a format holding both "AM/PM" and "a/p" gives "AM/PM".
QString SetLastAmPmType(QStringView format, const QString& current) {
    for (const char* marker : {"AM/PM", "am/pm", "a/p"})
        if (format.contains(QLatin1String(marker)))
            return QString::fromLatin1(marker);
    return current;
}

// The insertion point is just after the first "ss", else the first "s", else "mm", else "m", else
// the start. The search covers the whole string, quoted literals included. Blanks at the end of
// the rest are dropped. For example, "h.mm on WWWW" with "AM/PM" gives "h.mm AM/PM on WWWW".
QString AddAmPmMarker(const QString& format, const QString& marker) {
    if (format.contains(marker))
        return format;
    qsizetype at = format.indexOf(QLatin1String("ss"));
    if (at >= 0) {
        at += 2;
    } else if ((at = format.indexOf(QLatin1Char('s'))) >= 0) {
        at += 1;
    } else if ((at = format.indexOf(QLatin1String("mm"))) >= 0) {
        at += 2;
    } else if ((at = format.indexOf(QLatin1Char('m'))) >= 0) {
        at += 1;
    } else {
        at = 0;
    }
    QString rest = format.mid(at);
    while (rest.endsWith(QLatin1Char(' ')))
        rest.chop(1);
    // "a/p" is attached with no blank; the other markers are preceded by one.
    const QString inserted = marker == QLatin1String("a/p") ? marker : QLatin1Char(' ') + marker;
    return format.left(at) + inserted + rest;
}

QString RemoveAmPmMarker(const QString& format, const QString& marker) {
    QString result = format;
    // For the two long markers, the blank before the first " marker" is removed first, undoing
    // what AddAmPmMarker inserted. The marker's first occurrence is then removed, so "h.mm AM/PM"
    // becomes "h.mm".
    if (marker == QLatin1String("AM/PM") || marker == QLatin1String("am/pm")) {
        const qsizetype at = result.indexOf(QLatin1Char(' ') + marker);
        if (at >= 0)
            result.remove(at, 1);
    }
    const qsizetype at = result.indexOf(marker);
    if (at >= 0 && !marker.isEmpty())
        result.remove(at, marker.size());
    return result;
}

QString TimeZoneOffsetText(double offset, double dstAmount) {
    QString out;
    AppendTimeZoneOffset(out, offset, dstAmount);
    return out;
}

QString TimeZoneAbbreviation(double offset, double dstAmount) {
    return QString::fromLatin1(AbbreviationOf(offset, dstAmount));
}

// The day is unpadded; a month outside 1 to 12 shows as "?". The sign is written apart from the
// zero-padded magnitude, so year -1 gives "-0001" and year 44 in March gives "5 March 0044" for
// day 5.
QString LongDateText(std::chrono::year_month_day date) {
    static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    const int y = static_cast<int>(date.year());
    const unsigned m = static_cast<unsigned>(date.month());
    return QStringLiteral("%1 %2 %3%4")
        .arg(static_cast<unsigned>(date.day()))
        .arg(QLatin1String(m >= 1 && m <= 12 ? kMonths[m - 1] : "?"))
        .arg(y < 0 ? QStringLiteral("-") : QString())
        .arg(std::abs(y), 4, 10, QLatin1Char('0'));
}

} // namespace zentavo
