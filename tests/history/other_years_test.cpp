// Other years, one truth: every computation that shows a time or a change outside the shipped
// tables' covered period answers as the place's IANA zone with UseZoneHistory, as the rule
// with a note without it; lists of changes and alerts always as the zone. The present counts
// too: when the tables have gone stale the main window's rows, the map pointer and ztv's
// reports are outside the period as well. The zone's answers are read here straight from
// QTimeZone.
#include "changes/change_alerts.h"
#include "changes/clock_changes.h"
#include "clock/entries.h"
#include "core/text_file.h"
#include "core/time_format.h"
#include "history/place_changes.h"
#include "history/rule_time.h"
#include "map/map_pointer.h"
#include "overlap/meeting_overlap.h"
#include "reports/calculator_report.h"
#include "reports/report_notes.h"
#include "reports/yearly_report.h"
#include "support/shipped_program.h"
#include "support/ztv_runner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

using namespace std::chrono;

struct OtherYear {
    const char* place; // a zone line
    const char* zone;  // the zone it was made from
    int year;          // of the changes, the yearly entries and the DST lines
    GmtTime at;        // an instant of that year for the clocks
    GmtTime zoneStart; // the zone's daylight-saving start that year
    bool ruleDiffers;  // the line's rule shows another time at `at`
};

// Years long past, where the zones are settled, and years after the covered period.
const OtherYear kCases[] = {
    {"United States, Eastern Time", "America/New_York", 2005, MakeGmt(2005, 4, 1, 17),
     MakeGmt(2005, 4, 3, 7), true},
    {"Brazil, Bras\u00EDlia Time", "America/Sao_Paulo", 2018, MakeGmt(2018, 1, 15, 15),
     MakeGmt(2018, 11, 4, 3), true},
    {"Samoa", "Pacific/Apia", 2011, MakeGmt(2011, 6, 1, 12), MakeGmt(2011, 9, 24, 14), true},
    {"Cuba", "America/Havana", 2028, MakeGmt(2028, 1, 10, 12), MakeGmt(2028, 3, 12, 5), true},
    {"T\u00FCrkiye", "Europe/Istanbul", 2015, MakeGmt(2015, 1, 15, 12), MakeGmt(2015, 3, 29, 1),
     true},
    // Chile follows the same rule after the period: no note, the same answer both ways.
    {"Chile, Mainland", "America/Santiago", 2028, MakeGmt(2028, 1, 10, 12), MakeGmt(2028, 9, 3, 4),
     false},
};

QDateTime Utc(GmtTime t) {
    return QDateTime::fromSecsSinceEpoch(t.time_since_epoch().count(), QTimeZone::utc());
}

struct ZoneClock {
    int total, standard; // seconds
};
ZoneClock ZoneAt(const QTimeZone& zone, GmtTime t) {
    const QTimeZone::OffsetData d = zone.offsetData(Utc(t));
    return {d.offsetFromUtc, d.standardTimeOffset};
}

// The zone's changes of the clock in [from, to): instant, offset before, offset after.
std::vector<std::tuple<GmtTime, int, int>> ZoneChanges(const QTimeZone& zone, GmtTime from,
                                                       GmtTime to) {
    std::vector<std::tuple<GmtTime, int, int>> out;
    for (const QTimeZone::OffsetData& d : zone.transitions(Utc(from - seconds{1}), Utc(to))) {
        const GmtTime at{seconds{d.atUtc.toSecsSinceEpoch()}};
        const int before = zone.offsetFromUtc(d.atUtc.addSecs(-1));
        if (at >= from && at < to && before != d.offsetFromUtc)
            out.emplace_back(at, before, d.offsetFromUtc);
    }
    return out;
}

