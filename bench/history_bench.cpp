// The comparison of a place's time with its IANA zone outside the tables' covered period, on
// the shipped tables: target under 2 µs per place, the zones opened once and their years'
// changes kept.
#include "core/program.h"
#include "core/tables.h"
#include "history/rule_time.h"
#include "history/zone_history.h"

#include "support/shipped_tables.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

using namespace zentavo;
using namespace zentavo::test;

namespace {

struct Shipped : bench::ShippedTables {
    std::vector<LineTime> times; // every zone line at instants of other years, by its rules
    Shipped() : ShippedTables({"zone-sources.tsv", "city-sources.tsv"}) {
        for (int year = 1995; year <= 2040; year += 5)
            for (int line = 1; line <= program.lineTable.CityCount(); ++line) {
                if (program.lineTable[line].isCity)
                    continue;
                LineTime t;
                t.line = line;
                t.gmt = MakeGmt(year, 4, 1, 17);
                ComputeLineTime(program, t);
                times.push_back(t);
            }
        // The first comparisons open the zones and read their years.
        for (const LineTime& t : times)
            CompareWithZoneHistory(program, t);
    }
};

void BM_CompareWithZoneHistoryPerPlace(benchmark::State& state) {
    static Shipped t;
    size_t differ = 0;
    for (auto _ : state) {
        differ = 0;
        for (const LineTime& time : t.times)
            differ += CompareWithZoneHistory(t.program, time).has_value();
        benchmark::DoNotOptimize(differ);
    }
    state.counters["places"] = static_cast<double>(t.times.size());
    state.counters["differ"] = static_cast<double>(differ);
    state.counters["per_place"] =
        benchmark::Counter(static_cast<double>(state.iterations() * t.times.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CompareWithZoneHistoryPerPlace)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
