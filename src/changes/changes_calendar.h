// The program's iCalendar files (RFC 5545) that calendar programs import, lines ended by
// CR LF and folded at 75 octets: clock changes, one event of no duration per change at its
// GMT instant; and any other events the program exports (a meeting).
#pragma once

#include "changes/clock_changes.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace zentavo {

class Program;

// One VEVENT. Texts are plain: the writer escapes them.
struct CalendarEvent {
    QString uid{}; // unique and stable: exporting again replaces the event
    GmtTime start{};
    std::optional<GmtTime> end{}; // DTEND; none: an instant (DURATION:PT0S)
    QString summary{};
    QString description{};    // lines separated by "\n"; none when empty
    bool transparent = false; // takes no time in the user's schedule
};

// A whole VCALENDAR; productId names what made it ("-//Zentavo//Meeting//EN"), stamp is
// every event's DTSTAMP (when it was made).
QByteArray CalendarFile(const QString& productId, const std::vector<CalendarEvent>& events,
                        GmtTime stamp);

// Writes a calendar file whole or not at all; false when it could not be written.
bool WriteCalendarFile(const QString& path, const QByteArray& calendar);

// DATE-TIME in UTC: "20270328T010000Z".
QByteArray UtcStamp(GmtTime t);

// The calendar of the changes; stamp is the DTSTAMP of every event (when it was made).
QByteArray ChangesCalendar(const Program& program, const std::vector<ClockChange>& changes,
                           GmtTime stamp);

// A content line folded as the format asks: no line longer than 75 octets, continued by
// CR LF and a blank, never inside a UTF-8 character. The result ends in CR LF.
QByteArray FoldContentLine(const QByteArray& line);

// The text as an iCalendar TEXT value: backslash, semicolon, comma and line breaks escaped.
QString EscapeCalendarText(const QString& text);

// The changes of the main window's places (entries 1 and 3 to 9) over the twelve months
// from now, written whole or not at all to path. False when the file could not be written.
bool WriteEntriesCalendar(Program& program, const QString& path);

// What the export says about places whose changes outside the covered period follow their
// rules for want of a zone on this computer; empty when every place has its zone.
QString EntriesCalendarNote(Program& program);

} // namespace zentavo
