/*
 * Rebuilds the zone table from the computer's tzdata and installs it. RefreshZoneLines is the
 * core: each line named in the sources list is refitted over one year from a given date, a line
 * not named there passes through unchanged, and a line that no longer fits keeps its text and is
 * listed in kept. RefreshFolderTables reads the two files around it and WriteRefreshedTables
 * writes them as a pair. RefreshTablesFromSystem chains these steps through a scratch folder and
 * InstallTables, telling the user the outcome of each path. Here the refreshed files are written
 * only into the scratch folder.
 */
#include "refresh/table_refresh.h"

#include "core/line_table.h"
#include "core/program.h"
#include "core/table_install.h"
#include "core/tables.h"
#include "core/text_file.h"
#include "refresh/zone_sources.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <cmath>
#include <tuple>

namespace zentavo {

namespace {

using namespace std::chrono;

// Added to failure messages to say nothing was replaced; not added to the older-database message,
// which already says so.
const QString kUnchanged = QStringLiteral("The time-zone tables in use are unchanged.");
// Names a closing message lists before it only counts the rest.
constexpr int kNamesListed = 15;

Seconds StartOf(year_month_day d) {
    // Days since the epoch times 86400 gives midnight UTC: 2024-01-01 is day 19723, so 1704067200.
    return static_cast<Seconds>(sys_days{d}.time_since_epoch().count()) * 86400;
}

QString IsoText(year_month_day d) {
    return QDate(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                 static_cast<int>(static_cast<unsigned>(d.day())))
        .toString(Qt::ISODate);
}

QString LongText(year_month_day d) {
    // The C locale gives English month names whatever the user's locale is, as in "5 March 2024".
    return QLocale::c().toString(QDate(static_cast<int>(d.year()),
                                       static_cast<int>(static_cast<unsigned>(d.month())),
                                       static_cast<int>(static_cast<unsigned>(d.day()))),
                                 QStringLiteral("d MMMM yyyy"));
}

QString ZoneLineText(const std::string& offset, const std::string& start, const std::string& end,
                     QStringView code, QStringView name) {
    // leftJustified pads but never cuts, which is why RefitLine checks the lengths before calling
    // this.
    return QString::fromStdString(offset).leftJustified(7, QLatin1Char(' ')) +
           QString::fromStdString(start).leftJustified(25, QLatin1Char(' ')) + QLatin1Char(' ') +
           QString::fromStdString(end).leftJustified(25, QLatin1Char(' ')) + QLatin1Char(' ') +
           code.toString() + QLatin1Char(' ') + name.toString();
}

// The new text of one line, or none when its zones no longer follow one rule.
std::optional<QString> RefitLine(const QString& line, const ZoneSource& row,
                                 const TransitionSource& source, Seconds t0, Seconds t1,
                                 int amount) {
    // The history runs from a day before t0 to kHorizonYears * kFitYear seconds past t1.
    const Seconds from = t0 - 86400, to = t1 + kHorizonYears * kFitYear;
    std::vector<OffsetHistory> zones;
    for (const QString& zone : row.zones) {
        std::optional<OffsetHistory> history = source.History(zone, from, to);
        if (!history)
            return std::nullopt; // the database no longer has the zone
        zones.push_back(std::move(*history));
    }
    // Every zone of a line must match the first one over the cover year, because the rule is
    // fitted from zones[0] alone.
    for (size_t i = 1; i < zones.size(); ++i)
        if (!zones[i].SameOver(zones[0], t0, t1))
            return std::nullopt; // the zones of the line have gone separate ways
    const ZoneFit fit = FitZone(zones[0], t0, t1);
    // Only an exact fit is used; a fit with a daylight rule must also shift the clock by the
    // amount set for the line, while a fit with no start passes whatever the amount.
    if (!fit.exact || (!fit.start.empty() && fit.amount != amount))
        return std::nullopt;
    const std::optional<std::string> offset = FormatHours(fit.standard);
    // A field wider than its column would shift every field after it, so such a line is kept as it
    // was.
    if (!offset || offset->size() > 7 || fit.start.size() > 25 || fit.end.size() > 25)
        return std::nullopt;
    // The country code and the name are carried over from the old line.
    return ZoneLineText(*offset, fit.start, fit.end,
                        LineField(line, columns::kCountry, columns::kCountryLength),
                        LineName(line));
}

QStringList RenewedSourceLines(const QStringList& lines, const QString& version,
                               year_month_day from, year_month_day to) {
    // The first "# tzdata" and "# covers" lines are replaced in place and any later ones are
    // dropped; a missing one is put at the top, with the version line first.
    const QString versionLine = QStringLiteral("# tzdata ") + version;
    const QString coversLine =
        QStringLiteral("# covers ") + IsoText(from) + QLatin1Char(' ') + IsoText(to);
    QStringList out;
    bool versionDone = false, coversDone = false;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("# tzdata "))) {
            if (!versionDone)
                out.append(versionLine);
            versionDone = true;
        } else if (line.startsWith(QLatin1String("# covers "))) {
            if (!coversDone)
                out.append(coversLine);
            coversDone = true;
        } else {
            out.append(line);
        }
    }
    if (!coversDone)
        out.prepend(coversLine);
    if (!versionDone)
        out.prepend(versionLine);
    return out;
}

