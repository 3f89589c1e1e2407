/*
 * Turns a meeting span into text and an iCalendar file, and turns a typed local range back into a
 * span. MeetingLines reads each place's clock at both ends of the span and adds the clock changes
 * that fall inside it. MeetingEvent hashes the place names into the UID and uses those lines as
 * the description. MeetingCalendar and WriteMeetingCalendar wrap that single event into a file.
 * MeetingSpanFromLocal uses the first place's row of an OverlapDay to map local minutes to GMT
 * instants.
 */
#include "overlap/meeting_export.h"

#include "clock/entries.h"
#include "core/clock_text.h"
#include "core/program.h"
#include "history/zone_history.h"

#include <QCryptographicHash>
#include <algorithm>

namespace zentavo {

namespace {

using namespace std::chrono;

QString WeekdayText(const Program& program, LocalTime t) {
    // iso_encoding counts Monday as 1 and Sunday as 7, so subtracting 1 indexes weekdayLong with
    // Monday at 0.
    const weekday wd{sys_days{floor<days>(t).time_since_epoch()}};
    return program.settings.weekdayLong[wd.iso_encoding() - 1];
}

// "HH:MM" or "24:00" as minutes of the day.
std::optional<int> DayMinute(QStringView text) {
    const std::optional<minutes> t = ParseHourMinute(text, true);
    // For example, "09:30" gives 570; a text ParseHourMinute rejects gives no value.
    return t ? std::optional<int>(static_cast<int>(t->count())) : std::nullopt;
}

} // namespace

QString OverlapPlaceName(const Program& program, const OverlapPlace& place) {
    return LabelledName(place.label, program.lineTable.NameOf(place.line));
}

QStringList MeetingLines(Program& program, const std::vector<OverlapPlace>& places,
                         MeetingSpan span) {
    QStringList lines;
    std::vector<int> placeLines;
    for (const OverlapPlace& p : places) {
        // OutsideSource::Zone takes the clock the place's zone really shows, which is the one the
        // meeting is held by.
        const LocalTime from = PlaceClockAt(program, p.line, span.start, OutsideSource::Zone);
        const LocalTime to = PlaceClockAt(program, p.line, span.end, OutsideSource::Zone);
        const QString dash = QStringLiteral("\u2013");
        const QString startDay = QLatin1Char(' ') + WeekdayText(program, from);
        // When both ends fall on one local date, the weekday is written once after the range;
        // otherwise each end gets its own weekday, as in "23:30 Monday–00:30 Tuesday".
        const QString times = floor<days>(from) == floor<days>(to)
                                  ? HourMinuteText(from) + dash + HourMinuteText(to) + startDay
                                  : HourMinuteText(from) + startDay + dash + HourMinuteText(to) +
                                        QLatin1Char(' ') + WeekdayText(program, to);
        lines << OverlapPlaceName(program, p) + QStringLiteral(": ") + times;
        // placeLines keeps the places' lines so ClockChanges looks only at these places.
        placeLines.push_back(p.line);
    }
    // A change exactly at the start is behind the meeting: it begins on the new clock.
    for (const ClockChange& c :
         ClockChanges(program, placeLines, span.start + seconds{1}, span.end)) {
        // The change's line is matched back to its place to get the label; when two places share a
        // line, the first one's label is used.
        const auto place = std::find_if(places.begin(), places.end(),
                                        [&](const OverlapPlace& p) { return p.line == c.line; });
        lines << ChangeSummary(OverlapPlaceName(program, *place), c);
    }
    return lines;
}

CalendarEvent MeetingEvent(Program& program, const std::vector<OverlapPlace>& places,
                           MeetingSpan span) {
    // The hash covers only the line names, in the order of places, so a changed label keeps the
    // UID. The newline after each name keeps "AB","C" apart from "A","BC".
    QCryptographicHash who(QCryptographicHash::Sha1);
    for (const OverlapPlace& p : places)
        who.addData(program.lineTable.NameOf(p.line).toUtf8().append('\n'));
    // The UID is the start stamp, the end stamp and the first 16 hex digits of the hash. The same
    // span with the same places in the same order always gives the same UID.
    return {.uid = QString::fromLatin1(UtcStamp(span.start) + '-' + UtcStamp(span.end) + '-' +
                                       who.result().toHex().left(16)) +
                   QStringLiteral("@zentavo.meeting"),
            .start = span.start,
            .end = span.end,
            .summary = QStringLiteral("Meeting"),
            .description = MeetingLines(program, places, span).join(QLatin1Char('\n'))};
}

QByteArray MeetingCalendar(Program& program, const std::vector<OverlapPlace>& places,
                           MeetingSpan span, GmtTime stamp) {
    return CalendarFile(QStringLiteral("-//Zentavo//Meeting//EN"),
                        {MeetingEvent(program, places, span)}, stamp);
}

bool WriteMeetingCalendar(Program& program, const std::vector<OverlapPlace>& places,
                          MeetingSpan span, const QString& path) {
    // DTSTAMP is the present UTC time taken from the program's clock.
    return WriteCalendarFile(path,
                             MeetingCalendar(program, places, span, program.clock->Now().utc));
}

std::optional<MeetingSpan> MeetingSpanFromLocal(const OverlapDay& day, QStringView text,
                                                QString* error) {
    // error is only written when the caller passes one; the result is still empty.
    auto fail = [&](const QString& why) -> std::optional<MeetingSpan> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // The first '-' splits the text; a text without one fails as unreadable.
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const std::optional<int> from = dash < 0 ? std::nullopt : DayMinute(text.left(dash));
    const std::optional<int> to = dash < 0 ? std::nullopt : DayMinute(text.mid(dash + 1));
    if (!from || !to)
        return fail(QStringLiteral("Give the meeting as HH:MM-HH:MM: ") + text.toString());
    // Comparing minutes first rejects equal and reversed ranges, such as "10:00-10:00", before any
    // clock is read.
    if (*to <= *from)
        return fail(QStringLiteral("The meeting must end after it starts: ") + text.toString());
    // Without places the day has no rows to read times from.
    if (day.cells.empty())
        return fail(QStringLiteral("Name at least one place."));
    // The GMT instant of a local minute: in the first quarter whose wall-clock span holds it.
    const std::vector<QuarterCell>& first = day.cells.front();
    auto instant = [&](int minute) -> std::optional<GmtTime> {
        // 24:00 needs its own case: the last quarter starts at 23:45 local, and 24:00 is not
        // before its end, so the loop would find nothing.
        if (minute == 24 * 60)
            return day.gmtEnd;
        const LocalTime wanted = day.date + minutes{minute};
        // The first matching quarter wins. Where clocks go back and a local time occurs twice, the
        // earlier instant is taken. A time that clocks skip matches no quarter and gives no value.
        for (int q = 0; q < day.QuarterCount(); ++q) {
            const LocalTime start = first[static_cast<size_t>(q)].local;
            if (wanted >= start && wanted < start + kQuarter)
                return day.QuarterStart(q) + (wanted - start);
        }
        return std::nullopt;
    };
    const std::optional<GmtTime> start = instant(*from);
    const std::optional<GmtTime> end = instant(*to);
    if (!start || !end)
        return fail(QStringLiteral("That time does not exist on the first place's clock that "
                                   "day: ") +
                    text.toString());
    // The instants are checked again, because local order alone does not prove GMT order on a day
    // the clocks change.
    if (*end <= *start)
        return fail(QStringLiteral("The meeting must end after it starts: ") + text.toString());
    return MeetingSpan{*start, *end};
}

} // namespace zentavo
