// ztv overlap: the common working time of several places on one day of the first place.
#include "app/cli/ztv_session.h"

#include "core/program.h"
#include "core/tables.h"
#include "overlap/meeting_export.h"
#include "overlap/meeting_overlap.h"

namespace zentavo::ztv {

namespace {

using namespace std::chrono;

// Resolves each place, each with its own working hours if given, and computes the day's overlap.
// It then prints either the common intervals or, with --meeting, the meeting's lines or its
// iCalendar file.
int Overlap(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(
        args, {QStringLiteral("--weekdays"), QStringLiteral("--ics"), QStringLiteral("--skip-holidays")},
        {QStringLiteral("--date"), QStringLiteral("--hours"), QStringLiteral("--meeting")}, error);
    if (!o)
        return s.Fail(error);
    const QString meeting = o->values.value(QStringLiteral("--meeting"));
    const bool ics = o->flags.contains(QStringLiteral("--ics"));
    // --ics without --meeting is refused before the date is even parsed.
    if (ics && meeting.isNull())
        return s.Fail(QStringLiteral("--ics needs --meeting START-END."));
    const QString dateText = o->values.value(QStringLiteral("--date"));
    const std::optional<local_days> date = ParseDate(dateText);
    if (!date)
        return s.Fail(NotADate(dateText));
    // WorkingHours' own defaults apply unless --hours replaces them; a place written as PLACE=S-E
    // overrides both.
    WorkingHours defaults;
    if (const QString h = o->values.value(QStringLiteral("--hours")); !h.isNull()) {
        const std::optional<WorkingHours> parsed = ParseWorkingHours(h);
        if (!parsed)
            return s.Fail(QStringLiteral("Give working hours as S-E, each from 0 to 24: ") + h);
        defaults = *parsed;
    }
    if (o->words.isEmpty())
        return s.Fail(QStringLiteral("Name at least one place."));
    if (!s.Load())
        return kTableError;

    std::vector<OverlapPlace> places;
    int code = kOk;
    for (const QString& word : o->words) {
        // Each word is first tried as a whole place name, so a name containing '=' still matches;
        // only when that fails is the text after the last '=' read as working hours.
        OverlapPlace place{FindLineByName(s.program.lineTable, word), defaults};
        const qsizetype eq = word.lastIndexOf(QLatin1Char('='));
        // eq > 0 needs at least one character before '=', so a word starting with '=' is reported
        // as an unknown place.
        if (place.line == 0 && eq > 0) {
            const std::optional<WorkingHours> h = ParseWorkingHours(QStringView(word).mid(eq + 1));
            if (!h) {
                s.err << "Give working hours as S-E, each from 0 to 24: " << word << '\n';
                code = kBadArgument;
                // Errors are collected rather than returned at once, so every bad word is reported
                // before the command ends with kBadArgument.
                continue;
            }
            // Example: "Paris=8-16" looks up "Paris" with working hours 8 to 16.
            place = {FindLineByName(s.program.lineTable, word.left(eq)), *h};
            if (place.line == 0) {
                s.err << "Unknown place: " << word.left(eq) << '\n';
                code = kBadArgument;
                continue;
            }
        } else if (place.line == 0) {
            s.err << "Unknown place: " << word << '\n';
            code = kBadArgument;
            continue;
        }
        places.push_back(place);
    }
    if (code != kOk)
        return code;

    const bool weekdays = o->flags.contains(QStringLiteral("--weekdays"));
    const bool skipHolidays = o->flags.contains(QStringLiteral("--skip-holidays"));
    // The day follows the places' clocks as they really were; where the rules differ, say so.
    const OverlapDay day = ComputeOverlapDay(s.program, places, *date, weekdays, skipHolidays);
    for (const QString& note : day.notes)
        s.err << note << '\n';
    // With --meeting, the overlap intervals are not printed; only the meeting's lines or its
    // calendar are.
    if (!meeting.isNull()) {
        const std::optional<MeetingSpan> span = MeetingSpanFromLocal(day, meeting, &error);
        if (!span)
            return s.Fail(error);
        if (ics)
            s.out << QString::fromUtf8(
                MeetingCalendar(s.program, places, *span, s.program.clock->Now().utc));
        else
            for (const QString& line : MeetingLines(s.program, places, *span))
                s.out << line << '\n';
        return kOk;
    }
    const std::vector<OverlapInterval> found =
        OverlapIntervals(s.program, places, *date, weekdays, skipHolidays);
    // When nothing overlaps, the message includes the result of FindNextOverlap, and the exit code
    // is kNothingFound.
    if (found.empty()) {
        s.err << NoOverlapMessage(*date, FindNextOverlap(s.program, places, *date, weekdays,
                                                         skipHolidays))
              << '\n';
        return kNothingFound;
    }
    // Each line gives the GMT start and end, then a local start and end for each place in
    // command-line order.
    for (const OverlapInterval& iv : found) {
        s.out << OverlapTimeText(iv.gmtStart) << '\t' << OverlapTimeText(iv.gmtEnd);
        for (size_t p = 0; p < places.size(); ++p)
            s.out << '\t' << OverlapTimeText(iv.localStart[p]) << '\t'
                  << OverlapTimeText(iv.localEnd[p]);
        s.out << '\n';
    }
    return kOk;
}

const Command kCommands[] = {
    {"overlap",
     "  overlap --date YYYY-MM-DD [--hours S-E] [--weekdays] [--skip-holidays] PLACE[=S-E]...\n"
     "      the common working time of the places (default 9-17) on the first place's\n"
     "      date, in quarter hours: GMT start and end, then each place's local start and end;\n"
     "      --skip-holidays counts no place's public holiday as working time\n"
     "  overlap --date YYYY-MM-DD --meeting START-END [--ics] PLACE...\n"
     "      a meeting from START to END (HH:MM on the first place's clock that day): each\n"
     "      place's local start and end and the changes of clocks inside it, or with --ics\n"
     "      the iCalendar file that invites to it\n",
     Overlap},
};

} // namespace

std::span<const Command> OverlapCommands() {
    return kCommands;
}

} // namespace zentavo::ztv