struct OtherYears : ShippedProgram {
    QString Format(LocalTime t, double offset, double dst) const {
        return FormatTime(program.formatTokens, program.settings, t, offset, dst);
    }
    // The line after the yearly report's "is entering DST" line of the place.
    QString YearlyEntering(int line, int year) {
        const std::optional<ReportLines> report = YearlyReport(program, QString::number(year));
        const QString name = program.lineTable[line].Name().toString() + QStringLiteral(" (GMT");
        for (qsizetype i = 0; report && i + 1 < report->report.size(); ++i) {
            const QString& l = report->report[i];
            if (l.contains(QStringLiteral(") ") + name) &&
                l.endsWith(QStringLiteral("entering DST")))
                return report->report[i + 1];
        }
        return {};
    }
    // The calculator report for the place alone at its wall-clock time of the instant.
    QStringList Calculator(int line, GmtTime at) {
        LineTime t;
        t.line = line;
        t.gmt = at;
        ComputePlaceTime(program, t);
        CalculatorRequest r;
        r.entered = t.local;
        r.fixedLine = r.singleLine = line;
        r.output = CalculatorOutput::SingleCity;
        r.showDst = true;
        r.dstActive = t.dstAmount != 0;
        notes = CalculatorHistoryNotes(program, r);
        return CalculatorReport(program, r).report.filter(QStringLiteral("DST "));
    }
    QStringList notes;

    // The live rows and the map pointer's offset of the place in entry 3 with the computer's
    // clock at the instant, as when the tables have gone stale.
    struct Present {
        EntryRow row;
        double pointerOffset = 0;
    };
    Present At(int line, GmtTime at) {
        const Entry own = program.entry(1);
        program.entry(1) = Entry{}; // the present GMT is the clock's own
        clock.Set(LocalTime{at.time_since_epoch()}, at);
        EntryRows rows;
        ComputeEntries(program, rows);
        Present present{rows[2], PresentOffset(program, line)};
        program.entry(1) = own;
        return present;
    }
    // The alert of entry 3 at the instant.
    QString Alert(GmtTime now) {
        for (const EntryAlert& a : EntryAlerts(program, now))
            if (a.entry == 3)
                return a.text;
        return {};
    }
    // The "Report was generated" line of `ztv report yearly` run with the computer's clock at
    // a wall-clock time of the place, the user's own, through a format that shows offsets.
    QString ZtvGenerated(const QString& place, LocalTime now, bool useZone) {
        QTemporaryDir dir;
        for (const char* f : {"TIMEZONE.INF", "CITY.INF", "zone-sources.tsv", "city-sources.tsv"})
            QFile::copy(QStringLiteral(ZENTAVO_DATA "/") + QLatin1String(f),
                        dir.filePath(QLatin1String(f)));
        WriteLines(dir.filePath(QStringLiteral("TIMEZONE.INI")),
                   {QStringLiteral("MyLocal=") + place,
                    QStringLiteral("UseZoneHistory=") + QLatin1Char(useZone ? '1' : '0'),
                    QStringLiteral("TimeFormat=") + kOffsetFormat.toString()});
        const ZtvResult r =
            RunZtv({QStringLiteral("--folder"), dir.path(), QStringLiteral("report"),
                    QStringLiteral("yearly"), QStringLiteral("--now"), IsoText(now)});
        EXPECT_EQ(0, r.code) << r.err.toStdString();
        return r.out.section(QLatin1Char('\n'), 1, 1);
    }
    static QString IsoText(LocalTime t) {
        const year_month_day d = DateOf(t);
        const hh_mm_ss<seconds> c{t - floor<days>(t)};
        return QString::asprintf("%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(d.year()),
                                 static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()),
                                 static_cast<int>(c.hours().count()),
                                 static_cast<int>(c.minutes().count()),
                                 static_cast<int>(c.seconds().count()));
    }
    QString WithOffsets(LocalTime t, double offset, double dst) const {
        return FormatTime(ParseTimeFormat(kOffsetFormat), program.settings, t, offset, dst);
    }
    static constexpr QStringView kOffsetFormat = u"hh:mm D. MMMM YYYY TZO TZA";
};

