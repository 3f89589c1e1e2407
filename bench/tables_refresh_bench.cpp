// Refreshing every line of the shipped TIMEZONE.INF from the system's zone database, and
// the fitting alone with the zones' transitions read beforehand. Target: a whole refresh in
// under 200 ms.
#include "core/text_file.h"
#include "history/zone_sources.h"
#include "refresh/table_refresh.h"

#include <benchmark/benchmark.h>

#include <map>

using namespace zentavo;

namespace {

// The data folder comes from the ZENTAVO_DATA build macro.
const QString kData = QStringLiteral(ZENTAVO_DATA);

// Returns the start date of the refresh. It is the coverFrom date of zone-sources.tsv when that
// file reads and has one; otherwise it is 2026-12-13.
std::chrono::year_month_day From() {
    const std::optional<ZoneSources> s =
        ReadZoneSources(kData + QStringLiteral("/zone-sources.tsv"));
    return s && s->coverFrom
               ? *s->coverFrom
               : std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::December,
                                             std::chrono::day{13}};
}

// Each iteration reads every history from the system database again, so the reading is part of the
// time.
void BM_RefreshAllLines(benchmark::State& state) {
    const SystemTransitionSource system;
    const auto from = From();
    int lines = 0;
    for (auto _ : state) {
        const TableRefresh r = RefreshFolderTables(kData, system, from);
        // The counter reports the number of lines from the last iteration.
        lines = static_cast<int>(r.zoneLines.size());
        benchmark::DoNotOptimize(r.zoneLines.data());
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_RefreshAllLines)->Unit(benchmark::kMillisecond);

// The same database, every history read once and kept.
class KeptTransitions : public TransitionSource {
public:
    // Passes the version of the system database through, so a refresh reports the same version as
    // one without the cache.
    QString Version() const override { return system_.Version(); }
    std::optional<OffsetHistory> History(const QString& zone, Seconds from,
                                         Seconds to) const override {
        // The cache is keyed on the zone name alone. The from and to of the first call decide what
        // is kept, and later calls with other bounds get the same history. A nullopt result is
        // kept too, so a missing zone is looked up only once.
        auto it = kept_.find(zone);
        if (it == kept_.end())
            it = kept_.emplace(zone, system_.History(zone, from, to)).first;
        return it->second;
    }

private:
    SystemTransitionSource system_;
    // The map is mutable because History is const but fills the cache.
    mutable std::map<QString, std::optional<OffsetHistory>> kept_;
};

void BM_FitAllLines(benchmark::State& state) {
    const KeptTransitions kept;
    const auto from = From();
    // A file that is missing gives an empty list, not a failure.
    const QStringList zoneLines =
        ReadLines(kData + QStringLiteral("/TIMEZONE.INF")).value_or(QStringList{});
    const QStringList sourceLines =
        ReadLines(kData + QStringLiteral("/zone-sources.tsv")).value_or(QStringList{});
    // This warm-up call fills the cache, so the timed loop measures only the fitting.
    RefreshZoneLines(zoneLines, sourceLines, kept, from); // reads the histories
    for (auto _ : state) {
        const TableRefresh r = RefreshZoneLines(zoneLines, sourceLines, kept, from);
        benchmark::DoNotOptimize(r.zoneLines.data());
    }
}
BENCHMARK(BM_FitAllLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
