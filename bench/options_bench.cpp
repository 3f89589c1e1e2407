// Options and languages: the language list (target under 50 ms), one Paste of a language's
// names (under 5 ms) and opening the Options dialog over the main window (under 100 ms).
#include "platform/installed_languages.h"
#include "support/test_program.h"
#include "ui/main/frm_time_zone.h"
#include "ui/options/frm_languages.h"
#include "ui/options/frm_options.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace zentavo {
namespace {

using test::TestProgram;

// Sets up a loaded main window for the Options benchmarks: it copies the main-window fixtures,
// writes settings with Copenhagen as the local place and FirstTime=0, sets the clock, then builds
// and loads the window.
struct MainWindow {
    MainWindow() {
        for (const char* name : {"TIMEZONE.INF", "CITY.INF", "FLAG.INF", "FLAG.ZIP"})
            t.CopyFixture(QStringLiteral("ui_main/") + QLatin1String(name));
        t.Write(QStringLiteral("TIMEZONE.INI"),
                {QStringLiteral("MyLocal=Copenhagen"), QStringLiteral("FirstTime=0")});
        // Local time is 14:30 and GMT is 12:30, so the stopped clock puts the local place two
        // hours ahead of GMT.
        t.clock.Set(MakeLocal(2025, 7, 1, 14, 30, 0), MakeGmt(2025, 7, 1, 12, 30, 0));
        window = std::make_unique<FrmTimeZone>(t.program);
        // The result of Load is kept instead of checked here, so each benchmark can report the
        // failure through SkipWithError.
        loaded = window->Load();
    }
    TestProgram t;
    std::unique_ptr<FrmTimeZone> window;
    bool loaded = false;
};

// DoNotOptimize keeps the language list from being thrown away, so each iteration really builds
// it.
void BM_InstalledLanguages(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(InstalledLanguages());
}
BENCHMARK(BM_InstalledLanguages)->Unit(benchmark::kMillisecond);

// Opening the dialog, shown and laid out, then closing it.
void BM_OptionsShown(benchmark::State& state) {
    MainWindow main;
    if (!main.loaded) {
        state.SkipWithError("the tables did not load");
        return;
    }
    for (auto _ : state) {
        // Triggering the menu action creates the dialog as a child of the main window, and
        // findChild finds it there. processEvents lets the show and layout events run inside the
        // timed part.
        main.window->mnuOptions->trigger();
        auto* options = main.window->findChild<FrmOptions*>();
        QCoreApplication::processEvents();
        // Closing and deleting are left out of the timing. Turning WA_DeleteOnClose off stops
        // reject from scheduling a deletion of its own, so the explicit delete is the only one. It
        // also means the next iteration's findChild cannot find this dialog.
        state.PauseTiming();
        options->setAttribute(Qt::WA_DeleteOnClose, false);
        options->reject();
        delete options;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OptionsShown)->Unit(benchmark::kMillisecond);

void BM_Paste(benchmark::State& state) {
    MainWindow main;
    if (!main.loaded) {
        state.SkipWithError("the tables did not load");
        return;
    }
    // Set-up outside the timed loop: open Options once, click cmdGetWeekLiterals to reach the
    // languages dialog, and select the row whose UserRole value is 1030. If no row has that value,
    // the current row is left as it was.
    main.window->mnuOptions->trigger();
    auto* options = main.window->findChild<FrmOptions*>();
    options->cmdGetWeekLiterals->click();
    FrmLanguages* languages = options->languages();
    QListWidget* list = languages->lstLanguages;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == 1030)
            list->setCurrentRow(i);
    // Only Paste is timed, and it runs on the same selection every iteration.
    for (auto _ : state)
        languages->Paste();
}
BENCHMARK(BM_Paste)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zentavo
