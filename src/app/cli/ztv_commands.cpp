#include "app/cli/ztv_commands.h"

#include "core/local_time.h"
#include "core/numbers.h"
#include "core/place_list.h"
#include "core/program.h"
#include "core/program_folder.h"
#include "core/tables.h"
#include "places/place_info.h"
#include "places/place_search.h"
#include "settings/settings_file.h"

#include <QRegularExpression>
#include <optional>

namespace zentavo {

namespace {

using namespace std::chrono;

// Messages of the engine go to standard error, one line per line of the message.
class StreamMessages : public Messages {
public:
    explicit StreamMessages(QTextStream& err) : err_(err) {}
    void Inform(const QString& text) override {
        QString t = text;
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        err_ << t << '\n';
    }
    bool Ask(const QString& text) override {
        Inform(text);
        return false;
    }

private:
    QTextStream& err_;
};

QString TimeText(LocalTime t) {
    const local_days day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> hms{t - day};
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
        .arg(static_cast<int>(ymd.year()), 4, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(ymd.month()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(ymd.day()), 2, 10, QLatin1Char('0'))
        .arg(hms.hours().count(), 2, 10, QLatin1Char('0'))
        .arg(hms.minutes().count(), 2, 10, QLatin1Char('0'))
        .arg(hms.seconds().count(), 2, 10, QLatin1Char('0'));
}
QString TimeText(GmtTime t) {
    return TimeText(LocalTime{t.time_since_epoch()});
}

std::optional<LocalTime> ParseTime(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int y = m.captured(1).toInt(), mo = m.captured(2).toInt(), d = m.captured(3).toInt();
    const int h = m.captured(4).toInt(), mi = m.captured(5).toInt(), s = m.captured(6).toInt();
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)},
                             day{static_cast<unsigned>(d)}};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return MakeLocal(y, mo, d, h, mi, s);
}

QString Hours(double hours) {
    return QString::number(hours, 'g', 12);
}

struct Session {
    Session(QTextStream& out, QTextStream& err, const Clock& clock, const SystemZone& zone,
            const QString& folder)
        : out(out), err(err), messages(err), program(folder, messages, clock, zone) {
        program.tablesReadOnly = true;
    }

    // Loads the tables and the settings as the program starts, without writing anything.
    bool Load() {
        program.noDstDate = program.clock->Now().local;
        // The settings name the entries; flags play no part here, so the tables need not be
        // read a second time as the program does: resolving the entries is enough.
        if (!LoadTables(program))
            return false;
        ReadSettings(program);
        ResolveEntries(program);
        return true;
    }

    int Fail(const QString& message) {
        err << message << '\n';
        return ztv::kBadArgument;
    }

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
                                    const QStringList& valued, QString& error) {
    Options o;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--")) {
            o.words += args;
            break;
        }
        if (flags.contains(a)) {
            o.flags.append(a);
        } else if (valued.contains(a)) {
            if (args.isEmpty()) {
                error = QStringLiteral("Missing value after ") + a;
                return std::nullopt;
            }
            o.values.insert(a, args.takeFirst());
        } else if (a.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("Unknown option: ") + a;
            return std::nullopt;
        } else {
            o.words.append(a);
        }
    }
    return o;
}

int ForEachPlace(Session& s, const QStringList& places, const std::function<void(int)>& print) {
    if (places.isEmpty())
        return s.Fail(QStringLiteral("Name at least one place."));
    int code = ztv::kOk;
    for (const QString& name : places) {
        const int line = FindLineByName(s.program.lineTable, name);
        if (line == 0) {
            s.err << "Unknown place: " << name << '\n';
            code = ztv::kBadArgument;
            continue;
        }
        print(line);
    }
    return code;
}

