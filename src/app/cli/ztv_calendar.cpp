// ztv's commands about the calendar and the favorite cities.
#include "app/cli/ztv_session.h"

#include "calendar/calendar_panels.h"
#include "core/tables.h"
#include "favorites/favorite_list.h"
#include "settings/settings_file.h"

#include <QFileInfo>

namespace zentavo::ztv {

namespace {

using namespace std::chrono;

// Prints the calendar one text line at a time: the given YYYY-MM month, or the present one, and
// the month after it. --now sets the present, which also picks the month shown by default.
int Calendar(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {QStringLiteral("--monday"), QStringLiteral("--sunday")},
                                {QStringLiteral("--now")}, error);
    if (!o)
        return s.Fail(error);
    // Both flags are optional; with neither, the settings decide the first day of the week.
    const bool monday = o->flags.contains(QStringLiteral("--monday"));
    const bool sunday = o->flags.contains(QStringLiteral("--sunday"));
    if (monday && sunday)
        return s.Fail(QStringLiteral("Give either --monday or --sunday, not both."));
    if (o->words.size() > 1)
        return s.Fail(QStringLiteral("Give at most one month, of the form YYYY-MM."));
    // The local clock, not GMT, decides the present date and month.
    LocalTime now = s.program.clock->Now().local;
    if (const QString text = o->values.value(QStringLiteral("--now")); !text.isNull()) {
        const std::optional<LocalTime> given = ParseTime(text);
        if (!given)
            return s.Fail(NotATime(text));
        now = *given;
    }
    const year_month_day today = DateOf(now);
    year_month shown = today.year() / today.month();
    if (!o->words.isEmpty()) {
        const QString& text = o->words.front();
        // Only a seven-character text gets the day 01 appended, so ParseDate checks the year and
        // month. For example, 2027-03 becomes 2027-03-01, while 2027-3 or 2027-03-05 is refused.
        const std::optional<local_days> first =
            text.size() == 7 ? ParseDate(text + QStringLiteral("-01")) : std::nullopt;
        if (!first)
            return s.Fail(QStringLiteral("Not a month of the form YYYY-MM: ") + text);
        const year_month_day d{*first};
        shown = d.year() / d.month();
    }
    // The right panel shows the month after: it too must have a four-digit year.
    if (shown == year{9999} / December)
        return s.Fail(QStringLiteral("The months shown must lie within the years 1 to 9999."));
    // Only the settings count here: the weekday and month names and the first day.
    ReadSettings(s.program);
    // A flag on the command line wins over the first day set in the settings.
    const WeekStart start = monday   ? WeekStart::Monday
                            : sunday ? WeekStart::Sunday
                                     : WeekStartOf(s.program.settings);
    for (const QString& line :
         CalendarText(CalendarPanels(shown, s.program.settings, start, today)))
        s.out << line << '\n';
    return kOk;
}

// Lists the favorite cities of the settings file or FILE, numbered from 1, each with its name and
// the name of its place in the tables.
int Favorites(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {}, {QStringLiteral("--file")}, error);
    if (!o)
        return s.Fail(error);
    if (!o->words.isEmpty())
        return s.Fail(QStringLiteral("Unexpected argument: ") + o->words.front());
    // The tables load first because the favorites are looked up in the line table.
    if (!s.Load())
        return kTableError;
    const QString path = o->values.value(QStringLiteral("--file"),
                                         s.program.PathOf(QLatin1String(kSettingsFileName)));
    // Existence is checked apart from reading, so a missing file and an unreadable one give
    // different messages.
    if (!QFileInfo::exists(path))
        return s.Fail(QStringLiteral("The file ") + path + QStringLiteral(" could not be found"));
    const std::optional<FavoriteList> list = ReadFavoriteFile(path, s.program.lineTable);
    if (!list)
        return s.Fail(QStringLiteral("The file ") + path + QStringLiteral(" could not be read"));
    for (size_t i = 0; i < list->size(); ++i)
        s.out << (i + 1) << '\t' << (*list)[i].name << '\t'
              << FavoritePlaceName(s.program.lineTable, (*list)[i].line) << '\n';
    return kOk;
}

} // namespace

// A static array, so the span returned stays valid after the call.
std::span<const Command> CalendarCommands() {
    static const Command commands[] = {
        {"calendar",
         "  calendar [--monday|--sunday] [--now T] [YYYY-MM]\n"
         "                                            two months with week numbers\n",
         Calendar},
        {"favorites", "  favorites [--file FILE]                   the favorite cities\n",
         Favorites},
    };
    return commands;
}

} // namespace zentavo::ztv
