/*
 * Judges a freshly downloaded pair of table files before they are loaded. CheckDownloadedTables
 * first requires server.inf to give both the size and the SHA-256 of both files. It then takes
 * each file in turn: it checks the file against those facts, requires it to end with a newline and
 * to have at least half the lines of the table in use, refuses a byte order mark, and finally
 * parses the decoded text with ZoneTableFault or CityTableFault. The first check that fails stops
 * the judgement and its reason is returned; an empty string means every check passed.
 */
#include "net/table_integrity.h"

#include "core/dst_rules.h"
#include "core/line_table.h"
#include "core/program.h"
#include "core/tables.h"
#include "core/text_file.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <optional>

namespace zentavo {

namespace {

// The bytes of a table file, no more than a table may have; no value when it is missing.
std::optional<QByteArray> TableBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most one byte past kMaxTableBytes is read, so an oversized file is cut rather than read
    // whole.
    return f.read(kMaxTableBytes + 1);
}

qsizetype LineCount(const QByteArray& bytes) {
    // A last line without a newline still counts: "a\nb" and "a\nb\n" both have 2 lines, and an
    // empty file has 0.
    return bytes.count('\n') + (bytes.isEmpty() || bytes.endsWith('\n') ? 0 : 1);
}

QString AtLine(QLatin1String file, qsizetype line) {
    return file + QStringLiteral(", line %1: ").arg(line);
}

// Why a rule gives no date; empty when it gives one every year.
QString RuleFault(QStringView text) {
    const DstRule rule = ParseDstRule(text);
    if (!rule.Usable() || rule.month < 1 || rule.month > 12)
        return QStringLiteral("the rule \"") + text.toString() +
               QStringLiteral("\" is not a form the program knows");
    // Both 0:00 and 24:00 are allowed, so a change at the very end of a day passes.
    if (rule.time < std::chrono::minutes{0} || rule.time > std::chrono::hours{24})
        return QStringLiteral("the rule \"") + text.toString() +
               QStringLiteral("\" gives a time outside the day");
    // A rule gives the same kind of date every year; a span of years covers every weekday
    // that the first of its month can fall on.
    for (int year = 2024; year <= 2030; ++year) {
        LocalTime date{};
        if (!RuleDate(date, year, rule))
            return QStringLiteral("the rule \"") + text.toString() +
                   QStringLiteral("\" gives no date in %1").arg(year);
    }
    return {};
}

QString ZoneTableFault(const QString& text) {
    QHash<QString, qsizetype> seen;
    const std::vector<QStringView> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        const qsizetype number = static_cast<qsizetype>(i) + 1;
        const QString name = LineName(line).trimmed().toString();
        if (const auto it = seen.constFind(name); it != seen.constEnd())
            return AtLine(kZoneFile, number) +
                   QStringLiteral("the zone %1 is given a second time (first in line %2).")
                       .arg(name)
                       .arg(*it);
        seen.insert(name, number);
        const QStringView start =
            LineField(line, columns::kStartRule, columns::kRuleLength).trimmed();
        const QStringView end = LineField(line, columns::kEndRule, columns::kRuleLength).trimmed();
        // A line with neither rule has no daylight saving and needs no further checks; a line with
        // only one rule is an error.
        if (start.isEmpty() && end.isEmpty())
            continue;
        if (start.isEmpty() || end.isEmpty())
            return AtLine(kZoneFile, number) +
                   (start.isEmpty() ? QStringLiteral("an end rule without a start rule.")
                                    : QStringLiteral("a start rule without an end rule."));
        // The start rule is checked before the end rule, so a line with two bad rules reports the
        // start rule.
        for (const QStringView rule : {start, end})
            if (const QString fault = RuleFault(rule); !fault.isEmpty())
                return AtLine(kZoneFile, number) + fault + QLatin1Char('.');
    }
    return {};
}

QString CityTableFault(const QString& text) {
    QHash<QString, qsizetype> seen; // zone and city, by their line
    QString zone;
    const std::vector<QStringView> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        // A line starting with "@ " opens a zone. The city lines that follow belong to it until
        // the next such line, and cities before any such line belong to an empty zone.
        if (line.startsWith(QLatin1String("@ "))) {
            zone = line.mid(2).toString();
            continue;
        }
        const QString city = line.trimmed().toString();
        if (city.isEmpty())
            continue;
        // Zone and city are joined by a newline, which neither can contain since each comes from
        // one line, so two different pairs never share a key; the same city under two different
        // zones is allowed.
        const QString key = zone + QLatin1Char('\n') + city;
        const qsizetype number = static_cast<qsizetype>(i) + 1;
        if (const auto it = seen.constFind(key); it != seen.constEnd())
            return AtLine(kCityFile, number) +
                   QStringLiteral("%1 of %2 is given a second time (first in line %3).")
                       .arg(city, zone)
                       .arg(*it);
        seen.insert(key, number);
    }
    return {};
}

} // namespace

QString CheckTableFacts(const ServerInfo& info) {
    // Both files need both facts, because CheckSiteFile passes any fact that is not given, so
    // without them a file would go unverified.
    for (const QString& name : {kZoneOnSite, kCityOnSite}) {
        const SiteFileFacts facts = info.files.value(name);
        if (facts.size < 0)
            return QStringLiteral("server.inf has no line Size.") + name +
                   QStringLiteral("=, so the download could not be checked.");
        if (facts.sha256.isEmpty())
            return QStringLiteral("server.inf has no line SHA256.") + name +
                   QStringLiteral("=, so the download could not be checked.");
    }
    return {};
}

QString CheckDownloadedTables(const Program& program, const ServerInfo& info,
                              const QString& folder) {
    if (const QString reason = CheckTableFacts(info); !reason.isEmpty())
        return reason;
    const QDir dir(folder);
    const struct {
        const QString& onSite;
        QLatin1String name;
    } tables[] = {{kZoneOnSite, kZoneFile}, {kCityOnSite, kCityFile}};
    for (const auto& t : tables) {
        const QString path = dir.filePath(t.name);
        if (const QString reason = CheckSiteFile(info, t.onSite, path); !reason.isEmpty())
            return reason;
        const std::optional<QByteArray> bytes = TableBytes(path);
        if (!bytes)
            return t.name + QStringLiteral(" is missing.");
        // What no real update does: a table whose last line is cut off, or one that lost more
        // than half of its lines, is a broken download, however well the rest loads.
        if (!bytes->isEmpty() && !bytes->endsWith('\n'))
            return t.name + QStringLiteral(" ends in the middle of a line: it was cut short.");
        const qsizetype lines = LineCount(*bytes);
        // The table in use sets the bar, and the check is skipped when there is none: 400 lines in
        // use accept 200 new lines but not 199.
        if (const auto live = TableBytes(program.PathOf(t.name));
            live && lines * 2 < LineCount(*live))
            return t.name + QStringLiteral(" has %1 lines, fewer than half of the %2 lines of "
                                           "the table in use.")
                                .arg(lines)
                                .arg(LineCount(*live));
        if (bytes->startsWith("\xEF\xBB\xBF"))
            return AtLine(t.name, 1) +
                   QStringLiteral("the file begins with a UTF-8 byte order mark; the tables are "
                                  "Windows-1252 text.");
        const QString text = DecodeCp1252(*bytes);
        // Each file goes to the parser of its own kind, the zone table first, since the loop
        // follows the order of tables.
        if (const QString fault = t.name == kZoneFile ? ZoneTableFault(text) : CityTableFault(text);
            !fault.isEmpty())
            return fault;
    }
    return {};
}

} // namespace zentavo
