/*
 * Reads and writes an alarm file whose lines have the form "Alarm=place,HH:MM,days,message" and
 * keeps every other line's text as it is, so that saving writes the file back unchanged.
 * ParseAlarmLine splits one line, and ParseAlarmDays and AlarmDaysText convert the days field in
 * both directions. AlarmBookFromLines and AlarmBookLines map a whole file to and from entries that
 * each hold either a parsed alarm or the kept text. ReadAlarmFile checks the file's kind and size
 * before parsing it. ResolveAlarmPlaces looks each alarm's place up again in a given table.
 * Problems carry 1-based line numbers and can be turned into a fingerprint or a message.
 */
#include "alarms/alarm_file.h"

#include "core/clock_text.h"
#include "core/line_table.h"
#include "core/tables.h"
#include "core/text_file.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace zentavo {

namespace {

using namespace std::chrono;

// The key is matched without regard to case.
const QString kKey = QStringLiteral("Alarm=");
// Weekday names of the DAYS field, Sunday first as weekday::c_encoding counts; the file
// writes them Monday first.
const char* const kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Bits 1 to 5 are set, which are Monday to Friday in c_encoding; the Sunday bit (0) and the
// Saturday bit (6) are clear.
constexpr unsigned kMondayToFriday = 0b0111110;

// "HH:MM" at position i of the text; none when the five characters are not a time of day.
std::optional<minutes> TimeAt(QStringView text, qsizetype i) {
    // The bounds check keeps mid within the text: with a size of 10 and i = 6, 11 > 10, so the
    // result is none.
    return i + 5 <= text.size() ? ParseHourMinute(text.mid(i, 5)) : std::nullopt;
}

// Returns the c_encoding index (Sunday 0), or -1 for a name it does not know.
int DayIndex(QStringView name) {
    for (int d = 0; d < 7; ++d)
        if (name.compare(QLatin1String(kDayNames[d]), Qt::CaseInsensitive) == 0)
            return d;
    return -1;
}

} // namespace

// Weekdays and Workdays both use the Monday-to-Friday mask. For example, 2025-07-01 is a Tuesday,
// c_encoding 2, so bit 2 decides.
bool Alarm::OnDate(local_days date) const {
    switch (repeat) {
    case AlarmRepeat::Daily:
        return true;
    case AlarmRepeat::Weekdays:
    case AlarmRepeat::Workdays:
        return (kMondayToFriday >> weekday{date}.c_encoding()) & 1U;
    case AlarmRepeat::Days:
        return (days >> weekday{date}.c_encoding()) & 1U;
    case AlarmRepeat::Once:
        return date == once;
    }
    return false;
}

std::vector<int> AlarmBook::AlarmPositions() const {
    std::vector<int> positions;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].alarm)
            positions.push_back(static_cast<int>(i));
    return positions;
}

// The keywords are tried before day names. Any unknown name rejects the whole field, a repeated
// name just sets the same bit again, and an empty field gives set 0, which is rejected. The alarm
// is changed only on success.
bool ParseAlarmDays(QStringView text, Alarm& alarm) {
    const QStringView t = text.trimmed();
    if (t.compare(QLatin1String("daily"), Qt::CaseInsensitive) == 0) {
        alarm.repeat = AlarmRepeat::Daily;
        return true;
    }
    if (t.compare(QLatin1String("weekdays"), Qt::CaseInsensitive) == 0) {
        alarm.repeat = AlarmRepeat::Weekdays;
        return true;
    }
    if (t.compare(QLatin1String("workdays"), Qt::CaseInsensitive) == 0) {
        alarm.repeat = AlarmRepeat::Workdays;
        return true;
    }
    if (t.startsWith(QLatin1String("once:"), Qt::CaseInsensitive)) {
        const std::optional<year_month_day> ymd = ParseIsoDate(t.mid(5));
        if (!ymd)
            return false;
        alarm.repeat = AlarmRepeat::Once;
        alarm.once = local_days{*ymd};
        return true;
    }
    unsigned set = 0;
    for (const QStringView name : t.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int d = DayIndex(name);
        if (d < 0)
            return false;
        // For example, "Mon Wed Fri" sets bits 1, 3 and 5, which gives 0b0101010 = 42.
        set |= 1U << d;
    }
    if (set == 0)
        return false;
    alarm.repeat = AlarmRepeat::Days;
    alarm.days = set;
    return true;
}

