// The update check's judgement and trial load of downloaded tables (the shipped tables, in
// a scratch program), against reading the same two files; and one clock synchronisation against a
// Time Protocol server on 127.0.0.1, against a bare TCP exchange with the same server.
// Targets: under 50 ms each.
#include "core/table_install.h"
#include "core/text_file.h"
#include "net/table_integrity.h"
#include "net/time_sync.h"
#include "platform/clock_setter.h"
#include "support/test_program.h"
#include "support/time_server.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <benchmark/benchmark.h>

namespace zentavo {
namespace {

// Copies the shipped TIMEZONE.INF and CITY.INF to the paths PathOf gives in the scratch program.
// The member t is built before the constructor body runs, so it already exists when the copy
// happens.
struct ShippedTables {
    ShippedTables() {
        for (const char* name : {"TIMEZONE.INF", "CITY.INF"})
            QFile::copy(QStringLiteral(ZENTAVO_DATA "/") + QLatin1String(name),
                        t.program.PathOf(QLatin1String(name)));
    }
    test::TestProgram t;
};

// The baseline for the check: the same two files read as lines, with no judgement and no load.
void BM_ReadTableFiles(benchmark::State& state) {
    ShippedTables s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadLines(s.t.program.PathOf(QStringLiteral("TIMEZONE.INF"))));
        benchmark::DoNotOptimize(ReadLines(s.t.program.PathOf(QStringLiteral("CITY.INF"))));
    }
}
BENCHMARK(BM_ReadTableFiles)->Unit(benchmark::kMillisecond);

// Builds the expected size and SHA-256 hex of each copied file under its lower-case name, so the
// check is given figures that match the files it checks.
void BM_CheckDownloadedTables(benchmark::State& state) {
    ShippedTables s;
    ServerInfo info;
    for (const char* name : {"TIMEZONE.INF", "CITY.INF"}) {
        QFile f(s.t.program.PathOf(QLatin1String(name)));
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        info.files[QString::fromLatin1(name).toLower()] = {
            bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()};
    }
    // The trial load runs only when the check returns an empty reason. Any non-empty reason marks
    // the benchmark as failed.
    for (auto _ : state) {
        QString reason = CheckDownloadedTables(s.t.program, info, s.t.program.folder);
        if (reason.isEmpty())
            reason = TrialLoadTables(s.t.program, s.t.program.folder);
        if (!reason.isEmpty())
            state.SkipWithError(qPrintable(reason));
    }
}
BENCHMARK(BM_CheckDownloadedTables)->Unit(benchmark::kMillisecond);

// Calls done with Set at once and does nothing else, so the synchronisation runs without changing
// the machine's clock.
class AcceptingSetter : public ClockSetter {
public:
    void SetClock(GmtTime, QObject*, std::function<void(ClockSetResult)> done) override {
        done(ClockSetResult::Set);
    }
};

// Only ReadServerTime against the same local server, the baseline for the full synchronisation
// below.
void BM_BareTimeExchange(benchmark::State& state) {
    test::LocalTimeServer server(QByteArray::fromHex("D36CDF80"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadServerTime(server.Address(), 5000));
}
BENCHMARK(BM_BareTimeExchange)->Unit(benchmark::kMillisecond);

void BM_SynchroniseWithLocalServer(benchmark::State& state) {
    test::LocalTimeServer server(QByteArray::fromHex("D36CDF80"));
    test::TestProgram t;
    AcceptingSetter setter;
    TimeSync sync(t.program, setter);
    // Discards messages so that no output enters the timing.
    sync.showMessage = [](const QString&) {};
    QEventLoop loop;
    // Each loop.exec() blocks until Finished quits it, so each iteration times one whole
    // synchronisation from Start to Finished.
    QObject::connect(&sync, &TimeSync::Finished, &loop, &QEventLoop::quit);
    for (auto _ : state) {
        sync.Start(server.Address());
        loop.exec();
    }
    // Only the log's last line after the final iteration is checked for the success text.
    if (sync.Log().isEmpty() ||
        sync.Log().last() != QLatin1String("Clock synchronized succesfully"))
        state.SkipWithError("the synchronisation did not succeed");
}
BENCHMARK(BM_SynchroniseWithLocalServer)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentavo

int main(int argc, char** argv) {
    // QCoreApplication is created before the benchmarks run, because the event loop and network
    // objects in this file need an application instance.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