TEST(OtherYears, EveryComputationFollowsOneSource) {
    OtherYears p;
    ASSERT_TRUE(p.loaded);
    Program& program = p.program;
    for (const OtherYear& c : kCases) {
        SCOPED_TRACE(c.place);
        const QTimeZone zone{QByteArray(c.zone)};
        ASSERT_TRUE(zone.isValid()) << "the system's zone database lacks " << c.zone;
        const int line = p.Line(QString::fromUtf8(c.place));
        ASSERT_NE(0, line);
        ASSERT_TRUE(ZoneHistoryOf(program).Outside(c.at));
        const ZoneClock z = ZoneAt(zone, c.at);
        const LocalTime zoneLocal = LocalTime{c.at.time_since_epoch()} + seconds{z.total};
        const double zoneStd = z.standard / 3600.0, zoneDst = (z.total - z.standard) / 3600.0;
        const ZoneClock zs = ZoneAt(zone, c.zoneStart - seconds{1});
        const LocalTime zoneStartLocal =
            LocalTime{c.zoneStart.time_since_epoch()} + seconds{zs.total};
        LineTime byRule;
        byRule.line = line;
        byRule.gmt = c.at;
        ComputeLineTime(program, byRule);
        EXPECT_EQ(c.ruleDiffers, byRule.local != zoneLocal);

        program.entry(3).name = QString::fromUtf8(c.place);
        program.entry(3).line = line;
        program.entry(3).offset = program.lineTable.Rules(line).offset;
        program.settings.dstAlertDays = 3;
        // The alerts two days before the zone's start, early and late in the place's day by
        // the zone: "in 2 days" there, though the rule's clock may be on another date.
        const int zoneDayTimes[] = {30, 23 * 60 + 30};
        const int lines[] = {line};
        std::vector<std::pair<GmtTime, QString>> alerts;
        for (const int minute : zoneDayTimes) {
            const LocalTime local = floor<days>(zoneStartLocal) - days{2} + minutes{minute};
            const GmtTime now = GmtTime{local.time_since_epoch()} - seconds{zs.total};
            const std::vector<ClockChange> coming =
                ClockChanges(program, lines, now, c.zoneStart + seconds{1});
            ASSERT_FALSE(coming.empty());
            alerts.emplace_back(now, AlertText(program.settings, coming.front(), local));
        }
        // The user's own place at its wall-clock time of the instant, for ztv's report.
        LineTime ownByRule;
        ownByRule.line = line;
        ownByRule.fromLocal = true;
        ownByRule.local = zoneLocal;
        ComputeLineTime(program, ownByRule);
        const std::vector<OverlapPlace> places{{line, {0, 24}}};

        for (const bool useZone : {true, false}) {
            SCOPED_TRACE(useZone ? "UseZoneHistory" : "rules");
            program.settings.useZoneHistory = useZone;

            // Changes: the zone's, whatever the setting.
            const GmtTime from = MakeGmt(c.year, 1, 1), to = MakeGmt(c.year + 1, 1, 1);
            const int lines[] = {line};
            std::vector<std::tuple<GmtTime, int, int>> ours;
            for (const ClockChange& ch : ClockChanges(program, lines, from, to)) {
                const LocalTime at{ch.instant.time_since_epoch()};
                ours.emplace_back(ch.instant, static_cast<int>((ch.before - at).count()),
                                  static_cast<int>((ch.after - at).count()));
            }
            EXPECT_EQ(ZoneChanges(zone, from, to), ours);

            // Time travel's row of the place, and the bar's note.
            EntryRows rows;
            ComputeEntriesAt(program, c.at, rows);
            const QString rowNotes = EntriesHistoryNotes(program, c.at).join(QLatin1Char('\n'));
            // The overlap cell of the instant, and the window's note: a meeting is held by the
            // clocks as they were, whatever the setting.
            const local_days day = floor<days>(zoneLocal);
            const OverlapDay overlap = ComputeOverlapDay(program, places, day, false);
            double cellOffset = 0;
            for (int q = 0; q < overlap.QuarterCount(); ++q)
                if (overlap.QuarterStart(q) <= c.at)
                    cellOffset = overlap.cells[0][static_cast<size_t>(q)].totalOffset;
            const QString calculatorLines = p.Calculator(line, c.at).join(QLatin1Char('\n'));
            // The present outside the covered period: the live row, the map pointer, ztv.
            const OtherYears::Present present = p.At(line, c.at);
            const QString generated =
                p.ZtvGenerated(QString::fromUtf8(c.place), zoneLocal, useZone);
            // Alerts are about what the clocks will really do, whatever the setting.
            for (const auto& [now, alert] : alerts)
                EXPECT_EQ(alert, p.Alert(now));

            if (useZone) {
                EXPECT_EQ(p.Format(zoneLocal, zoneStd, zoneDst), rows[2].time);
                EXPECT_TRUE(rows[2].place.contains(QStringLiteral("(GMT") + OffsetText(zoneStd) +
                                                   QLatin1Char(')')))
                    << rows[2].place.toStdString();
                EXPECT_TRUE(rowNotes.isEmpty());
                EXPECT_EQ(rows[2].time, present.row.time);
                EXPECT_EQ(rows[2].place, present.row.place);
                EXPECT_EQ(z.total / 3600.0, present.pointerOffset);
                EXPECT_EQ(QStringLiteral("Report was generated : ") +
                              p.WithOffsets(zoneLocal, zoneStd, zoneDst),
                          generated);
                EXPECT_EQ(z.total / 3600.0, cellOffset);
                EXPECT_TRUE(overlap.notes.isEmpty());
                EXPECT_EQ(p.Format(zoneStartLocal, zs.standard / 3600.0, 0),
                          p.YearlyEntering(line, c.year));
                EXPECT_TRUE(
                    calculatorLines.startsWith(QStringLiteral("DST start : ") +
                                               p.Format(zoneStartLocal, zs.standard / 3600.0, 0)))
                    << calculatorLines.toStdString();
                EXPECT_TRUE(p.notes.isEmpty());
                EXPECT_TRUE(YearlyHistoryNotes(program, c.year).isEmpty());
            } else {
                EXPECT_EQ(p.Format(byRule.local, byRule.offset, byRule.dstAmount), rows[2].time);
                EXPECT_EQ(byRule.displayName.toString(), rows[2].place);
                EXPECT_EQ(z.total / 3600.0, cellOffset);
                EXPECT_EQ(rows[2].time, present.row.time);
                EXPECT_EQ(rows[2].place, present.row.place);
                EXPECT_EQ(byRule.offset + byRule.dstAmount, present.pointerOffset);
                EXPECT_EQ(QStringLiteral("Report was generated : ") +
                              p.WithOffsets(zoneLocal, ownByRule.offset, ownByRule.dstAmount),
                          generated);
                // The rule's answers, told as such where the zone's differ.
                const ZoneRules& rule = program.lineTable.Rules(line);
                LocalTime start{}, end{};
                const bool ruleDst = rule.dst && rule.YearDates(c.year, start, end);
                EXPECT_EQ(ruleDst ? p.Format(start, rule.offset, 0) : QString(),
                          p.YearlyEntering(line, c.year));
                EXPECT_EQ(ruleDst ? QStringLiteral("DST start : ") + p.Format(start, rule.offset, 0)
                                  : QString(),
                          calculatorLines.section(QLatin1Char('\n'), 0, 0));
                EXPECT_EQ(c.ruleDiffers, !rowNotes.isEmpty());
                EXPECT_EQ(c.ruleDiffers, !overlap.notes.isEmpty());
                EXPECT_EQ(c.ruleDiffers, !p.notes.isEmpty());
                if (c.ruleDiffers) {
                    EXPECT_TRUE(YearlyHistoryNotes(program, c.year)
                                    .filter(QStringLiteral(" in ") + QString::fromUtf8(c.place))
                                    .size() == 1);
                }
            }
        }
    }
}

} // namespace
} // namespace zentavo::test