int Local(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {QStringLiteral("--repeated-dst")},
                                {QStringLiteral("--gmt"), QStringLiteral("--local")}, error);
    if (!o)
        return s.Fail(error);
    const bool fromLocal = o->values.contains(QStringLiteral("--local"));
    if (fromLocal && o->values.contains(QStringLiteral("--gmt")))
        return s.Fail(QStringLiteral("Give either --gmt or --local, not both."));
    std::optional<LocalTime> given;
    if (const QString text =
            o->values.value(fromLocal ? QStringLiteral("--local") : QStringLiteral("--gmt"));
        !text.isNull()) {
        given = ParseTime(text);
        if (!given)
            return s.Fail(QStringLiteral("Not a time of the form YYYY-MM-DDTHH:MM:SS: ") + text);
    }
    if (!s.Load())
        return ztv::kTableError;
    const GmtTime now = s.program.clock->Now().utc;
    return ForEachPlace(s, o->words, [&](int line) {
        LineTime t;
        t.line = line;
        t.fromLocal = fromLocal;
        t.repeatedHourIsDst = o->flags.contains(QStringLiteral("--repeated-dst"));
        if (fromLocal)
            t.local = *given;
        else
            t.gmt = given ? GmtTime{given->time_since_epoch()} : now;
        ComputeLineTime(s.program, t);
        s.out << s.program.lineTable[line].Name() << '\t' << TimeText(t.local) << '\t'
              << TimeText(t.gmt) << '\t' << Hours(t.offset) << '\t' << Hours(t.dstAmount) << '\t'
              << t.displayName << '\n';
    });
}

int Rules(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {}, {QStringLiteral("--year")}, error);
    if (!o)
        return s.Fail(error);
    int year = static_cast<int>(DateOf(s.program.clock->Now().local).year());
    if (o->values.contains(QStringLiteral("--year"))) {
        bool ok = false;
        year = o->values.value(QStringLiteral("--year")).toInt(&ok);
        if (!ok || year < 1 || year > 9999)
            return s.Fail(QStringLiteral("Not a year: ") +
                          o->values.value(QStringLiteral("--year")));
    }
    if (!s.Load())
        return ztv::kTableError;
    return ForEachPlace(s, o->words, [&](int line) {
        const ZoneRules& z = s.program.lineTable.Rules(line);
        auto orDash = [](const QString& text) {
            return text.isEmpty() ? QStringLiteral("-") : text;
        };
        LocalTime start{}, end{};
        const bool dates = z.YearDates(year, start, end);
        s.out << s.program.lineTable[line].Name() << '\t' << orDash(z.startRule) << '\t'
              << orDash(z.endRule) << '\t' << (dates ? TimeText(start) : QStringLiteral("-"))
              << '\t' << (dates ? TimeText(end) : QStringLiteral("-")) << '\n';
    });
}

int Format(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(
        args, {QStringLiteral("--ampm"), QStringLiteral("--24h")},
        {QStringLiteral("--format"), QStringLiteral("--offset"), QStringLiteral("--dst")}, error);
    if (!o)
        return s.Fail(error);
    if (o->words.size() != 1)
        return s.Fail(QStringLiteral("Give one time of the form YYYY-MM-DDTHH:MM:SS."));
    const std::optional<LocalTime> time = ParseTime(o->words.front());
    if (!time)
        return s.Fail(QStringLiteral("Not a time of the form YYYY-MM-DDTHH:MM:SS: ") +
                      o->words.front());
    if (o->flags.contains(QStringLiteral("--ampm")) && o->flags.contains(QStringLiteral("--24h")))
        return s.Fail(QStringLiteral("Give either --ampm or --24h, not both."));
    double hours[2] = {0, 0};
    const QString names[2] = {QStringLiteral("--offset"), QStringLiteral("--dst")};
    for (int i = 0; i < 2; ++i) {
        if (!o->values.contains(names[i]))
            continue;
        const std::optional<double> v = ParseDecimal(o->values.value(names[i]));
        if (!v)
            return s.Fail(QStringLiteral("Not a number of hours: ") + o->values.value(names[i]));
        hours[i] = *v;
    }
    if (!s.Load())
        return ztv::kTableError;
    Settings& settings = s.program.settings;
    if (o->flags.contains(QStringLiteral("--ampm")))
        settings.useAmPm = true;
    if (o->flags.contains(QStringLiteral("--24h")))
        settings.useAmPm = false;
    const QString format = o->values.value(QStringLiteral("--format"), settings.timeFormat);
    s.out << FormatTime(ParseTimeFormat(format), settings, *time, hours[0], hours[1]) << '\n';
    return ztv::kOk;
}

