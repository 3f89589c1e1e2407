// The holiday table's first use on the shipped data: reading holidays.tsv, checking every row
// and indexing the lists (target under 10 ms), then one place's holidays of a year. The table
// is read at its first use, never at start, so the start-up figures do not include it.
#include "holidays/holiday_table.h"

#include "support/shipped_tables.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace zentavo;

namespace {

using namespace std::chrono;

void BM_HolidayTableFirstUse(benchmark::State& state) {
    bench::ShippedTables t({"holidays.tsv"});
    const int munich = FindLineByName(t.program.lineTable, u"Germany, Munich");
    for (auto _ : state) {
        t.program.holidayTable.reset();
        QString error;
        const auto table = HolidaysOf(t.program, &error);
        if (!table)
            std::abort();
        const auto days = table->Between(PlaceHolidayList(t.program, *table, munich),
                                         local_days{2027y / January / 1},
                                         local_days{2027y / December / 31});
        benchmark::DoNotOptimize(days.data());
    }
}
BENCHMARK(BM_HolidayTableFirstUse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
