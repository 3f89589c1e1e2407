// The engine against the system's own zone code, on the shipped tables.
//
// Baselines: glibc localtime_r with the zone switched through TZ (what a program asking the
// C library for many zones pays), glibc with one fixed zone, and the date/tz library
// (zone located once, then to_local per conversion).
#include "core/local_time.h"
#include "core/program.h"
#include "core/tables.h"
#include "core/text_file.h"
#include "history/rule_time.h"
#include "support/quiet_services.h"

#include <benchmark/benchmark.h>
#include <date/tz.h>

#include <cstdlib>
#include <ctime>
#include <memory>

using namespace zentavo;
using namespace zentavo::test;

namespace {

// Holds one Program on the shipped data folder, its tables loaded once, plus IANA zone names for
// the baselines. Members are built in declaration order, so messages, clock and zone exist before
// program takes them.
struct Shipped {
    QuietMessages messages;
    StoppedClock clock;
    SilentZone zone;
    Program program{QStringLiteral(ZENTAVO_DATA), messages, clock, zone};
    std::vector<std::string> ianaZones;
    // Each line that is not a comment and has a tab gives the text after its first tab, up to the
    // first comma; for example "a\tEurope/Paris,Europe/Monaco" gives "Europe/Paris".
    Shipped() {
        program.tablesReadOnly = true;
        if (!LoadTables(program))
            std::abort();
        // One IANA zone per table zone, from the record of where each line comes from.
        if (const auto lines = ReadLines(program.PathOf(QStringLiteral("zone-sources.tsv"))))
            for (const QString& l : *lines)
                if (!l.startsWith(QLatin1Char('#')) && l.contains(QLatin1Char('\t')))
                    ianaZones.push_back(l.section(QLatin1Char('\t'), 1)
                                            .section(QLatin1Char(','), 0, 0)
                                            .toStdString());
        // The baselines index zones[i] with no size check, so an empty list would read past its
        // end. These four names keep the list non-empty when the sources file is missing or has no
        // usable lines.
        if (ianaZones.empty())
            ianaZones = {"Europe/Copenhagen", "America/New_York", "Australia/Sydney",
                         "Asia/Kolkata"};
    }
};

// Built on the first call, which each benchmark makes before its timed loop, so table loading is
// never timed.
Shipped& Tables() {
    static Shipped shipped;
    return shipped;
}

// The common starting instant; a fixed value makes every run convert the same times.
const GmtTime kInstant = MakeGmt(2026, 12, 13, 9, 30);

// Cycles through every line, 1-based, with gmt offset by the index in seconds. With count 3 the
// lines go 1, 2, 3, 1 at offsets 0, 1, 2, 0.
void BM_ComputeLineTime(benchmark::State& state) {
    Program& p = Tables().program;
    const int count = p.lineTable.CityCount();
    int line = 0;
    LineTime t;
    for (auto _ : state) {
        t.line = line + 1;
        t.gmt = kInstant + std::chrono::seconds{line};
        ComputeLineTime(p, t);
        benchmark::DoNotOptimize(t.local);
        // Wraps at count so t.line never passes CityCount().
        line = line + 1 == count ? 0 : line + 1;
    }
}
BENCHMARK(BM_ComputeLineTime);

// The inner loop of the all-zones report: every zone line once.
void BM_ComputeAllZoneLines(benchmark::State& state) {
    Program& p = Tables().program;
    // Zone lines are those whose isCity flag is false; they are gathered once, outside the timed
    // loop.
    std::vector<int> zoneLines;
    for (int i = 1; i <= p.lineTable.CityCount(); ++i)
        if (!p.lineTable[i].isCity)
            zoneLines.push_back(i);
    LineTime t;
    for (auto _ : state) {
        for (int line : zoneLines) {
            t.line = line;
            t.gmt = kInstant;
            ComputeLineTime(p, t);
            benchmark::DoNotOptimize(t.local);
        }
    }
    // The number of lines per iteration, so the per-iteration time can be divided into a cost per
    // line.
    state.counters["lines"] = static_cast<double>(zoneLines.size());
}
BENCHMARK(BM_ComputeAllZoneLines)->Unit(benchmark::kMicrosecond);

// Each iteration switches TZ and calls tzset, so the time includes the C library taking up a new
// zone as well as the conversion.
void BM_GlibcSwitchingZones(benchmark::State& state) {
    const auto& zones = Tables().ianaZones;
    size_t i = 0;
    const time_t instant = kInstant.time_since_epoch().count();
    for (auto _ : state) {
        setenv("TZ", zones[i].c_str(), 1);
        tzset();
        struct tm out;
        localtime_r(&instant, &out);
        benchmark::DoNotOptimize(out);
        i = i + 1 == zones.size() ? 0 : i + 1;
    }
    // TZ is left at UTC, not at the last zone used, so later benchmarks in the process start from
    // a known zone.
    setenv("TZ", "UTC", 1);
    tzset();
}
BENCHMARK(BM_GlibcSwitchingZones);

void BM_GlibcFixedZone(benchmark::State& state) {
    setenv("TZ", "Europe/Copenhagen", 1);
    tzset();
    // The instant moves forward a second each iteration, so each call converts a new time.
    time_t instant = kInstant.time_since_epoch().count();
    for (auto _ : state) {
        struct tm out;
        localtime_r(&instant, &out);
        benchmark::DoNotOptimize(out);
        ++instant;
    }
    setenv("TZ", "UTC", 1);
    tzset();
}
BENCHMARK(BM_GlibcFixedZone);

// Names that date::locate_zone does not know throw and are skipped; the loop assumes that at least
// one name was found.
void BM_DateTzToLocal(benchmark::State& state) {
    std::vector<const date::time_zone*> zones;
    for (const std::string& name : Tables().ianaZones) {
        try {
            zones.push_back(date::locate_zone(name));
        } catch (const std::exception&) {
        }
    }
    size_t i = 0;
    auto instant = std::chrono::sys_seconds{kInstant.time_since_epoch()};
    for (auto _ : state) {
        auto local = zones[i]->to_local(instant);
        benchmark::DoNotOptimize(local);
        i = i + 1 == zones.size() ? 0 : i + 1;
        instant += std::chrono::seconds{1};
    }
}
BENCHMARK(BM_DateTzToLocal);

void BM_LoadTables(benchmark::State& state) {
    QuietMessages messages;
    StoppedClock clock;
    SilentZone zone;
    Program p(QStringLiteral(ZENTAVO_DATA), messages, clock, zone);
    p.tablesReadOnly = true;
    for (auto _ : state) {
        // The table is emptied each iteration, so every LoadTables call is a first load.
        p.lineTable = LineTable{}; // a first load, as at start-up
        if (!LoadTables(p))
            state.SkipWithError("the shipped tables did not load");
    }
    state.counters["places"] = p.lineTable.CityCount();
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);

// Start-up's second load: the same files again, so the table is kept.
void BM_LoadTablesUnchanged(benchmark::State& state) {
    QuietMessages messages;
    StoppedClock clock;
    SilentZone zone;
    Program p(QStringLiteral(ZENTAVO_DATA), messages, clock, zone);
    p.tablesReadOnly = true;
    // This load happens before the loop, so every timed call loads files the table already holds.
    if (!LoadTables(p))
        state.SkipWithError("the shipped tables did not load");
    for (auto _ : state) {
        if (!LoadTables(p))
            state.SkipWithError("the shipped tables did not load");
    }
}
BENCHMARK(BM_LoadTablesUnchanged)->Unit(benchmark::kMillisecond);

void BM_FindLineByName(benchmark::State& state) {
    const LineTable& table = Tables().program.lineTable;
    std::vector<QString> names;
    // Every 97th line's name, spread over the table and read before timing starts.
    for (int i = 1; i <= table.CityCount(); i += 97)
        names.push_back(table[i].Name().toString());
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindLineByName(table, names[i]));
        i = i + 1 == names.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_FindLineByName);

void BM_FormatTimeDefault(benchmark::State& state) {
    const Settings settings;
    // The default format is parsed once, so only FormatTime is timed; t moves forward a second
    // each iteration.
    const FormatTokens tokens = ParseTimeFormat(settings.timeFormat);
    LocalTime t = MakeLocal(2026, 12, 13, 9, 30, 5);
    for (auto _ : state) {
        QString text = FormatTime(tokens, settings, t, 1, 0);
        benchmark::DoNotOptimize(text);
        t += std::chrono::seconds{1};
    }
}
BENCHMARK(BM_FormatTimeDefault);

} // namespace

BENCHMARK_MAIN();