int List(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {QStringLiteral("--all-cities")}, {}, error);
    if (!o)
        return s.Fail(error);
    if (!o->words.isEmpty())
        return s.Fail(QStringLiteral("Unexpected argument: ") + o->words.front());
    if (!s.Load())
        return ztv::kTableError;
    const bool all = o->flags.contains(QStringLiteral("--all-cities"));
    const LineTable& table = s.program.lineTable;
    for (int i = 1; i <= table.CityCount(); ++i)
        if (all || !table[i].isCity)
            s.out << PlaceListItem(table[i].text) << '\n';
    return ztv::kOk;
}

int Search(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {QStringLiteral("--accents"), QStringLiteral("--all-cities")},
                                {}, error);
    if (!o)
        return s.Fail(error);
    if (o->words.isEmpty())
        return s.Fail(QStringLiteral("Give the text to search for."));
    if (!s.Load())
        return ztv::kTableError;
    QString notFound;
    const QStringList found = SearchPlaces(
        s.program, o->words.join(QLatin1Char(' ')), o->flags.contains(QStringLiteral("--accents")),
        o->flags.contains(QStringLiteral("--all-cities")), &notFound);
    if (found.isEmpty()) {
        s.messages.Inform(notFound);
        return ztv::kNothingFound;
    }
    for (const QString& item : found)
        s.out << item << '\n';
    return ztv::kOk;
}

int Info(Session& s, const QStringList& args) {
    QString error;
    const auto o = ParseOptions(args, {}, {}, error);
    if (!o)
        return s.Fail(error);
    if (o->words.size() != 1)
        return s.Fail(QStringLiteral("Give one place name."));
    if (!s.Load())
        return ztv::kTableError;
    return ForEachPlace(s, o->words, [&](int line) {
        for (const QString& l :
             PlaceInfoLines(s.program, PlaceListItem(s.program.lineTable[line].text)))
            s.out << l << '\n';
    });
}

const char* const kUsage =
    "Usage: ztv [--folder DIR] COMMAND ...\n"
    "  local [--gmt T] PLACE...                  local time of places at a GMT instant\n"
    "  local --local T [--repeated-dst] PLACE... a place's wall-clock time in GMT\n"
    "  rules [--year Y] PLACE...                 daylight-saving rules and dates\n"
    "  format [--format F] [--ampm|--24h] [--offset H] [--dst A] T\n"
    "  list [--all-cities]                       the places of the Select City list\n"
    "  search [--accents] [--all-cities] TEXT    the places the search finds\n"
    "  info PLACE                                everything about a place, now\n"
    "Times are written YYYY-MM-DDTHH:MM:SS; places are exact place names.\n";

} // namespace

int RunZtv(const QStringList& arguments, QTextStream& out, QTextStream& err, const Clock& clock,
           const SystemZone& systemZone) {
    QStringList args = arguments;
    QString folder;
    if (!args.isEmpty() && args.front() == QLatin1String("--folder")) {
        if (args.size() < 2) {
            err << "Missing folder after --folder\n";
            return ztv::kBadArgument;
        }
        folder = args.at(1);
        args = args.mid(2);
    }
    if (args.isEmpty() || args.front() == QLatin1String("--help")) {
        (args.isEmpty() ? err : out) << kUsage;
        return args.isEmpty() ? ztv::kBadArgument : ztv::kOk;
    }
    if (folder.isEmpty())
        folder = ProgramFolder();
    Session session(out, err, clock, systemZone, folder);
    const QString command = args.takeFirst();
    if (command == QLatin1String("local"))
        return Local(session, args);
    if (command == QLatin1String("rules"))
        return Rules(session, args);
    if (command == QLatin1String("format"))
        return Format(session, args);
    if (command == QLatin1String("list"))
        return List(session, args);
    if (command == QLatin1String("search"))
        return Search(session, args);
    if (command == QLatin1String("info"))
        return Info(session, args);
    err << "Unknown command: " << command << '\n' << kUsage;
    return ztv::kBadArgument;
}

} // namespace zentavo