QString NameList(const QStringList& names) {
    QString text;
    // Each name goes on its own line: 18 names give 15 names, then "… and 3 more".
    for (int i = 0; i < names.size() && i < kNamesListed; ++i)
        text += QLatin1Char('\r') + names[i];
    if (names.size() > kNamesListed)
        text += QLatin1Char('\r') +
                QStringLiteral("\u2026 and %1 more").arg(names.size() - kNamesListed);
    return text;
}

} // namespace

// The first exception with the line's name wins, its hours rounded to whole seconds (0.5 gives
// 1800); with no match the amount is one hour.
int DstAmountSeconds(const Program& program, const QString& lineName) {
    for (const DstExceptionItem& e : program.settings.dstException)
        if (e.name == lineName)
            return static_cast<int>(std::llround(e.amount * 3600));
    return 3600;
}

// The key is the leading digits as a year, then the number of letters, then the letters: 2024a <
// 2024b because 'a' < 'b', and 2026z < 2026za because 1 letter < 2.
int CompareTzdataVersions(const QString& a, const QString& b) {
    // A year, then letters counted like a spreadsheet's columns: 2026z < 2026za.
    auto key = [](const QString& v) {
        qsizetype digits = 0;
        while (digits < v.size() && v[digits].isDigit())
            ++digits;
        const QString letters = v.mid(digits);
        return std::tuple(v.left(digits).toInt(), letters.size(), letters);
    };
    // An empty version on either side counts as equal, so a table without a version line never
    // blocks a refresh.
    if (a.isEmpty() || b.isEmpty())
        return 0;
    const auto ka = key(a), kb = key(b);
    return ka < kb ? -1 : kb < ka ? 1 : 0;
}

year_month_day CoverEnd(year_month_day from) {
    // A date that does not exist a year on, 29 February, becomes the 28th: 2024-02-29 gives
    // 2025-02-28.
    const year_month_day next{from.year() + years{1}, from.month(), from.day()};
    if (next.ok())
        return next;
    return year_month_day{next.year(), next.month(), day{28}};
}

TableRefresh RefreshZoneLines(const QStringList& zoneLines, const QStringList& sourceLines,
                              const TransitionSource& source, year_month_day from,
                              const std::function<int(const QString& lineName)>& amountOf) {
    TableRefresh r;
    r.version = source.Version();
    if (r.version.isEmpty()) {
        r.error = QStringLiteral("No time-zone database was found on this computer.");
        return r;
    }
    const ZoneSources sources = ParseZoneSources(sourceLines);
    // Only an older database is refused; the same version refits the lines again for the new date.
    if (CompareTzdataVersions(r.version, sources.version) < 0) {
        r.olderSource = true;
        r.error = QStringLiteral("This computer's zone database (%1) is older than the tables "
                                 "(%2); the tables were kept.")
                      .arg(r.version, sources.version);
        return r;
    }
    r.from = from;
    r.to = CoverEnd(from);
    // t1 is midnight at the start of r.to, so the cover runs from t0 up to but not including that
    // day.
    const Seconds t0 = StartOf(r.from), t1 = StartOf(r.to);
    for (const QString& line : zoneLines) {
        const QString name = LineName(line).trimmed().toString();
        const ZoneSource* row = sources.Find(name);
        if (!row) { // a line of the user's own: nothing to refresh it from
            r.zoneLines.append(line);
            continue;
        }
        const std::optional<QString> refit =
            RefitLine(line, *row, source, t0, t1, amountOf ? amountOf(name) : 3600);
        if (!refit) {
            r.kept.append(name);
            r.zoneLines.append(line);
            continue;
        }
        // A refit whose text matches the old line counts as neither changed nor kept.
        if (*refit != line)
            r.changed.append(name);
        r.zoneLines.append(*refit);
    }
    // The version and covers lines are renewed even when no line changed.
    r.sourceLines = RenewedSourceLines(sourceLines, r.version, r.from, r.to);
    return r;
}

