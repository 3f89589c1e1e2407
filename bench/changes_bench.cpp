// Daylight-saving changes on the shipped tables: every change of every zone line over the
// year the tables cover (target under 1 ms), over a year outside it, taken from each line's
// IANA zone (target under 20 ms), and the calendar file of them.
#include "changes/changes_calendar.h"
#include "changes/clock_changes.h"
#include "core/program.h"
#include "core/tables.h"
#include "history/zone_history.h"

#include "support/shipped_tables.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace zentavo;
using namespace zentavo::test;

namespace {

struct Shipped : bench::ShippedTables {
    std::vector<int> zoneLines;
    Shipped() : ShippedTables({"zone-sources.tsv", "city-sources.tsv"}) {
        for (int i = 1; i <= program.lineTable.CityCount(); ++i)
            if (!program.lineTable[i].isCity)
                zoneLines.push_back(i);
    }
};

Shipped& Tables() {
    static Shipped shipped;
    return shipped;
}

void AllZoneLines(benchmark::State& state, GmtTime from, GmtTime to) {
    Shipped& t = Tables();
    size_t changes = 0;
    for (auto _ : state) {
        const std::vector<ClockChange> c = ClockChanges(t.program, t.zoneLines, from, to);
        changes = c.size();
        benchmark::DoNotOptimize(c.data());
    }
    state.counters["lines"] = static_cast<double>(t.zoneLines.size());
    state.counters["changes"] = static_cast<double>(changes);
}

// The covered period of the shipped tables: every change from the lines' rules.
void BM_AllZoneLinesOverTheCoveredYear(benchmark::State& state) {
    const CoveredPeriod period = *ZoneHistoryOf(Tables().program).Period();
    AllZoneLines(state, period.from, period.to);
}
BENCHMARK(BM_AllZoneLinesOverTheCoveredYear)->Unit(benchmark::kMicrosecond);

// A year after it: every change from the lines' zones, read once and kept.
void BM_AllZoneLinesOverAYearOutside(benchmark::State& state) {
    AllZoneLines(state, MakeGmt(2029, 1, 1), MakeGmt(2030, 1, 1));
}
BENCHMARK(BM_AllZoneLinesOverAYearOutside)->Unit(benchmark::kMicrosecond);

void BM_CalendarOfAllZoneLines(benchmark::State& state) {
    Shipped& t = Tables();
    const std::vector<ClockChange> c =
        ClockChanges(t.program, t.zoneLines, MakeGmt(2027, 1, 1), MakeGmt(2028, 1, 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(ChangesCalendar(t.program, c, MakeGmt(2026, 12, 13)));
}
BENCHMARK(BM_CalendarOfAllZoneLines)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
