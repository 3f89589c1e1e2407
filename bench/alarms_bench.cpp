// Alarms on the shipped tables: the next firings of 100 alarms worked out afresh, as when the
// alarms or the tables change (target under 1 ms), and the clock tick's check of the present
// against them, which in steady state allocates nothing. Every heap allocation goes through
// the operator new below, so the check's benchmark reports how many it makes.
#include "alarms/alarm_schedule.h"
#include "core/tables.h"

#include "support/shipped_tables.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace zentavo;

namespace {

using namespace std::chrono;

struct HundredAlarms : bench::ShippedTables {
    std::vector<Alarm> alarms;
    HundredAlarms() {
        // Places with and without clock changes, every kind of days, times that the changes
        // of 28 March 2027 skip or that other days show twice.
        const char* places[] = {"Japan, Tokyo",           "Denmark",
                                "France, Paris",          "Australia, Sydney",
                                "Nepal, Kathmandu",       "Chile, Santiago",
                                "Iran, Tehran",           "India, New Delhi",
                                "United Kingdom, London", "United States, New York"};
        const char* days[] = {"daily", "weekdays", "Mon Wed Fri", "Sat Sun", "once:2027-04-02"};
        for (int i = 0; i < 100; ++i) {
            const QString line = QStringLiteral("Alarm=%1,%2:%3,%4,Alarm %5")
                                     .arg(QLatin1String(places[i % 10]))
                                     .arg((i * 7) % 24, 2, 10, QLatin1Char('0'))
                                     .arg((i * 13) % 60, 2, 10, QLatin1Char('0'))
                                     .arg(QLatin1String(days[(i / 10) % 5]))
                                     .arg(i);
            std::optional<Alarm> a = ParseAlarmLine(line, program.lineTable);
            if (!a)
                std::abort();
            alarms.push_back(*a);
        }
    }
    const GmtTime now = MakeGmt(2027, 3, 27, 12);
};

HundredAlarms& Alarms() {
    static HundredAlarms shipped;
    return shipped;
}

void BM_NextFiringOf100Alarms(benchmark::State& state) {
    HundredAlarms& t = Alarms();
    AlarmSchedule schedule;
    for (auto _ : state) {
        schedule.Reset(t.program, t.alarms, t.now);
        benchmark::DoNotOptimize(schedule.Next(0));
    }
    state.counters["alarms"] = static_cast<double>(t.alarms.size());
}
BENCHMARK(BM_NextFiringOf100Alarms)->Unit(benchmark::kMicrosecond);

// The tick: a second on each time, up to the first firing; then a new start, untimed.
void BM_TickCheck(benchmark::State& state) {
    HundredAlarms& t = Alarms();
    AlarmSchedule schedule;
    schedule.Reset(t.program, t.alarms, t.now);
    GmtTime first = GmtTime::max();
    for (size_t i = 0; i < t.alarms.size(); ++i)
        first = std::min(first, schedule.Next(static_cast<int>(i)).value_or(GmtTime::max()));
    std::vector<AlarmSchedule::Due> due;
    due.reserve(t.alarms.size());
    GmtTime now = t.now;
    long long counted = 0;
    for (auto _ : state) {
        now += seconds{1};
        if (now >= first) {
            state.PauseTiming();
            now = t.now + seconds{1};
            schedule.Reset(t.program, t.alarms, t.now);
            state.ResumeTiming();
        }
        const long long before = allocations.load(std::memory_order_relaxed);
        schedule.Check(t.program, now, due);
        counted += allocations.load(std::memory_order_relaxed) - before;
        if (!due.empty())
            state.SkipWithError("an alarm was due");
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
    state.counters["seconds_to_first"] = static_cast<double>((first - t.now).count());
}
BENCHMARK(BM_TickCheck);

} // namespace

BENCHMARK_MAIN();
