// A meeting picked in the common time of Meeting Overlap, as the iCalendar event that invites
// to it: DTSTART and DTEND in UTC, SUMMARY "Meeting", and a DESCRIPTION with every place's
// local start and end and the changes of clocks that fall inside.
//
// Example, 28 March 2027 from 00:30 to 01:30 GMT: "Denmark: 01:30–03:30 Sunday", then
// "Denmark: clocks go forward 1 hour (02:00 → 03:00)" (its change at 01:00 GMT); "Japan,
// Tokyo: 09:30–10:30 Sunday".
#pragma once

#include "changes/changes_calendar.h"
#include "overlap/meeting_overlap.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zentavo {

class Program;

struct MeetingSpan {
    GmtTime start{}, end{};
};

// What a place is called in the overlap and the meeting: its label, then its name
// ("Mum — Australia, Sydney"); the name alone without a label.
QString OverlapPlaceName(const Program& program, const OverlapPlace& place);

// The description: one line per place, "Japan, Tokyo: 09:00–10:00 Tuesday" (across midnight
// "23:30 Monday–00:30 Tuesday"), then each change of a place's clocks after the start and
// before the end.
QStringList MeetingLines(Program& program, const std::vector<OverlapPlace>& places,
                         MeetingSpan span);

// The one event, and the calendar that holds it; stamp is its DTSTAMP. The UID follows from
// the span and the places, so a meeting exported again replaces the one imported before.
CalendarEvent MeetingEvent(Program& program, const std::vector<OverlapPlace>& places,
                           MeetingSpan span);
QByteArray MeetingCalendar(Program& program, const std::vector<OverlapPlace>& places,
                           MeetingSpan span, GmtTime stamp);
// Written whole or not at all, stamped with the present; false when it could not be written.
bool WriteMeetingCalendar(Program& program, const std::vector<OverlapPlace>& places,
                          MeetingSpan span, const QString& path);

// The span of "HH:MM-HH:MM" in the first place's local time on its day (the analysed day of
// ComputeOverlapDay): a local time that occurs twice is taken at its first, "24:00" is the
// end of the day. No value, with *error set, for a text it cannot read, a time the day skips,
// or an end not after the start.
std::optional<MeetingSpan> MeetingSpanFromLocal(const OverlapDay& day, QStringView text,
                                                QString* error);

} // namespace zentavo
