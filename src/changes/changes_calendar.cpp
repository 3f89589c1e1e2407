/*
 * Writes iCalendar files of clock changes: UTC stamps, lines folded at 75 octets with CRLF
 * endings, and escaped text. ChangesCalendar turns each ClockChange into a transparent event whose
 * UID comes from its instant and place. CalendarFile assembles the calendar around those events.
 * EntriesChanges gathers the changes of entries 1 and 3 to 9 over twelve months from the clock's
 * present time. Both the note and the written file use those changes.
 */
#include "changes/changes_calendar.h"

#include "core/program.h"
#include "core/text_file.h"

namespace zentavo {

using namespace std::chrono;

QByteArray UtcStamp(GmtTime t) {
    const sys_days day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> hms{t - day};
    // 31 March 2024 01:00:00 UTC gives "20240331T010000Z". The year is zero-padded to four digits.
    return QStringLiteral("%1%2%3T%4%5%6Z")
        .arg(static_cast<int>(ymd.year()), 4, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(ymd.month()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(ymd.day()), 2, 10, QLatin1Char('0'))
        .arg(hms.hours().count(), 2, 10, QLatin1Char('0'))
        .arg(hms.minutes().count(), 2, 10, QLatin1Char('0'))
        .arg(hms.seconds().count(), 2, 10, QLatin1Char('0'))
        .toLatin1();
}

namespace {

// The letters, digits and dots of a text kept for a UID, every other octet of its UTF-8 as
// "_" and two hex digits: readers take "%", "," and blanks in a UID differently.
QString UidText(const QString& text) {
    QString out;
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.')
            out += QLatin1Char(c);
        else
            out += QStringLiteral("_%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

} // namespace

QByteArray FoldContentLine(const QByteArray& line) {
    QByteArray out;
    qsizetype pos = 0;
    // A line of 200 octets becomes 75, then 74 and 51 after a leading blank, in three physical
    // lines.
    qsizetype room = 75; // the first line; continuations lose one octet to the blank
    while (line.size() - pos > room) {
        qsizetype cut = pos + room;
        // Back off to the start of a UTF-8 character.
        while (cut > pos && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out += line.mid(pos, cut - pos);
        out += "\r\n ";
        pos = cut;
        room = 74;
    }
    // The rest, at most room octets, ends the line with CRLF, as every content line does.
    out += line.mid(pos);
    out += "\r\n";
    return out;
}

QString EscapeCalendarText(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        // Backslash, semicolon and comma are escaped with a backslash. Each CR and each LF becomes
        // "\n" on its own, so a CRLF pair gives two.
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(',')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            out += QStringLiteral("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray CalendarFile(const QString& productId, const std::vector<CalendarEvent>& events,
                        GmtTime stamp) {
    QByteArray out;
    // Every line goes through folding, so a long PRODID, SUMMARY or DESCRIPTION is folded too.
    auto put = [&out](const QString& line) { out += FoldContentLine(line.toUtf8()); };
    put(QStringLiteral("BEGIN:VCALENDAR"));
    put(QStringLiteral("VERSION:2.0"));
    put(QStringLiteral("PRODID:") + productId);
    put(QStringLiteral("CALSCALE:GREGORIAN"));
    put(QStringLiteral("METHOD:PUBLISH"));
    // One DTSTAMP, the time of export, is shared by all events.
    const QString dtstamp = QString::fromLatin1(UtcStamp(stamp));
    for (const CalendarEvent& e : events) {
        put(QStringLiteral("BEGIN:VEVENT"));
        put(QStringLiteral("UID:") + e.uid);
        put(QStringLiteral("DTSTAMP:") + dtstamp);
        put(QStringLiteral("DTSTART:") + QString::fromLatin1(UtcStamp(e.start)));
        if (e.end)
            put(QStringLiteral("DTEND:") + QString::fromLatin1(UtcStamp(*e.end)));
        else
            put(QStringLiteral("DURATION:PT0S"));
        put(QStringLiteral("SUMMARY:") + EscapeCalendarText(e.summary));
        if (!e.description.isEmpty())
            put(QStringLiteral("DESCRIPTION:") + EscapeCalendarText(e.description));
        if (e.transparent)
            put(QStringLiteral("TRANSP:TRANSPARENT"));
        put(QStringLiteral("END:VEVENT"));
    }
    put(QStringLiteral("END:VCALENDAR"));
    return out;
}

QByteArray ChangesCalendar(const Program& program, const std::vector<ClockChange>& changes,
                           GmtTime stamp) {
    std::vector<CalendarEvent> events;
    events.reserve(changes.size());
    for (const ClockChange& c : changes) {
        const QString place = program.lineTable[c.line].Name().toString();
        const QString instant = QString::fromLatin1(UtcStamp(c.instant));
        // The place and the instant make the event: exporting again replaces, not doubles.
        events.push_back(
            {.uid = instant + QLatin1Char('-') + UidText(place) + QStringLiteral("@zentavo.dst"),
             .start = c.instant,
             .summary = ChangeSummary(place, c),
             .transparent = true});
    }
    return CalendarFile(QStringLiteral("-//Zentavo//Daylight-Saving Changes//EN"), events, stamp);
}

namespace {

// The changes of entries 1 and 3 to 9 over the twelve months from now.
std::vector<ClockChange> EntriesChanges(Program& program, std::vector<int>* ruleOutside) {
    std::vector<int> lines;
    for (int e = 1; e <= 9; ++e)
        if (e != 2 && program.lineTable.Valid(program.entry(e).line))
            lines.push_back(program.entry(e).line);
    const GmtTime now = program.clock->Now().utc;
    const year_month_day today = DateOf(now);
    year_month_day next = today + years{1};
    // From 29 February, one year on is an invalid date, so the window ends on 1 March instead.
    if (!next.ok()) // 29 February
        next = next.year() / March / 1;
    // The window ends at the same time of day, one year on.
    const GmtTime to = sys_days{next} + (now - floor<days>(now));
    return ClockChanges(program, lines, now, to, ruleOutside);
}

} // namespace

QString EntriesCalendarNote(Program& program) {
    std::vector<int> ruleOutside;
    // Only the lines collected in ruleOutside are used here; the changes themselves are discarded.
    EntriesChanges(program, &ruleOutside);
    return RuleOutsideNote(program, ruleOutside);
}

bool WriteCalendarFile(const QString& path, const QByteArray& calendar) {
    return WriteBytes(path, calendar);
}

bool WriteEntriesCalendar(Program& program, const QString& path) {
    return WriteCalendarFile(
        path, ChangesCalendar(program, EntriesChanges(program, nullptr), program.clock->Now().utc));
}

} // namespace zentavo
