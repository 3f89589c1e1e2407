// The display format: a user-defined string such as "h.mm.ss on WWWW D. MMMM YYYY",
// parsed once per change into tokens and literals, then used for every rendering.
#pragma once

#include "core/civil_time.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <vector>

namespace zentavo {

struct Settings;

enum class FormatToken : std::uint8_t {
    Literal,
    YYYY,
    YY,
    MMMM,
    MMM,
    MM,
    DD,
    D,
    WWWW,
    WWW,
    TZO,
    TZA,
    hh,
    h,
    mm,
    m,
    ss,
    s,
    AMPM,
    ampm,
    ap
};

struct FormatItem {
    FormatToken kind = FormatToken::Literal;
    QString text; // the literal's text, or the token as written
};

using FormatTokens = std::vector<FormatItem>;

// The format as tokens and literals. Text between apostrophes is literal; an apostrophe
// that is never closed quotes the rest of the format.
FormatTokens ParseTimeFormat(QStringView format);

// Renders a wall-clock time through parsed tokens with the names and the 12-hour setting
// of the settings. offset and dstAmount (hours) serve only TZO and TZA.
QString FormatTime(const FormatTokens& tokens, const Settings& settings, LocalTime time,
                   double offset, double dstAmount);
// The same into a string the caller keeps: once its buffer is big enough, rendering again
// allocates nothing (the clock renders nine times a second).
void FormatTimeInto(QString& out, const FormatTokens& tokens, const Settings& settings,
                    LocalTime time, double offset, double dstAmount);

// The first of "AM/PM", "am/pm", "a/p" in the format, or current when none occurs.
QString SetLastAmPmType(QStringView format, const QString& current);

// Switch a format to the 12-hour clock (marker added after the seconds or minutes) or back.
QString AddAmPmMarker(const QString& format, const QString& marker);
QString RemoveAmPmMarker(const QString& format, const QString& marker);

// "+0200", "-0330": the offset with daylight saving; the sign is that of the standard offset.
QString TimeZoneOffsetText(double offset, double dstAmount);
// "CET", "CEST", "PDT" … for the offsets that have one; empty otherwise.
QString TimeZoneAbbreviation(double offset, double dstAmount);

// "1 January 0001": day, English month name and the year with at least four digits, for any
// proleptic Gregorian date (year 0 is "0000", the year before "-0001").
QString LongDateText(std::chrono::year_month_day date);

} // namespace zentavo
