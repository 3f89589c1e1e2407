// The reports on the shipped tables: the all-zones calculator report (by GMT offset, with
// the daylight-saving lines) built in memory (target under 2 ms) and written with its sort
// file (under 20 ms), and the yearly daylight-saving report (under 1 ms).
#include "core/program.h"
#include "core/tables.h"
#include "reports/calculator_report.h"
#include "reports/report_file.h"
#include "reports/yearly_report.h"

#include "support/quiet_services.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace zentavo;
using namespace zentavo::test;

namespace {

// The members are declared in this order on purpose: members are initialised in declaration order,
// and program's initialiser uses dir, messages, clock and zone, so they must already exist.
struct Shipped {
    QTemporaryDir dir; // the reports are written here, never into the shipped data
    QuietMessages messages;
    StoppedClock clock;
    SilentZone zone;
    Program program{dir.path(), messages, clock, zone};
    Shipped() {
        // The results of the copies are not checked. A missing table shows up as a LoadTables
        // failure, which aborts.
        for (const char* name : {"TIMEZONE.INF", "CITY.INF"})
            QFile::copy(QStringLiteral(ZENTAVO_DATA "/") + QLatin1String(name),
                        program.PathOf(QLatin1String(name)));
        // The tables are marked read-only before loading.
        program.tablesReadOnly = true;
        if (!LoadTables(program))
            std::abort();
        // AllZones reads entry(1).line as the fixed line, so entry 1 is given its name before
        // ResolveEntries runs.
        program.entry(1).name = QStringLiteral("Denmark");
        ResolveEntries(program);
    }
    // The request is 2026-03-07 14:30 local, every country, sorted by GMT offset, with the
    // daylight-saving lines. All three benchmarks share this one definition.
    CalculatorRequest AllZones() const {
        CalculatorRequest r;
        r.entered = MakeLocal(2026, 3, 7, 14, 30);
        r.fixedLine = program.entry(1).line;
        r.output = CalculatorOutput::AllCountries;
        r.order = SortOrder::GmtOffset;
        r.showDst = true;
        return r;
    }
};

// This function-local static loads the tables once, on the first call, for all the benchmarks in
// this file.
Shipped& Tables() {
    static Shipped shipped;
    return shipped;
}

void BM_CalculatorReportAllZonesInMemory(benchmark::State& state) {
    Shipped& t = Tables();
    const CalculatorRequest request = t.AllZones();
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculatorReport(t.program, request));
    // The zones counter puts the size of the report beside its time.
    state.counters["zones"] = t.program.lineTable.ZoneCount();
}
BENCHMARK(BM_CalculatorReportAllZonesInMemory)->Unit(benchmark::kMillisecond);

void BM_CalculatorReportAllZonesWritten(benchmark::State& state) {
    Shipped& t = Tables();
    const CalculatorRequest request = t.AllZones();
    for (auto _ : state) {
        // Each iteration builds the report again and writes both files. A failed write marks the
        // run as skipped.
        const ReportLines r = CalculatorReport(t.program, request);
        if (!WriteReportFiles(t.program, r.report, &r.sortLines))
            state.SkipWithError("the report could not be written");
    }
}
BENCHMARK(BM_CalculatorReportAllZonesWritten)->Unit(benchmark::kMillisecond);

void BM_YearlyReport(benchmark::State& state) {
    Shipped& t = Tables();
    // The year is passed as text, as YearlyReport takes it.
    const QString year = QStringLiteral("2026");
    for (auto _ : state)
        benchmark::DoNotOptimize(YearlyReport(t.program, year));
}
BENCHMARK(BM_YearlyReport)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
