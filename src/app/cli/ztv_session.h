// What every ztv command shares: the program it loads as the main program starts (reading
// only), the option parser, and the way times and hours are written.
#pragma once

#include "app/cli/ztv_commands.h"
#include "core/civil_time.h"
#include "core/program.h"

#include <QHash>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>
#include <span>

namespace zentavo::ztv {

// Messages of the engine go to standard error, one line per line of the message; questions
// are answered No (or Cancel).
class StreamMessages : public Messages {
public:
    explicit StreamMessages(QTextStream& err) : err_(err) {}
    void Inform(const QString& text) override;
    bool Ask(const QString& text, Buttons buttons = Buttons::YesNo) override;

private:
    QTextStream& err_;
};

struct Session {
    Session(QTextStream& out, QTextStream& err, const Clock& clock, const SystemZone& zone,
            const QString& folder);

    // Loads the tables and the settings as the program starts, without writing anything.
    bool Load();
    // Writes the message to standard error and gives the exit code of an unusable argument.
    int Fail(const QString& message);

    QTextStream& out;
    QTextStream& err;
    StreamMessages messages;
    Program program;
};

// Options of a command: flags, options with a value, and the remaining words.
struct Options {
    QStringList flags;
    QHash<QString, QString> values;
    QStringList words;
};
std::optional<Options> ParseOptions(QStringList args, const QStringList& flags,
                                    const QStringList& valued, QString& error);

// The folder named by --out for a command that writes: it must exist and must not be the
// program's own. Empty, with the message written, otherwise.
QString OutFolder(Session& s, const Options& o);

// YYYY-MM-DDTHH:MM:SS
QString TimeText(LocalTime t);
QString TimeText(GmtTime t);

// The one reader of dates and times for every command: YYYY-MM-DD and YYYY-MM-DDTHH:MM:SS,
// a real date of the years 1 to 9999 (the years every command writes with four digits),
// the year as written. Anything else has no value and is refused with NotADate/NotATime.
std::optional<std::chrono::local_days> ParseDate(const QString& text);
std::optional<LocalTime> ParseTime(const QString& text);
QString NotADate(const QString& text);
QString NotATime(const QString& text);
// Hours as a plain decimal number: 5.5, -3, 0.
QString Hours(double hours);
// A text of a file as one field of an output line: control characters (a TAB, a NUL, a line
// end) become blanks, so they can neither split the line nor reach the terminal.
QString Field(QString text);

// Runs print for the line of every named place; an unknown place is reported and gives
// the exit code of an unusable argument, the others are still printed.
int ForEachPlace(Session& s, const QStringList& places, const std::function<void(int)>& print);

// One command: its name, its lines of the usage text, and what runs it.
struct Command {
    const char* name;
    const char* usage;
    int (*run)(Session& s, const QStringList& args);
};

// The commands of each group, one file each.
std::span<const Command> PlaceCommands();    // local, rules, format, list, search, info
std::span<const Command> CalendarCommands(); // calendar, favorites
std::span<const Command> MapCommands();      // sun, distance, nearest
std::span<const Command> NetCommands();      // servertime, update
std::span<const Command> ReportCommands();   // report calculator, yearly, planner
std::span<const Command> LanguageCommands(); // languages, literals
std::span<const Command> TableCommands();    // tables
std::span<const Command> OverlapCommands();  // overlap
std::span<const Command> ChangeCommands();   // changes
std::span<const Command> AlarmCommands();    // alarms
std::span<const Command> HolidayCommands();  // holidays

} // namespace zentavo::ztv
