/*
 * Shared ground of the ztv commands. A Session ties output and error streams to a Program whose
 * messages go to standard error, and Load reads tables and settings read-only. Commands call
 * ParseOptions first, then Load, then look up places through ForEachPlace and print with TimeText,
 * Hours and Field. ParseDate and ParseTime are the only date readers, and accept only the years 1
 * to 9999 with four digits.
 */
#include "app/cli/ztv_session.h"

#include "core/clock_text.h"
#include "core/program_folder.h"
#include "core/tables.h"
#include "settings/settings_file.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace zentavo::ztv {

using namespace std::chrono;

// A carriage return inside a message becomes a line end, so "a\rb" is written as two lines.
void StreamMessages::Inform(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    err_ << t << '\n';
}
// Nobody can answer on the command line, so the question is only shown and always treated as No.
bool StreamMessages::Ask(const QString& text, Buttons) {
    Inform(text);
    return false;
}

// canonicalFilePath resolves links and relative parts, so a link to the program's folder or a path
// like "dir/.." is recognized as the same folder and refused.
QString OutFolder(Session& s, const Options& o) {
    const QString out = o.values.value(QStringLiteral("--out"));
    if (out.isEmpty()) {
        s.Fail(QStringLiteral("Name the folder to write into with --out DIR."));
        return {};
    }
    const QFileInfo outInfo(out);
    if (!outInfo.isDir()) {
        s.Fail(QStringLiteral("No such folder: ") + out);
        return {};
    }
    const QString outPath = outInfo.canonicalFilePath();
    if (outPath == QFileInfo(s.program.folder).canonicalFilePath() ||
        outPath == QFileInfo(ReadingProgramFolder()).canonicalFilePath()) {
        s.Fail(QStringLiteral("The tables in use are not written over; name another folder "
                              "than ") +
               out);
        return {};
    }
    return outPath;
}

QString TimeText(LocalTime t) {
    return IsoDateText(DateOf(t)) + QLatin1Char('T') + HourMinuteSecondText(t);
}
QString TimeText(GmtTime t) {
    return TimeText(LocalTime{t.time_since_epoch()});
}

namespace {

// The date of the first ten characters of YYYY-MM-DD..., its rest left to the caller.
std::optional<local_days> DateOfText(QStringView text) {
    // The pattern is anchored only at the start; ParseDate and ParseTime each decide what may
    // follow the ten characters.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const year_month_day ymd{year{m.capturedView(1).toInt()},
                             month{static_cast<unsigned>(m.capturedView(2).toInt())},
                             day{static_cast<unsigned>(m.capturedView(3).toInt())}};
    // ok() refuses impossible days such as 2023-02-30, and the year test refuses 0000; four digits
    // cap the year at 9999.
    if (!ymd.ok() || ymd.year() < year{1})
        return std::nullopt;
    return local_days{ymd};
}

} // namespace

// Exactly ten characters, so "2024-05-01x" is refused even though its first ten characters match.
std::optional<local_days> ParseDate(const QString& text) {
    if (text.size() != 10)
        return std::nullopt;
    return DateOfText(text);
}

// The date is read from the first ten characters and the clock from the rest. The clock pattern is
// anchored at both ends, so the rest must be exactly "THH:MM:SS".
std::optional<LocalTime> ParseTime(const QString& text) {
    static const QRegularExpression clock(QStringLiteral("^T(\\d{2}):(\\d{2}):(\\d{2})$"));
    const std::optional<local_days> date = DateOfText(text);
    const QRegularExpressionMatch m = clock.match(QStringView(text).mid(10));
    if (!date || !m.hasMatch())
        return std::nullopt;
    const int h = m.capturedView(1).toInt(), mi = m.capturedView(2).toInt(),
              s = m.capturedView(3).toInt();
    // 24:00:00 and a leap second such as 23:59:60 are refused.
    if (h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return LocalTime{*date} + hours{h} + minutes{mi} + seconds{s};
}

QString NotADate(const QString& text) {
    return QStringLiteral("Not a date of the form YYYY-MM-DD: ") + text;
}

QString NotATime(const QString& text) {
    return QStringLiteral("Not a time of the form YYYY-MM-DDTHH:MM:SS: ") + text;
}

// Up to twelve significant digits with no trailing zeros: 5.5 gives "5.5", -3 gives "-3".
QString Hours(double hours) {
    return QString::number(hours, 'g', 12);
}

// text is taken by value, so only the copy is changed.
QString Field(QString text) {
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return text;
}

// messages is declared before program, so it is built before program keeps a reference to it.
// tablesReadOnly is set at once, before any Load.
Session::Session(QTextStream& out, QTextStream& err, const Clock& clock, const SystemZone& zone,
                 const QString& folder)
    : out(out), err(err), messages(err), program(folder, messages, clock, zone) {
    program.tablesReadOnly = true;
}

bool Session::Load() {
    // Set from the program's current clock on every Load, which is why ReportTime installs its
    // fixed clock before calling Load.
    program.noDstDate = program.clock->Now().local;
    // The settings name the entries; flags play no part here, so the tables need not be
    // read a second time as the program does: resolving the entries is enough.
    if (!LoadTables(program))
        return false;
    ReadSettings(program);
    ResolveEntries(program);
    return true;
}

int Session::Fail(const QString& message) {
    err << message << '\n';
    return kBadArgument;
}

// A valued option repeated later replaces its earlier value, while a flag is appended each time it
// appears. Only arguments starting with "--" count as options, so "-3" is a word.
std::optional<Options> ParseOptions(QStringList args, const QStringList& flags,
                                    const QStringList& valued, QString& error) {
    Options o;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        // Everything after a lone "--" is a word, even text that starts with "--".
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
            // The next argument is taken as the value whatever it is, so "--year --now" gives
            // --year the value "--now".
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

// An empty list fails before any lookup. Otherwise each name is looked up in order and an unknown
// name does not stop the rest.
int ForEachPlace(Session& s, const QStringList& places, const std::function<void(int)>& print) {
    if (places.isEmpty())
        return s.Fail(QStringLiteral("Name at least one place."));
    int code = kOk;
    for (const QString& name : places) {
        const int line = FindLineByName(s.program.lineTable, name);
        if (line == 0) {
            s.err << "Unknown place: " << name << '\n';
            code = kBadArgument;
            continue;
        }
        print(line);
    }
    return code;
}

} // namespace zentavo::ztv
