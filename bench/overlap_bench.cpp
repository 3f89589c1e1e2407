// Meeting overlap on the shipped tables: nine places without common time, so that the day
// and the fourteen days after it are all searched (target under 5 ms), beside a baseline
// that converts every quarter of every place on its own with the engine.
#include "core/local_time.h"
#include "core/program.h"
#include "core/tables.h"
#include "history/rule_time.h"
#include "overlap/meeting_overlap.h"

#include "support/shipped_tables.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace zentavo;
using namespace zentavo::test;

namespace {

using namespace std::chrono;

struct Shipped : bench::ShippedTables {
    std::vector<OverlapPlace> places;
    Shipped() {
        // Tokyo and New York never share 9-17; the others change their clocks in the period.
        for (const char* name : {"Japan, Tokyo", "United States, New York", "France, Paris",
                                 "Nepal, Kathmandu", "India, New Delhi", "Australia, Sydney",
                                 "Chile, Santiago", "Iran, Tehran", "United Kingdom, London"}) {
            const int line = FindLineByName(program.lineTable, QString::fromLatin1(name));
            if (line == 0)
                std::abort();
            places.push_back({line, {}});
        }
    }
    const local_days date = floor<days>(MakeLocal(2027, 3, 20));
};

Shipped& Tables() {
    static Shipped shipped;
    return shipped;
}

void BM_OverlapNinePlacesFifteenDays(benchmark::State& state) {
    Shipped& t = Tables();
    for (auto _ : state) {
        benchmark::DoNotOptimize(OverlapIntervals(t.program, t.places, t.date, false));
        if (FindNextOverlap(t.program, t.places, t.date, false))
            state.SkipWithError("these places were to have no common time");
    }
    state.counters["places"] = static_cast<double>(t.places.size());
}
BENCHMARK(BM_OverlapNinePlacesFifteenDays)->Unit(benchmark::kMicrosecond);

// Baseline: the engine once per place and quarter over the same fifteen days.
void BM_BaselineEveryQuarterConverted(benchmark::State& state) {
    Shipped& t = Tables();
    const GmtTime start = MakeGmt(2027, 3, 19, 12);
    const int quarters = 15 * 96;
    for (auto _ : state) {
        double sum = 0;
        for (const OverlapPlace& p : t.places)
            for (int q = 0; q < quarters; ++q) {
                LineTime lt;
                lt.line = p.line;
                lt.gmt = start + q * kQuarter;
                ComputeLineTime(t.program, lt);
                sum += lt.dstAmount;
            }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BaselineEveryQuarterConverted)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
