// ztv's reports: the Time Calculator's report, the yearly daylight-saving report and the
// daily planner, printed line by line as the program writes them into TZREPORT.TXT.
#include "app/cli/ztv_session.h"

#include "core/local_time.h"
#include "core/tables.h"
#include "history/zone_history.h"
#include "reports/calculator_report.h"
#include "reports/daily_planner.h"
#include "reports/report_notes.h"
#include "reports/serial_date.h"
#include "reports/yearly_report.h"

namespace zentavo::ztv {

namespace {

using namespace std::chrono;

// "The computer's present time" of a report: entry 1's wall-clock time at T.
class ReportClock : public Clock {
public:
    // Every call gives the same stored reading, so nothing in a report sees the clock move.
    ClockReading Now() const override { return reading; }
    // Holds both the GMT and the wall-clock reading; Prepare fills it before any report code asks
    // for the time.
    ClockReading reading{};
};

// Fixes the present time at --now (entry 1's wall-clock time, which also stands for the
// computer's) or at the computer's clock, and computes entry 1 there from GMT, so that the same
// command always prints the same report.
struct ReportTime {
    ReportClock clock;
    // The order matters. The real clock is read first. Then the program is pointed at this fixed
    // clock before Load, because Load takes its no-DST date from the program's clock. Only then is
    // --now applied. The program keeps a pointer to this object, so the ReportTime must outlive
    // every later use of s.program in the command. On failure the exit code is left in code and
    // false is returned.
    bool Prepare(Session& s, const Options& o, int& code) {
        std::optional<LocalTime> now;
        if (const QString text = o.values.value(QStringLiteral("--now")); !text.isNull()) {
            now = ParseTime(text);
            if (!now) {
                code = s.Fail(NotATime(text));
                return false;
            }
        }
        // Without --now the report uses the computer's own GMT and local readings, frozen at this
        // moment.
        clock.reading = s.program.clock->Now();
        // From here on every Now() in the program returns the frozen reading.
        s.program.clock = &clock;
        // Tables are needed before entry 1's line can be checked and its rules used.
        if (!s.Load()) {
            code = kTableError;
            return false;
        }
        // Entry 1 is the program's own place, whose wall-clock time --now stands for.
        Entry& own = s.program.entry(1);
        // With a valid place, --now is read as its wall-clock time and converted to GMT through
        // that place's rules, honoring daylight saving.
        if (now && s.program.lineTable.Valid(own.line)) {
            LineTime t;
            t.line = own.line;
            t.fromLocal = true;
            t.local = *now;
            ComputePlaceTime(s.program, t);
            clock.reading.utc = t.gmt;
        } else if (now) {
            clock.reading.utc = GmtTime{now->time_since_epoch()};
        }
        if (now)
            clock.reading.local = *now;
        // Entry 1's offset is recomputed at the frozen instant, so its stored offset matches the
        // chosen present time; it is left alone when its line is invalid.
        LineTime t;
        ComputeOwnPlaceNow(s.program, &t);
        if (s.program.lineTable.Valid(own.line))
            own.offset = t.offset;
        return true;
    }
};

// Always kOk, so a report's exit code comes from the checks made before printing.
int Print(Session& s, const QStringList& lines) {
    for (const QString& line : lines)
        s.out << line << '\n';
    return kOk;
}

// The line of a named place, or 0 after reporting it.
int PlaceLine(Session& s, const QString& name) {
    // FindLineByName uses 0 for "not found", which is why 0 doubles as the failure value here.
    const int line = FindLineByName(s.program.lineTable, name);
    if (line == 0)
        s.err << "Unknown place: " << name << '\n';
    return line;
}

// The Time Calculator report: --at is the entered time, --fixed the reference place (entry 1 by
// default), and one output choice among --single, --main, --favorites and --all.
int Calculator(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(
        args,
        {QStringLiteral("--main"), QStringLiteral("--favorites"), QStringLiteral("--all"),
         QStringLiteral("--dst-active"), QStringLiteral("--show-dst")},
        {QStringLiteral("--at"), QStringLiteral("--fixed"), QStringLiteral("--single"),
         QStringLiteral("--sort"), QStringLiteral("--now")},
        error);
    if (!o)
        return s.Fail(error);
    if (!o->words.isEmpty())
        return s.Fail(QStringLiteral("Unexpected argument: ") + o->words.front());
    // --at is required: when it is absent the empty text fails ParseTime and is reported as not a
    // time.
    const QString at = o->values.value(QStringLiteral("--at"));
    const std::optional<LocalTime> entered = ParseTime(at);
    if (!entered)
        return s.Fail(NotATime(at));
    // The calculator takes whole minutes, so a time with nonzero seconds such as 12:30:15 is
    // refused.
    if (!at.endsWith(QLatin1String(":00")))
        return s.Fail(QStringLiteral("Give --at as YYYY-MM-DDTHH:MM:00: ") + at);
    CalculatorRequest request;
    request.entered = *entered;
    // More than one output option gives an error; with none, the default output of
    // CalculatorRequest stays.
    int outputs = 0;
    if (o->values.contains(QStringLiteral("--single"))) {
        request.output = CalculatorOutput::SingleCity;
        ++outputs;
    }
    const std::pair<const char*, CalculatorOutput> flags[] = {
        {"--main", CalculatorOutput::MainWindow},
        {"--favorites", CalculatorOutput::Favorites},
        {"--all", CalculatorOutput::AllCountries}};
    for (const auto& [flag, output] : flags)
        if (o->flags.contains(QLatin1String(flag))) {
            request.output = output;
            ++outputs;
        }
    // For example, --single Paris together with --all counts 2 and is refused.
    if (outputs > 1)
        return s.Fail(QStringLiteral("Give one of --single, --main, --favorites and --all."));
    if (const QString sort = o->values.value(QStringLiteral("--sort")); !sort.isNull()) {
        bool ok = false;
        const int order = sort.toInt(&ok);
        if (!ok || order < 0 || order > 6)
            return s.Fail(QStringLiteral("Give --sort as a number from 0 to 6: ") + sort);
        // The range check above keeps the cast within 0 to 6.
        request.order = static_cast<SortOrder>(order);
    }
    request.dstActive = o->flags.contains(QStringLiteral("--dst-active"));
    request.showDst = o->flags.contains(QStringLiteral("--show-dst"));

    ReportTime time;
    int code = kOk;
    if (!time.Prepare(s, *o, code))
        return code;
    // The default fixed place is read only after Prepare has loaded the entries.
    request.fixedLine = s.program.entry(1).line;
    if (const QString fixed = o->values.value(QStringLiteral("--fixed")); !fixed.isNull())
        if ((request.fixedLine = PlaceLine(s, fixed)) == 0)
            return kBadArgument;
    // singleLine is looked up only for the single-city output; a --single with an unknown name
    // stops here.
    if (request.output == CalculatorOutput::SingleCity &&
        (request.singleLine = PlaceLine(s, o->values.value(QStringLiteral("--single")))) == 0)
        return kBadArgument;
    // Reached when entry 1 has no place and no --fixed was given.
    if (request.fixedLine == 0)
        return s.Fail(QStringLiteral("Please select City by clicking in the box below"));
    // The history notes are gathered before the report is printed but written after it, to
    // standard error, so standard output holds only the report.
    const QStringList notes = CalculatorHistoryNotes(s.program, request);
    const int printed = Print(s, CalculatorReport(s.program, request).report);
    for (const QString& note : notes)
        s.err << note << '\n';
    return printed;
}

int Yearly(Session& s, const QStringList& args) {
    QString error;
    const auto o =
        ParseOptions(args, {}, {QStringLiteral("--year"), QStringLiteral("--now")}, error);
    if (!o)
        return s.Fail(error);
    if (!o->words.isEmpty())
        return s.Fail(QStringLiteral("Unexpected argument: ") + o->words.front());
    ReportTime time;
    int code = kOk;
    if (!time.Prepare(s, *o, code))
        return code;
    // The default year comes from the frozen local reading, so --now also chooses the default
    // year.
    const QString year =
        o->values.value(QStringLiteral("--year"),
                        QString::number(static_cast<int>(DateOf(time.clock.reading.local).year())));
    // The year goes in as text; YearlyReport gives no value when the text is not a number.
    const std::optional<ReportLines> report = YearlyReport(s.program, year);
    if (!report)
        return s.Fail(QStringLiteral("Year must be numerical"));
    const int printed = Print(s, report->report);
    // Notes are added only when the same text also parses as a year.
    if (const std::optional<int> y = YearFromText(year))
        for (const QString& note : YearlyHistoryNotes(s.program, *y))
            s.err << note << '\n';
    return printed;
}

int Planner(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {},
                                {QStringLiteral("--date"), QStringLiteral("--city1"),
                                 QStringLiteral("--city2"), QStringLiteral("--hours1"),
                                 QStringLiteral("--hours2"), QStringLiteral("--now")},
                                error);
    if (!o)
        return s.Fail(error);
    if (!o->words.isEmpty())
        return s.Fail(QStringLiteral("Unexpected argument: ") + o->words.front());
    const QString dateText = o->values.value(QStringLiteral("--date"));
    const std::optional<local_days> date = ParseDate(dateText);
    if (!date)
        return s.Fail(NotADate(dateText));
    ReportTime time;
    int code = kOk;
    if (!time.Prepare(s, *o, code))
        return code;
    const Settings& settings = s.program.settings;
    PlannerFields f;
    const year_month_day ymd{*date};
    // The year is kept exactly as typed in the date, for example "0987", instead of being
    // reformatted from ymd.
    f.year = dateText.left(4);
    f.yearAsWritten = true;
    // Months run from 1 to 12, while monthLong is indexed from 0.
    f.month = settings.monthLong[static_cast<unsigned>(ymd.month()) - 1];
    f.day = QString::number(static_cast<unsigned>(ymd.day()));
    // City 1 defaults to entry 1's place. City 2 has no default here, and a missing --city2 is
    // left for CheckPlannerFields to judge.
    f.city1Line = s.program.entry(1).line;
    if (const QString c = o->values.value(QStringLiteral("--city1")); !c.isNull())
        if ((f.city1Line = PlaceLine(s, c)) == 0)
            return kBadArgument;
    if (const QString c = o->values.value(QStringLiteral("--city2")); !c.isNull())
        if ((f.city2Line = PlaceLine(s, c)) == 0)
            return kBadArgument;
    f.city1Start = settings.city1Start;
    f.city1End = settings.city1End;
    f.city2Start = settings.city2Start;
    f.city2End = settings.city2End;
    // Each option names the pair of fields it overwrites. The fields start from the stored
    // settings, so an option replaces the stored hours only for this run.
    const std::pair<const char*, std::pair<QString*, QString*>> hours[] = {
        {"--hours1", {&f.city1Start, &f.city1End}}, {"--hours2", {&f.city2Start, &f.city2End}}};
    for (const auto& [name, target] : hours) {
        const QString text = o->values.value(QLatin1String(name));
        if (text.isNull()) {
            // Without the option the settings' hours count; there are none before the
            // window has stored some.
            if (target.first->isEmpty() || target.second->isEmpty())
                return s.Fail(QLatin1String(name) + QStringLiteral(" is missing"));
            continue;
        }
        // S-E; the dash after the first character, so that a start may carry a sign.
        const qsizetype dash = text.indexOf(QLatin1Char('-'), 1);
        // The search starts at index 1, so "-3-5" splits into start "-3" and end "5", and "9-17"
        // into "9" and "17". A text with no later dash, such as "-3", is refused.
        if (dash < 0)
            return s.Fail(QStringLiteral("Give ") + QLatin1String(name) +
                          QStringLiteral(" as START-END: ") + text);
        *target.first = text.left(dash);
        *target.second = text.mid(dash + 1);
    }
    // The settings and fields are checked together, and the first problem's message becomes the
    // failure.
    if (const std::optional<InputProblem> problem = CheckPlannerFields(settings, f))
        return s.Fail(problem->message);
    QStringList notes;
    const int printed = Print(s, PlannerReport(s.program, f, &notes));
    for (const QString& note : notes)
        s.err << note << '\n';
    return printed;
}

// The first word picks the report and the remaining words go to it as its own arguments.
int Report(Session& s, const QStringList& args) {
    if (args.isEmpty())
        return s.Fail(QStringLiteral("Give the report: calculator, yearly or planner."));
    const QString kind = args.front();
    if (kind == QLatin1String("calculator"))
        return Calculator(s, args.mid(1));
    if (kind == QLatin1String("yearly"))
        return Yearly(s, args.mid(1));
    if (kind == QLatin1String("planner"))
        return Planner(s, args.mid(1));
    return s.Fail(QStringLiteral("Unknown report: ") + kind);
}

} // namespace

// One entry serves all three reports, since Report dispatches on the next word.
std::span<const Command> ReportCommands() {
    static const Command commands[] = {
        {"report",
         "  report calculator --at YYYY-MM-DDTHH:MM:00 [--fixed PLACE]\n"
         "         (--single PLACE|--main|--favorites|--all) [--sort 0..6]\n"
         "         [--dst-active] [--show-dst] [--now T]  the Time Calculator's report\n"
         "  report yearly [--year Y] [--now T]        every daylight-saving change of a year\n"
         "  report planner --date YYYY-MM-DD [--city1 PLACE] --city2 PLACE\n"
         "         [--hours1 S-E] [--hours2 S-E] [--now T]  the daily planner\n",
         Report},
    };
    return commands;
}

} // namespace zentavo::ztv
