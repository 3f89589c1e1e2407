// ALARMS.INI: alarms that go off at a wall-clock time in some place, one a line, in the
// program folder (Windows-1252, CR LF, like the other settings files).
//
//   Alarm=Japan, Tokyo,09:00,weekdays,Call the Tokyo office, about the order
//
// The place is written as TIMEZONE.INI and the favorites write it (the name field of its
// line), so it may hold commas: the first ",HH:MM," after it ends it. DAYS is "daily",
// "weekdays" (Monday to Friday in that place), "workdays" (Monday to Friday except the place's
// public holidays), day names "Mon Wed Fri", or "once:YYYY-MM-DD" (the place's date); the
// message is the rest of the line. A line starting with ";" is a comment. A line the program
// cannot use (another key, a bad field, a place the tables lack) is kept as it stands and
// written back unchanged, as comments are; the user is told once, by file and line number.
#pragma once

#include "core/civil_time.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <vector>

namespace zentavo {

class LineTable;

// File name of the alarms in the program folder.
inline constexpr const char* kAlarmsFileName = "ALARMS.INI";

enum class AlarmRepeat { Daily, Weekdays, Days, Once, Workdays };

struct Alarm {
    QString place;                // the name field of the place's line, as written
    int line = 0;                 // its LineTable index; 0 while the tables lack it
    std::chrono::minutes time{0}; // wall-clock time in the place, 00:00 to 23:59
    AlarmRepeat repeat = AlarmRepeat::Daily;
    unsigned days = 0;              // Days: bit n for weekday n (0 = Sunday, as c_encoding)
    std::chrono::local_days once{}; // Once: the place's date
    QString message;

    bool operator==(const Alarm&) const = default;
    // Whether it goes off on the place's date; for Workdays, whether the date is a weekday
    // (FiringOn also leaves out the place's public holidays).
    bool OnDate(std::chrono::local_days date) const;
};

// One line of the file: an alarm, or a line kept as it was read.
struct AlarmFileLine {
    std::optional<Alarm> alarm;
    QString kept;
};

struct AlarmProblem {
    int lineNumber = 0; // 1-based
    QString reason;
};

// Every line of ALARMS.INI in file order, the alarms and the lines kept.
struct AlarmBook {
    std::vector<AlarmFileLine> lines;

    // The alarms in file order, with their positions in lines.
    std::vector<int> AlarmPositions() const;
};

// Reads one line; an error text (why the line cannot be used) when it is no alarm.
std::optional<Alarm> ParseAlarmLine(const QString& text, const LineTable& table,
                                    QString* why = nullptr);
// "Alarm=PLACE,HH:MM,DAYS,MESSAGE"
QString AlarmLineText(const Alarm& alarm);
// "daily", "weekdays", "workdays", "Mon Wed Fri", "once:2027-03-28"
QString AlarmDaysText(const Alarm& alarm);
// Reads a DAYS field into alarm.repeat, days and once; false when it is none of the forms.
bool ParseAlarmDays(QStringView text, Alarm& alarm);
// "09:00"
QString AlarmTimeText(const Alarm& alarm);
// A time of day written HH:MM (00:00 to 23:59); none for anything else.
std::optional<std::chrono::minutes> ParseAlarmTime(QStringView text);

// Whether the line is a comment: ";" first, after any blanks.
bool IsAlarmComment(QStringView text);
// The book of the lines; every line that cannot be used (empty lines and comments aside) in
// problems.
AlarmBook AlarmBookFromLines(const QStringList& lines, const LineTable& table,
                             std::vector<AlarmProblem>* problems = nullptr);
QStringList AlarmBookLines(const AlarmBook& book);
// Looks the places up again in tables loaded anew.
void ResolveAlarmPlaces(AlarmBook& book, const LineTable& table);

// The most ALARMS.INI may hold; a larger file is refused, not read.
inline constexpr qint64 kMaxAlarmFileBytes = 1 << 20;

// Reads the file; a missing file is an empty book. No value when it cannot be read: not a
// regular file (a device, a pipe, a folder, or a link to one), larger than
// kMaxAlarmFileBytes, or not readable; *reason then says which.
std::optional<AlarmBook> ReadAlarmFile(const QString& path, const LineTable& table,
                                       std::vector<AlarmProblem>* problems = nullptr,
                                       QString* reason = nullptr);
// Writes the file whole or not at all; on failure false and *reason says why.
bool WriteAlarmFile(const QString& path, const AlarmBook& book, QString* reason = nullptr);

// A short text that changes with the file's unusable lines (their text and why), kept in the
// settings so that the user is told of them once for each change, not at every start; empty
// when there are none.
QString AlarmProblemsFingerprint(const QStringList& lines,
                                 const std::vector<AlarmProblem>& problems);

// "ALARMS.INI line 3: no time HH:MM after the place; the line is kept as it is." one line
// each, lines separated by carriage returns.
QString AlarmProblemsText(const QString& fileName, const std::vector<AlarmProblem>& problems);

// Whether a message survives the file unchanged: every character in the code page, no line
// break.
bool AlarmMessageStorable(const QString& message);

} // namespace zentavo