QString AlarmDaysText(const Alarm& alarm) {
    switch (alarm.repeat) {
    case AlarmRepeat::Daily:
        return QStringLiteral("daily");
    case AlarmRepeat::Weekdays:
        return QStringLiteral("weekdays");
    case AlarmRepeat::Workdays:
        return QStringLiteral("workdays");
    case AlarmRepeat::Once:
        return QStringLiteral("once:") + IsoDateText(year_month_day{alarm.once});
    case AlarmRepeat::Days: {
        QStringList names;
        // k % 7 turns 7 into 0, so Sunday comes last: 42 is written as "Mon Wed Fri".
        for (int k = 1; k <= 7; ++k) // Monday first
            if ((alarm.days >> (k % 7)) & 1U)
                names.append(QLatin1String(kDayNames[k % 7]));
        return names.join(QLatin1Char(' '));
    }
    }
    return {};
}

std::optional<minutes> ParseAlarmTime(QStringView text) {
    return ParseHourMinute(text);
}

QString AlarmTimeText(const Alarm& alarm) {
    return HourMinuteText(alarm.time);
}

// why is written only when the line is refused.
std::optional<Alarm> ParseAlarmLine(const QString& text, const LineTable& table, QString* why) {
    auto fail = [why](const char* reason) -> std::optional<Alarm> {
        if (why)
            *why = QLatin1String(reason);
        return std::nullopt;
    };
    if (!text.startsWith(kKey, Qt::CaseInsensitive))
        return fail("not an Alarm= line");
    const QStringView rest = QStringView(text).mid(kKey.size());
    // The place ends at the first ",HH:MM," (a place name has no digits after its commas).
    qsizetype comma = -1;
    std::optional<minutes> time;
    // A comma ends the place only when HH:MM follows it and another comma comes right after. In
    // "Paris, France,07:30,daily,Wake", the first comma is followed by " Franc", so the place is
    // "Paris, France". After a match, time holds the parsed value.
    for (qsizetype i = rest.indexOf(QLatin1Char(',')); i >= 0;
         i = rest.indexOf(QLatin1Char(','), i + 1)) {
        if ((time = TimeAt(rest, i + 1)) && i + 6 < rest.size() &&
            rest[i + 6] == QLatin1Char(',')) {
            comma = i;
            break;
        }
    }
    if (comma < 0)
        return fail("no time HH:MM between commas after the place");
    Alarm alarm;
    alarm.place = rest.left(comma).toString();
    alarm.time = *time;
    // The offset 7 skips the comma, the five characters of the time and the comma after it.
    const QStringView tail = rest.mid(comma + 7);
    // The days end at the first comma after the time. The message is everything after that comma
    // and may contain commas itself.
    const qsizetype daysEnd = tail.indexOf(QLatin1Char(','));
    if (daysEnd < 0)
        return fail("no message after the days");
    if (!ParseAlarmDays(tail.left(daysEnd), alarm))
        return fail("the days are not daily, weekdays, workdays, day names (Mon Wed Fri) or "
                    "once:YYYY-MM-DD");
    alarm.message = tail.mid(daysEnd + 1).toString();
    alarm.line = FindLineByName(table, alarm.place);
    if (alarm.line == 0)
        return fail("the tables have no such place");
    return alarm;
}

// Writes the fields back in the order ParseAlarmLine reads them.
QString AlarmLineText(const Alarm& alarm) {
    return kKey + alarm.place + QLatin1Char(',') + AlarmTimeText(alarm) + QLatin1Char(',') +
           AlarmDaysText(alarm) + QLatin1Char(',') + alarm.message;
}

bool IsAlarmComment(QStringView text) {
    return text.trimmed().startsWith(QLatin1Char(';'));
}

