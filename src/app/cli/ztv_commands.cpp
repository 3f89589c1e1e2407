/*
 * Dispatches ztv's command line. An optional leading --folder DIR is removed first. Then
 * --version, help or an empty argument list is answered before any folder is read. Otherwise the
 * first word is compared with the name of every command in kGroups, in group order, and the
 * matching command runs on a Session built on the folder. Usage text comes from the same groups,
 * so a command's usage appears only once its group is listed in kGroups. A --help or -h anywhere
 * after a known command name prints that command's usage instead of running it.
 */
#include "app/cli/ztv_commands.h"

#include "app/cli/ztv_session.h"
#include "clock/about.h"
#include "core/program_folder.h"

#include <algorithm>

namespace zentavo {

namespace {

bool IsHelp(const QString& argument) {
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

// Every group of commands; a new group adds its line here.
const std::span<const ztv::Command> kGroups[] = {
    ztv::PlaceCommands(),  ztv::CalendarCommands(), ztv::MapCommands(),   ztv::NetCommands(),
    ztv::ReportCommands(), ztv::LanguageCommands(), ztv::TableCommands(), ztv::OverlapCommands(),
    ztv::ChangeCommands(), ztv::AlarmCommands(),   ztv::HolidayCommands(),
};

// The usage of one command, or of all when none is named.
QString Usage(const ztv::Command* only = nullptr) {
    QString text = QStringLiteral("Usage: ztv [--folder DIR] COMMAND ...\n"
                                  "       ztv --help | -h | --version\n");
    for (const auto& group : kGroups)
        for (const ztv::Command& c : group)
            if (!only || &c == only)
                text += QLatin1String(c.usage);
    text +=
        QStringLiteral("Times are written YYYY-MM-DDTHH:MM:SS; places are exact place names.\n");
    return text;
}

} // namespace

int RunZtv(const QStringList& arguments, QTextStream& out, QTextStream& err, const Clock& clock,
           const SystemZone& systemZone) {
    QStringList args = arguments;
    QString folder;
    // --folder is recognised only as the very first argument; anywhere else it reaches the command
    // as an ordinary argument.
    if (!args.isEmpty() && args.front() == QLatin1String("--folder")) {
        if (args.size() < 2) {
            err << "Missing folder after --folder\n";
            return ztv::kBadArgument;
        }
        folder = args.at(1);
        args = args.mid(2);
    }
    if (!args.isEmpty() && args.front() == QLatin1String("--version")) {
        out << "ztv " << VersionText() << '\n';
        return ztv::kOk;
    }
    if (args.isEmpty() || IsHelp(args.front())) {
        (args.isEmpty() ? err : out) << Usage();
        return args.isEmpty() ? ztv::kBadArgument : ztv::kOk;
    }
    // An empty --folder value also falls back to the program's reading folder.
    if (folder.isEmpty())
        folder = ReadingProgramFolder();
    ztv::Session session(out, err, clock, systemZone, folder);
    const QString command = args.takeFirst();
    for (const auto& group : kGroups)
        for (const ztv::Command& c : group)
            if (command == QLatin1String(c.name)) {
                if (std::any_of(args.begin(), args.end(), IsHelp)) {
                    out << Usage(&c);
                    return ztv::kOk;
                }
                return c.run(session, args);
            }
    err << "Unknown command: " << command << '\n' << Usage();
    return ztv::kBadArgument;
}

} // namespace zentavo
