// The nine clocks at a glance: the lines the tray icon's tooltip and menu show, one for entry
// 1 and one for each of entries 3 to 9 that has a place, as "Copenhagen  14.30" with the
// weekday in parentheses when the place's date is not today's: "Sydney  8.30  (Sun)".
// Worked out every second from the entries' last computed times; in steady state that costs
// no allocation, and the text changes only when a minute turns.
#pragma once

#include "core/time_format.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace zentavo {

class Program;

// The name of an entry's place ("Australia, Sydney"), empty when the entry has no place in
// the tables.
QStringView EntryPlaceName(const Program& program, int entry);

// The user's time format cut to its hours and minutes, with its AM/PM marker when the
// 12-hour clock is on: "h.mm.ss on WWWW D. MMMM YYYY" gives "h.mm", "hh:mm:ss AM/PM" gives
// "hh:mm AM/PM". A format without hours or minutes gives "hh:mm".
FormatTokens HourMinuteFormat(const FormatTokens& format, bool useAmPm,
                              const QString& lastAmPmType);

// HourMinuteFormat of the program's settings, cut again only when they change: asked every
// second, it costs a comparison of three values.
class ShortTimeFormat {
public:
    const FormatTokens& Tokens(const Program& program);

private:
    FormatTokens tokens_;
    QString formatSeen_;
    QString amPmTypeSeen_;
    bool amPmSeen_ = false;
    bool built_ = false;
};

// The lines and what they are worked out with, kept from one tick to the next so that their
// buffers are reused.
struct TrayLines {
    QString tooltip;   // the lines, one per row of text; empty when no entry has a place
    QStringList lines; // the same lines one by one, for the menu

    ShortTimeFormat format;
    QString scratch;
    QString time;
};

// Works the lines out again from the entries' times as ComputeEntries last left them
// (entry 1 on the computer's clock); "today" is the computer's local date. True when the
// text changed.
bool UpdateTrayLines(const Program& program, TrayLines& lines);

} // namespace zentavo
