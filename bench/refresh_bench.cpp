// One refresh of the main window's nine rows, as the clock does it once a second: the
// computation alone, and the computation with the repainting of what changed. Every heap
// allocation of the program is counted (support/allocation_count), so the benchmark reports
// how many the computation makes a tick; in steady state that is none.
#include "clock/entries.h"
#include "core/tables.h"
#include "settings/settings_file.h"
#include "support/allocation_count.h"
#include "support/test_program.h"
#include "ui/main/frm_time_zone.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace zentavo {
namespace {

using test::TestProgram;

// Eight places and GMT, on the main window's small tables; two rows carry a label.
struct NineRows {
    NineRows() {
        for (const char* name : {"TIMEZONE.INF", "CITY.INF", "FLAG.INF", "FLAG.ZIP"})
            t.CopyFixture(QStringLiteral("ui_main/") + QLatin1String(name));
        t.Write(QStringLiteral("TIMEZONE.INI"),
                {QStringLiteral("MyLocal=Copenhagen"), QStringLiteral("Local1=Australia, Sydney"),
                 QStringLiteral("Local2=United States, New York"), QStringLiteral("Local3=India"),
                 QStringLiteral("Local4=Nepal"), QStringLiteral("Local5=Iceland"),
                 QStringLiteral("Local6=Norway"), QStringLiteral("Local7=Japan"),
                 QStringLiteral("FirstTime=0"), QStringLiteral("Label1=Home"),
                 QStringLiteral("Label3=Mum")});
        Tick(0);
    }
    // The clock moves on a second, as between two refreshes.
    void Tick(int second) {
        t.clock.Set(MakeLocal(2025, 7, 1, 14, 30, 0) + std::chrono::seconds{second},
                    MakeGmt(2025, 7, 1, 12, 30, 0) + std::chrono::seconds{second});
    }
    TestProgram t;
};

void BM_ComputeEntries(benchmark::State& state) {
    NineRows rows;
    Program& program = rows.t.program;
    LoadFlagTable(program);
    LoadTables(program);
    ReadSettings(program);
    LoadTables(program);
    EntryRows texts;
    int second = 0;
    // The first ticks size the rows' strings and the rules' year caches.
    for (; second < 3; ++second) {
        rows.Tick(second);
        ComputeEntries(program, texts);
    }
    long long counted = 0;
    for (auto _ : state) {
        rows.Tick(++second);
        const long long before = test::AllocationCount();
        ComputeEntries(program, texts);
        counted += test::AllocationCount() - before;
        benchmark::DoNotOptimize(texts);
    }
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ComputeEntries);

void BM_RefreshEntries(benchmark::State& state) {
    NineRows rows;
    FrmTimeZone window(rows.t.program);
    if (!window.Load()) {
        state.SkipWithError("the tables did not load");
        return;
    }
    int second = 0;
    for (auto _ : state) {
        rows.Tick(++second);
        window.RefreshEntries();
    }
}
BENCHMARK(BM_RefreshEntries);

} // namespace
} // namespace zentavo
