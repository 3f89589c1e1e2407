// The calendar's redraw after a navigation click, and Open List of a full favorite list.
//
// The redraw is measured as the logic alone (the two panels) and as the window does it:
// the panels, the labels updated in place and a synchronous repaint. Open List reads 300
// favorites whose places are looked up in the shipped tables (14,000 lines), alone and with
// the list window refilled.
#include "calendar/calendar_panels.h"
#include "core/tables.h"
#include "favorites/favorite_list.h"
#include "support/test_program.h"
#include "ui/calendar/frm_calendar.h"
#include "ui/favorites/frm_favorites.h"

#include <QApplication>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace zentavo {
namespace {

using namespace std::chrono;
using test::TestProgram;

void BM_CalendarPanels(benchmark::State& state) {
    const Settings settings;
    year_month shown = year{2005} / January;
    for (auto _ : state) {
        shown += months{1};
        benchmark::DoNotOptimize(
            CalendarPanels(shown, settings, WeekStart::Monday, year{2005} / 1 / 31));
    }
}
BENCHMARK(BM_CalendarPanels);

void BM_CalendarRedraw(benchmark::State& state) {
    TestProgram t;
    t.clock.Set(MakeLocal(2005, 1, 31, 10), MakeGmt(2005, 1, 31, 9));
    FrmCalendar window(t.program);
    window.Draw();
    window.show();
    QApplication::processEvents();
    bool forward = true;
    for (auto _ : state) {
        // Back and forth, so both panels change their month, rows and faces every time.
        window.Navigate(forward ? CalendarStep::MonthNext : CalendarStep::MonthPrev);
        window.repaint();
        forward = !forward;
    }
}
BENCHMARK(BM_CalendarRedraw)->Unit(benchmark::kMicrosecond);

// The shipped tables and a list file of 300 favorites spread over them.
struct FullList {
    FullList() {
        for (const char* file : {"TIMEZONE.INF", "CITY.INF"})
            QFile::copy(QStringLiteral(ZENTAVO_DATA "/") + QLatin1String(file),
                        t.program.PathOf(QLatin1String(file)));
        loaded = LoadTables(t.program);
        const int count = t.program.lineTable.CityCount();
        for (int i = 0; loaded && i < Settings::kMaxFavorites; ++i)
            list.push_back(FavoriteItem{QStringLiteral("Favorite person number %1").arg(i + 1),
                                        1 + (i * 46) % count});
        path = t.program.PathOf(QStringLiteral("full.lst"));
        loaded = loaded && WriteFavoriteFile(path, list, t.program.lineTable);
    }
    TestProgram t;
    FavoriteList list;
    QString path;
    bool loaded = false;
};

void BM_OpenList300(benchmark::State& state) {
    FullList f;
    if (!f.loaded) {
        state.SkipWithError("the shipped tables did not load");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFavoriteFile(f.path, f.t.program.lineTable));
}
BENCHMARK(BM_OpenList300)->Unit(benchmark::kMicrosecond);

void BM_OpenList300Window(benchmark::State& state) {
    FullList f;
    if (!f.loaded) {
        state.SkipWithError("the shipped tables did not load");
        return;
    }
    FrmFavorites window(f.t.program);
    for (auto _ : state)
        window.OpenListFile(f.path);
    if (f.t.program.settings.favoriteList.size() != f.list.size())
        state.SkipWithError("the list was not opened");
}
BENCHMARK(BM_OpenList300Window)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zentavo
