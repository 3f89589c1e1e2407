// The main() of the benchmarks that need an application object: on the offscreen platform
// (unless another is asked for) around Google Benchmark's run. Window benchmarks get a
// QApplication; with ZENTAVO_BENCH_GUI_ONLY (pictures without widgets) a QGuiApplication.
#ifdef ZENTAVO_BENCH_GUI_ONLY
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#else
#include <QApplication>
using BenchApplication = QApplication;
#endif
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
