// ztv's commands about languages: the list the Options dialog offers, and the weekday and
// month names its Paste takes from one of them.
#include "app/cli/ztv_session.h"

#include "options/display_options.h"
#include "platform/installed_languages.h"

namespace zentavo::ztv {

namespace {

// Lists the installed languages, one line each with number and entry; it takes no arguments and
// does not load the tables.
int Languages(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {}, {}, error);
    if (!o)
        return s.Fail(error);
    if (!o->words.isEmpty())
        return s.Fail(QStringLiteral("Unexpected argument: ") + o->words.front());
    for (const InstalledLanguage& language : InstalledLanguages())
        s.out << language.number << '\t' << language.entry << '\n';
    return kOk;
}

// For the one language number given, prints four rows, each a key followed by tab-separated names.
// A word that is not a number is treated like an unknown language number.
int Literals(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {}, {}, error);
    if (!o)
        return s.Fail(error);
    if (o->words.size() != 1)
        return s.Fail(QStringLiteral("Give one language number."));
    bool ok = false;
    const int number = o->words.front().toInt(&ok);
    const std::optional<CalendarNames> names =
        ok ? LanguageCalendarNames(number) : std::optional<CalendarNames>{};
    if (!names)
        return s.Fail(QStringLiteral("Not the number of an installed language: ") +
                      o->words.front());
    // The keys label the four name lists, in the order they are printed.
    const std::pair<const char*, std::span<const QString>> rows[] = {
        {"WeekdayLong", names->weekdayLong},
        {"WeekdayShort", names->weekdayShort},
        {"MonthLong", names->monthLong},
        {"MonthShort", names->monthShort},
    };
    // Every name is checked before any row is written, so a name CP1252 cannot hold fails the
    // command with nothing printed on out.
    for (const auto& [key, list] : rows)
        for (const QString& name : list)
            if (!FitsCp1252(name))
                return s.Fail(
                    QStringLiteral("The weekday and month names of language %1 have characters "
                                   "that TIMEZONE.INI cannot hold.")
                        .arg(number));
    for (const auto& [key, list] : rows) {
        s.out << key;
        for (const QString& name : list)
            s.out << '\t' << name;
        s.out << '\n';
    }
    return kOk;
}

} // namespace

std::span<const Command> LanguageCommands() {
    static const Command commands[] = {
        {"languages",
         "  languages                                 the installed languages: number, entry\n",
         Languages},
        {"literals",
         "  literals NUMBER                           a language's weekday and month names\n",
         Literals},
    };
    return commands;
}

} // namespace zentavo::ztv