TableRefresh RefreshFolderTables(const QString& folder, const TransitionSource& source,
                                 year_month_day from,
                                 const std::function<int(const QString& lineName)>& amountOf) {
    const QString zonePath = folder + QLatin1Char('/') + kZoneFile;
    const QString sourcePath = folder + QLatin1Char('/') + kZoneSourcesFile;
    const std::optional<QStringList> zoneLines = ReadLines(zonePath);
    if (!zoneLines) {
        TableRefresh r;
        r.error = QStringLiteral("Fatal error trying to read the zones from ") + zonePath;
        return r;
    }
    const std::optional<QStringList> sourceLines = ReadLines(sourcePath);
    if (!sourceLines) {
        TableRefresh r;
        r.error = QStringLiteral("The list of the zones each line is made from could not be "
                                 "read from ") +
                  sourcePath;
        return r;
    }
    return RefreshZoneLines(*zoneLines, *sourceLines, source, from, amountOf);
}

bool WriteRefreshedTables(const QString& folder, const TableRefresh& refresh, QString* error) {
    const QString zonePath = folder + QLatin1Char('/') + kZoneFile;
    const QString sourcePath = folder + QLatin1Char('/') + kZoneSourcesFile;
    // The old table is read before anything is written, so that it can be put back.
    const std::optional<QStringList> oldZoneLines = ReadLines(zonePath);
    QString reason;
    if (!WriteLines(zonePath, refresh.zoneLines, nullptr, &reason)) {
        if (error)
            *error = zonePath + QStringLiteral(" could not be written: ") + reason;
        return false;
    }
    // If the sources file fails, the zone file is restored, or removed when there was none, so
    // that a new table is not left beside old sources.
    if (!WriteLines(sourcePath, refresh.sourceLines, nullptr, &reason)) {
        // The two files go together: the old table comes back.
        if (oldZoneLines)
            WriteLines(zonePath, *oldZoneLines);
        else
            QFile::remove(zonePath);
        if (error)
            *error = sourcePath + QStringLiteral(" could not be written: ") + reason;
        return false;
    }
    return true;
}

QString RefreshClosingText(const TableRefresh& r) {
    QString text = QStringLiteral("The time-zone tables now follow this computer's time-zone "
                                  "database (tzdata %1) from %2 to %3.")
                       .arg(r.version, LongText(r.from), LongText(r.to));
    text += QStringLiteral("\r\r");
    if (r.changed.isEmpty())
        text += QStringLiteral("No line changed.");
    else if (r.changed.size() == 1)
        text += QStringLiteral("1 line changed:") + NameList(r.changed);
    else
        text += QStringLiteral("%1 lines changed:").arg(r.changed.size()) + NameList(r.changed);
    if (!r.kept.isEmpty())
        text += QStringLiteral("\r\rThese lines keep their old rules, as their zones no longer "
                               "follow one rule:") +
                NameList(r.kept);
    return text;
}

bool RefreshTablesFromSystem(Program& program, const TransitionSource& source) {
    Messages& messages = *program.messages;
    // The cover starts on the user's local date, not the UTC date.
    const year_month_day today = DateOf(program.clock->Now().local);
    TableRefresh r =
        RefreshFolderTables(program.folder, source, today, [&program](const QString& name) {
            return DstAmountSeconds(program, name);
        });
    if (!r.error.isEmpty()) {
        // The older-database message already says the tables were kept, so kUnchanged is added
        // only to the other errors.
        messages.Inform(r.olderSource ? r.error : r.error + QLatin1Char('\r') + kUnchanged);
        return false;
    }

    // The new tables wait and load in a scratch folder first, with the city and flag
    // tables in use.
    const std::unique_ptr<TableScratch> scratch = MakeTableScratch(program.folder);
    QString error;
    // When no scratch folder could be made, error is still empty and the message carries only its
    // opening sentence.
    if (!scratch || !WriteRefreshedTables(scratch->path(), r, &error)) {
        messages.Inform(QStringLiteral("The refreshed tables could not be written to a scratch "
                                       "folder. ") +
                        error + QLatin1Char('\r') + kUnchanged);
        return false;
    }
    switch (
        InstallTables(program, scratch->path(), {kZoneFile, kZoneSourcesFile}, r.version, &error)) {
    case InstallResult::Installed:
        break;
    case InstallResult::Refused:
        messages.Inform(QStringLiteral("The refreshed tables did not load:\r") + error +
                        QLatin1Char('\r') + kUnchanged);
        return false;
    case InstallResult::NotMoved:
        messages.Inform(QStringLiteral("The refreshed tables could not replace the tables in use "
                                       "(") +
                        error + QStringLiteral(").\r") + kUnchanged);
        return false;
    }
    messages.Inform(RefreshClosingText(r));
    return true;
}

} // namespace zentavo
