// ztv's one command that writes: the tables refreshed from this computer's time-zone
// database, written into a folder of the user's choice, never into the program's own.
#include "app/cli/ztv_session.h"

#include "refresh/table_refresh.h"

#include <QDir>
#include <QFileInfo>

namespace zentavo::ztv {

namespace {

using namespace std::chrono;

// Refreshes the tables from the system zone database starting at a date. It writes them into
// --out, prints how many tables changed, then the names of the tables kept.
int Tables(Session& s, const QStringList& args) {
    QString error;
    const auto o =
        ParseOptions(args, {}, {QStringLiteral("--out"), QStringLiteral("--from")}, error);
    if (!o)
        return s.Fail(error);
    if (!o->words.isEmpty())
        return s.Fail(QStringLiteral("Unexpected argument: ") + o->words.front());
    // The output folder is checked before anything is loaded; OutFolder has already written the
    // reason when it returns empty.
    const QString out = OutFolder(s, *o);
    if (out.isEmpty())
        return kBadArgument;
    // The refresh starts from today's local date unless --from gives another.
    year_month_day from = DateOf(s.program.clock->Now().local);
    if (o->values.contains(QStringLiteral("--from"))) {
        const QString text = o->values.value(QStringLiteral("--from"));
        const std::optional<local_days> d = ParseDate(text);
        if (!d)
            return s.Fail(NotADate(text));
        from = year_month_day{*d};
        // The zone database is read from 1970; rules are fitted up to the year 9000.
        if (from.year() < year{1970} || from.year() > year{9000})
            return s.Fail(QStringLiteral("Give --from within the years 1970 to 9000: ") + text);
    }
    // Loaded read-only; the refreshed tables are written only into the --out folder.
    if (!s.Load())
        return kTableError;
    const SystemTransitionSource system;
    // The callback gives the daylight-saving amount, in seconds, that the loaded program holds for
    // a named place.
    const TableRefresh r =
        RefreshFolderTables(s.program.folder, system, from,
                            [&](const QString& name) { return DstAmountSeconds(s.program, name); });
    // An older system database is reported as an unusable argument (kBadArgument); any other
    // refresh error is a table error.
    if (r.olderSource)
        return s.Fail(r.error);
    if (!r.error.isEmpty()) {
        s.err << r.error << '\n';
        return kTableError;
    }
    if (!WriteRefreshedTables(QDir(out).absolutePath(), r, &error)) {
        s.err << error << '\n';
        return kTableError;
    }
    // The first line is the count of changed tables, and each later line names one kept table.
    s.out << r.changed.size() << '\n';
    for (const QString& name : r.kept)
        s.out << name << '\n';
    return kOk;
}

} // namespace

std::span<const Command> TableCommands() {
    static const Command commands[] = {
        {"tables",
         "  tables --out DIR [--from YYYY-MM-DD]      tables refreshed from this computer's\n"
         "                                            zone database, written into DIR\n",
         Tables},
    };
    return commands;
}

} // namespace zentavo::ztv
