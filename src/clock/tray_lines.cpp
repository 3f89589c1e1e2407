/*
 * Builds the tray icon's tooltip and menu lines from the times the entries were last computed
 * with. ShortTimeFormat keeps HourMinuteFormat's cut of the parsed format and cuts it again only
 * when one of three settings changes. UpdateTrayLines asks for that cut on each tick, formats
 * every shown entry into buffers it reuses, and swaps the new text in only when it differs, so
 * callers redraw only when something changed. EntryPlaceName decides which entries count as having
 * a place.
 */
#include "clock/tray_lines.h"

#include "clock/entries.h"
#include "core/program.h"
#include "core/tables.h"

namespace zentavo {

namespace {

bool IsHour(FormatToken t) {
    return t == FormatToken::hh || t == FormatToken::h;
}
bool IsMinute(FormatToken t) {
    return t == FormatToken::mm || t == FormatToken::m;
}
bool IsMarker(FormatToken t) {
    return t == FormatToken::AMPM || t == FormatToken::ampm || t == FormatToken::ap;
}

FormatItem Token(FormatToken kind, const char* text) {
    return FormatItem{kind, QString::fromLatin1(text)};
}

} // namespace

QStringView EntryPlaceName(const Program& program, int entry) {
    const int line = program.entry(entry).line;
    // A line index that is not valid in the line table gives an empty view, which callers treat as
    // no place.
    if (!program.lineTable.Valid(line))
        return {};
    return program.lineTable[line].Name();
}

FormatTokens HourMinuteFormat(const FormatTokens& format, bool useAmPm,
                              const QString& lastAmPmType) {
    // Returns format.size() when nothing matches; "from" lets the search for the minutes start
    // after the hour.
    const auto find = [&](auto&& is, size_t from) {
        for (size_t i = from; i < format.size(); ++i)
            if (is(format[i].kind))
                return i;
        return format.size();
    };
    FormatTokens cut;
    const size_t hour = find(IsHour, 0);
    // The minutes are looked for only after the hour, so "mm hh" finds no pair and falls back to
    // "hh:mm".
    const size_t minute = hour < format.size() ? find(IsMinute, hour + 1) : format.size();
    if (minute < format.size()) {
        cut.push_back(format[hour]);
        // The separator the user writes between them, when nothing else stands there.
        if (minute == hour + 2 && format[hour + 1].kind == FormatToken::Literal)
            cut.push_back(format[hour + 1]);
        else if (minute != hour + 1)
            cut.push_back(Token(FormatToken::Literal, ":"));
        cut.push_back(format[minute]);
    } else {
        cut = {Token(FormatToken::hh, "hh"), Token(FormatToken::Literal, ":"),
               Token(FormatToken::mm, "mm")};
    }
    if (!useAmPm)
        return cut;
    FormatItem marker;
    // The marker comes from the format first, then from lastAmPmType when that parses to a single
    // marker token, and otherwise defaults to AM/PM.
    if (const size_t at = find(IsMarker, 0); at < format.size())
        marker = format[at];
    else if (const FormatTokens parsed = ParseTimeFormat(lastAmPmType);
             parsed.size() == 1 && IsMarker(parsed.front().kind))
        marker = parsed.front();
    else
        marker = Token(FormatToken::AMPM, "AM/PM");
    // An ap marker follows the minutes directly; every other marker gets a space before it, as in
    // "hh:mm AM/PM".
    if (marker.kind != FormatToken::ap)
        cut.push_back(Token(FormatToken::Literal, " "));
    cut.push_back(marker);
    return cut;
}

const FormatTokens& ShortTimeFormat::Tokens(const Program& program) {
    const Settings& settings = program.settings;
    if (!built_ || formatSeen_ != settings.timeFormat || amPmSeen_ != settings.useAmPm ||
        amPmTypeSeen_ != settings.lastAmPmType) {
        tokens_ = HourMinuteFormat(program.formatTokens, settings.useAmPm, settings.lastAmPmType);
        formatSeen_ = settings.timeFormat;
        amPmSeen_ = settings.useAmPm;
        amPmTypeSeen_ = settings.lastAmPmType;
        built_ = true;
    }
    return tokens_;
}

bool UpdateTrayLines(const Program& program, TrayLines& lines) {
    const Settings& settings = program.settings;
    const FormatTokens& hourMinute = lines.format.Tokens(program);

    using namespace std::chrono;
    // "Today" is the computer's local date, floored to whole days.
    const local_days today = floor<days>(program.clock->Now().local);
    QString& text = lines.scratch;
    // resize(0) keeps the buffer's capacity, so the tick allocates nothing in steady state.
    text.resize(0);
    for (int i = 1; i <= 9; ++i) {
        // Entry 2 never gets a line, and entries without a place are skipped.
        if (i == 2 || EntryPlaceName(program, i).isEmpty())
            continue;
        const Entry& e = program.entry(i);
        FormatTimeInto(lines.time, hourMinute, settings, e.time, e.offset, e.dst);
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        AppendEntryShortName(text, program, i);
        text += QLatin1String("  ");
        text += lines.time;
        const local_days day = floor<days>(e.time);
        if (day != today) {
            text += QLatin1String("  (");
            // iso_encoding numbers Monday as 1 through Sunday as 7, so the index runs from 0 for
            // Monday to 6 for Sunday.
            text += settings.weekdayShort[weekday{day}.iso_encoding() - 1];
            text += QLatin1Char(')');
        }
    }
    // When the text is unchanged, the old lines stay and the caller is told nothing changed.
    if (text == lines.tooltip)
        return false;
    // The swap hands the previous tooltip's buffer back to scratch for the next tick without
    // copying.
    lines.tooltip.swap(text);
    // Splitting an empty text would give one empty line, so an empty tooltip gives an empty list.
    lines.lines = lines.tooltip.isEmpty() ? QStringList() : lines.tooltip.split(QLatin1Char('\n'));
    return true;
}

} // namespace zentavo
