// ztv's command about alarms: the next firings of ALARMS.INI after an instant.
#include "app/cli/ztv_session.h"

#include "alarms/alarm_schedule.h"

namespace zentavo::ztv {

namespace {

using namespace std::chrono;

// Prints one tab-separated line per firing: the GMT instant, the place's clock, the place and the
// message. It returns kNothingFound when no alarm goes off after the instant.
int Alarms(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(
        args, {}, {QStringLiteral("--now"), QStringLiteral("--count"), QStringLiteral("--file")},
        error);
    if (!o)
        return s.Fail(error);
    if (!o->words.isEmpty())
        return s.Fail(QStringLiteral("Unexpected: ") + o->words.front());
    std::optional<GmtTime> now;
    if (const QString text = o->values.value(QStringLiteral("--now")); !text.isNull()) {
        const std::optional<LocalTime> t = ParseTime(text);
        if (!t)
            return s.Fail(NotATime(text));
        // The text is read as a date and time, and its count since the epoch is taken as the GMT
        // instant.
        now = GmtTime{t->time_since_epoch()};
    }
    int count = 10;
    if (const QString text = o->values.value(QStringLiteral("--count")); !text.isNull()) {
        bool ok = false;
        count = text.toInt(&ok);
        if (!ok || count < 1 || count > 100000)
            return s.Fail(QStringLiteral("Not a count (1 to 100000): ") + text.left(40));
    }
    // The tables load before the file because each alarm's place is looked up in the line table
    // while the file is read.
    if (!s.Load())
        return kTableError;
    const QString path =
        o->values.value(QStringLiteral("--file"), s.program.PathOf(QLatin1String(kAlarmsFileName)));
    std::vector<AlarmProblem> problems;
    const std::optional<AlarmBook> book = ReadAlarmFile(path, s.program.lineTable, &problems);
    if (!book)
        return s.Fail(QStringLiteral("Cannot read ") + path);
    // AlarmProblemsText separates its lines with carriage returns, which become newlines for the
    // terminal; unusable lines are reported and the command goes on.
    if (!problems.empty())
        s.err << AlarmProblemsText(path, problems).replace(QLatin1Char('\r'), QLatin1Char('\n'))
              << '\n';
    std::vector<Alarm> alarms;
    for (const AlarmFileLine& line : book->lines)
        if (line.alarm)
            alarms.push_back(*line.alarm);
    // Without --now, the present comes from the program's clock.
    const GmtTime after = now.value_or(s.program.clock->Now().utc);
    const std::vector<AlarmFiring> firings = NextFirings(s.program, alarms, after, count);
    if (firings.empty()) {
        s.err << "No alarm goes off after " << TimeText(after) << " GMT.\n";
        return kNothingFound;
    }
    for (const AlarmFiring& f : firings) {
        const Alarm& a = alarms[static_cast<size_t>(f.alarm)];
        // Both times are cut to their first 16 characters.
        s.out << TimeText(f.at).left(16) << '\t' << TimeText(f.local).left(16) << '\t'
              << Field(a.place) << '\t' << Field(a.message) << '\n';
    }
    return kOk;
}

// Each entry holds the command's name, its help text and the function that runs it.
const Command kCommands[] = {
    {"alarms",
     "  alarms [--now T] [--count N] [--file FILE]\n"
     "      the next N (default 10) firings of ALARMS.INI (or FILE) after the GMT instant T\n"
     "      (default: now): GMT, the place's clock, place, message\n",
     Alarms},
};

} // namespace

std::span<const Command> AlarmCommands() {
    return kCommands;
}

} // namespace zentavo::ztv