// Each input line gives exactly one entry, in the same order, so AlarmBookLines writes back the
// same number of lines. Blank lines and lines starting with ';' are kept without a problem being
// reported.
AlarmBook AlarmBookFromLines(const QStringList& lines, const LineTable& table,
                             std::vector<AlarmProblem>* problems) {
    AlarmBook book;
    book.lines.reserve(static_cast<size_t>(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString why;
        AlarmFileLine line;
        line.alarm = ParseAlarmLine(lines[i], table, &why);
        if (!line.alarm) {
            line.kept = lines[i];
            if (problems && !lines[i].trimmed().isEmpty() && !IsAlarmComment(lines[i]))
                problems->push_back({static_cast<int>(i + 1), why});
        }
        book.lines.push_back(std::move(line));
    }
    return book;
}

QStringList AlarmBookLines(const AlarmBook& book) {
    QStringList lines;
    for (const AlarmFileLine& line : book.lines)
        lines.append(line.alarm ? AlarmLineText(*line.alarm) : line.kept);
    return lines;
}

void ResolveAlarmPlaces(AlarmBook& book, const LineTable& table) {
    for (AlarmFileLine& line : book.lines)
        if (line.alarm)
            line.alarm->line = FindLineByName(table, line.alarm->place);
}

std::optional<AlarmBook> ReadAlarmFile(const QString& path, const LineTable& table,
                                       std::vector<AlarmProblem>* problems, QString* reason) {
    auto refuse = [reason](const QString& why) -> std::optional<AlarmBook> {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    const QFileInfo info(path);
    // A missing file gives an empty book, not an error. A dangling symlink does not count as
    // missing: it goes on and is refused as not a regular file.
    if (!info.exists() && !info.isSymLink())
        return AlarmBook{};
    // A device or a pipe would be read without end, or block: only a plain file, bounded.
    if (!info.isFile())
        return refuse(QStringLiteral("it is not a regular file"));
    // The size is checked before anything is read.
    if (info.size() > kMaxAlarmFileBytes)
        return refuse(QStringLiteral("it is larger than %1 bytes").arg(kMaxAlarmFileBytes));
    const std::optional<QStringList> lines = ReadLines(path);
    if (!lines)
        return refuse(QStringLiteral("it cannot be opened"));
    return AlarmBookFromLines(*lines, table, problems);
}

bool WriteAlarmFile(const QString& path, const AlarmBook& book, QString* reason) {
    return WriteLines(path, AlarmBookLines(book), nullptr, reason);
}

// When there are no problems the fingerprint is empty. Otherwise it is the first 16 hex characters
// of a SHA-256 over each problem's line text and reason, so the same lines and reasons always give
// the same value. lines.value returns an empty string for a line number out of range.
QString AlarmProblemsFingerprint(const QStringList& lines,
                                 const std::vector<AlarmProblem>& problems) {
    if (problems.empty())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const AlarmProblem& p : problems) {
        hash.addData(lines.value(p.lineNumber - 1).toUtf8());
        hash.addData(QByteArrayView("\n"));
        hash.addData(p.reason.toUtf8());
        hash.addData(QByteArrayView("\n"));
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

QString AlarmProblemsText(const QString& fileName, const std::vector<AlarmProblem>& problems) {
    QStringList lines;
    for (const AlarmProblem& p : problems)
        lines.append(QStringLiteral("%1 line %2: %3; the line is kept as it is.")
                         .arg(fileName)
                         .arg(p.lineNumber)
                         .arg(p.reason));
    // The problems are joined with '\r', one problem per line.
    return lines.join(QLatin1Char('\r'));
}

// A line break would split the alarm into two lines when the file is read. A message that does not
// survive an encode and decode through CP1252 unchanged has characters the file cannot store.
bool AlarmMessageStorable(const QString& message) {
    if (message.contains(QLatin1Char('\n')) || message.contains(QLatin1Char('\r')))
        return false;
    return DecodeCp1252(EncodeCp1252(message)) == message;
}

} // namespace zentavo
