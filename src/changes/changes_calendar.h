// Clock changes as an iCalendar file (RFC 5545) that calendar programs import: one event of
// no duration per change at its GMT instant, lines ended by CR LF and folded at 75 octets.
#pragma once

#include "changes/clock_changes.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace zentavo {

class Program;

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
