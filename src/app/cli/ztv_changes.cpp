// ztv's command about daylight-saving changes: the list, or an iCalendar file of it.
#include "app/cli/ztv_session.h"

#include "changes/changes_calendar.h"
#include "changes/clock_changes.h"
#include "core/tables.h"

#include <QIODevice>

namespace zentavo::ztv {

namespace {

using namespace std::chrono;

// A YYYY-MM-DD date as the GMT instant at its midnight; none when ParseDate refuses it.
std::optional<GmtTime> ParseDay(const QString& text) {
    const std::optional<local_days> d = ParseDate(text);
    if (!d)
        return std::nullopt;
    return GmtTime{d->time_since_epoch()};
}

// Lists the clock changes of the named places from --from to --to, or writes them as an iCalendar
// file with --ics. By default the period runs from the start of today, GMT, to a year later.
int Changes(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {QStringLiteral("--ics")},
                                {QStringLiteral("--from"), QStringLiteral("--to")}, error);
    if (!o)
        return s.Fail(error);
    if (o->words.isEmpty())
        return s.Fail(QStringLiteral("Name at least one place."));
    const GmtTime now = s.program.clock->Now().utc;
    GmtTime from = floor<days>(now);
    if (const QString text = o->values.value(QStringLiteral("--from")); !text.isNull()) {
        const std::optional<GmtTime> day = ParseDay(text);
        if (!day)
            return s.Fail(NotADate(text));
        from = *day;
    }
    // One year on: from 2028-02-29 the date 2029-02-29 is not ok, so the period ends at
    // 2029-03-01.
    year_month_day next = DateOf(from) + years{1};
    if (!next.ok()) // from 29 February
        next = next.year() / March / 1;
    GmtTime to = sys_days{next};
    if (const QString text = o->values.value(QStringLiteral("--to")); !text.isNull()) {
        const std::optional<GmtTime> day = ParseDay(text);
        if (!day)
            return s.Fail(NotADate(text));
        to = *day;
    }
    // Times are written with four-digit years.
    to = std::min(to, GmtTime{sys_days{year{9999} / December / 31}});
    // This also refuses a start on or after the clamped end, 9999-12-31.
    if (!(from < to))
        return s.Fail(QStringLiteral("The period must end after it starts."));
    // The arguments are checked before the tables load, so a bad option fails without reading
    // them.
    if (!s.Load())
        return kTableError;
    std::vector<int> lines;
    for (const QString& name : o->words) {
        // A line index of 0 means the name matched no place; the first such name ends the command.
        const int line = FindLineByName(s.program.lineTable, name);
        if (line == 0)
            return s.Fail(QStringLiteral("Unknown place: ") + name);
        lines.push_back(line);
    }
    std::vector<int> ruleOutside;
    const std::vector<ClockChange> changes = ClockChanges(s.program, lines, from, to, &ruleOutside);
    // A note about the places in ruleOutside goes to standard error, and the changes are still
    // listed.
    if (const QString note = RuleOutsideNote(s.program, ruleOutside); !note.isEmpty())
        s.err << note << '\n';
    if (changes.empty()) {
        s.err << "No change of the clocks from " << TimeText(from).left(10) << " to "
              << TimeText(to).left(10) << ".\n";
        return kNothingFound;
    }
    if (o->flags.contains(QStringLiteral("--ics"))) {
        // Text already in the stream's buffer is written out first, before the raw octets go to
        // its device.
        s.out.flush();
        const QByteArray calendar = ChangesCalendar(s.program, changes, now);
        // Octets as they are: the stream must not turn CR LF into anything else.
        if (QIODevice* device = s.out.device())
            device->write(calendar);
        else
            s.out << QString::fromUtf8(calendar);
        return kOk;
    }
    // The columns are the place, the change's instant, the clock before and after, the offset
    // after, and start or end.
    for (const ClockChange& c : changes)
        s.out << s.program.lineTable[c.line].Name() << '\t' << TimeText(c.instant) << '\t'
              << TimeText(c.before) << '\t' << TimeText(c.after) << '\t' << Hours(c.offsetAfter)
              << '\t' << (c.start ? "start" : "end") << '\n';
    return kOk;
}

const Command kCommands[] = {
    {"changes",
     "  changes [--from D] [--to D] [--ics] PLACE... changes of the clocks, D = YYYY-MM-DD\n",
     Changes},
};

} // namespace

std::span<const Command> ChangeCommands() {
    return kCommands;
}

} // namespace zentavo::ztv
