// The world map on the shipped layers: reading both layers (the first opening), drawing the
// whole world at 1920x1080, a pan frame from the last image against drawing the view afresh,
// a zoom step as the window takes it, the nearest city by the index against a look at every
// city, the whole mouse-move work (labels, sun, distance) on the shipped tables, and the
// night shade over a frame.
#include "core/program.h"
#include "core/tables.h"
#include "map/city_index.h"
#include "map/map_pointer.h"
#include "map/map_render.h"
#include "map/night_shade.h"
#include "map/world_map.h"

#include "support/quiet_services.h"
#include "ui/map/map_canvas.h"
#include <QCoreApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

using namespace zentavo;
using namespace zentavo::test;

namespace {

const QString kMap = QStringLiteral(ZENTAVO_DATA "/WorldMap");

const WorldMapData& Map() {
    static const WorldMapData map = [] {
        WorldMapData m;
        QString message;
        if (!LoadWorldMapFrom(kMap + QStringLiteral("/Country.shp"),
                              kMap + QStringLiteral("/Cities.shp"), m, message))
            std::abort();
        return m;
    }();
    return map;
}

// Points over land and sea alike, the same in every run.
std::vector<QPointF> Points() {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> lon(-180, 180), lat(-60, 75);
    std::vector<QPointF> points(1024);
    for (QPointF& p : points)
        p = QPointF(lon(random), lat(random));
    return points;
}

void BM_FirstOpening_LoadBothLayers(benchmark::State& state) {
    for (auto _ : state) {
        WorldMapData m;
        QString message;
        benchmark::DoNotOptimize(LoadWorldMapFrom(kMap + QStringLiteral("/Country.shp"),
                                                  kMap + QStringLiteral("/Cities.shp"), m,
                                                  message));
    }
}
BENCHMARK(BM_FirstOpening_LoadBothLayers)->Unit(benchmark::kMillisecond);

// The plain redraw: the whole world drawn afresh.
void BM_FullExtentDraw_1920x1080(benchmark::State& state) {
    const MapView view(Map().fullExtent, QSize(1920, 1080));
    QImage image(view.Pixels(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        DrawMap(painter, Map(), view, ContentFor(view, true, true));
    }
}
BENCHMARK(BM_FullExtentDraw_1920x1080)->Unit(benchmark::kMillisecond);

// A zoomed view over Europe with cities and names, drawn afresh.
void BM_ZoomedDraw_WithNames_1920x1080(benchmark::State& state) {
    MapView view(Map().fullExtent, QSize(1920, 1080));
    view.SetExtent(QRectF(-5, 40, 30, 20));
    QImage image(view.Pixels(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        DrawMap(painter, Map(), view, ContentFor(view, true, true));
    }
}
BENCHMARK(BM_ZoomedDraw_WithNames_1920x1080)->Unit(benchmark::kMillisecond);

// A frame of a pan or a zoom: the last image moved or scaled.
void BM_PanFrameFromCache_1920x1080(benchmark::State& state) {
    const MapView view(Map().fullExtent, QSize(1920, 1080));
    MapImageCache cache;
    cache.Image(Map(), view, {});
    MapView moved = view;
    moved.PanByPixels(QPointF(37, -12));
    QImage frame(view.Pixels(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&frame);
        cache.DrawFrame(painter, moved);
    }
}
BENCHMARK(BM_PanFrameFromCache_1920x1080)->Unit(benchmark::kMillisecond);

void BM_ZoomFrameFromCache_1920x1080(benchmark::State& state) {
    const MapView view(Map().fullExtent, QSize(1920, 1080));
    MapImageCache cache;
    cache.Image(Map(), view, {});
    MapView zoomed = view;
    zoomed.SetExtent(MapView::Scaled(view.VisibleExtent(), 0.66));
    QImage frame(view.Pixels(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&frame);
        cache.DrawFrame(painter, zoomed);
    }
}
BENCHMARK(BM_ZoomFrameFromCache_1920x1080)->Unit(benchmark::kMillisecond);

// A zoom step as the window takes it, end to end: the view changed, the scaled frame painted
// on the shown map widget (names and night shade on, 1920x1080). Steps go in and out over
// Europe in turn; the sharp drawing that follows on the next idle is BM_ZoomedDraw's figure.
// The aim is under 16 ms, a frame at 60 Hz.
void BM_ZoomStep_AsTheWindowDoes_1920x1080(benchmark::State& state) {
    MapCanvas canvas;
    canvas.SetMap(&Map());
    canvas.SetContentChoice([](const MapView& view) { return ContentFor(view, true, true); });
    canvas.resize(1920, 1080);
    canvas.show();
    canvas.View().SetPixels(canvas.size());
    canvas.View().SetExtent(QRectF(-5, 40, 30, 20));
    canvas.SetNight(SunOverheadAt(MakeGmt(2026, 12, 21, 15, 30)));
    QCoreApplication::processEvents(); // shown and exposed
    canvas.CurrentImage();             // the sharp image the first step scales
    if (!canvas.isVisible()) {
        state.SkipWithError("the map widget is not shown");
        return;
    }
    bool in = true;
    for (auto _ : state) {
        MapView& view = canvas.View();
        view.SetExtent(MapView::Scaled(view.VisibleExtent(), in ? 0.66 : 1 / 0.66));
        canvas.StepView();
        in = !in;
    }
}
BENCHMARK(BM_ZoomStep_AsTheWindowDoes_1920x1080)->Unit(benchmark::kMillisecond);

// The sharp redraw at every zoom level, as the window does it: the map shown at 1920x1080
// with cities, names and the night shade, centred on Paris, zoomed in by the Zoom In button's
// steps from the whole world (0) to the narrowest view (21), the kept image dropped and the
// widget painted afresh. The aim is a frame at 60 Hz, 16.7 ms, at every level.
void BM_SharpRedraw_AsTheWindowDoes_1920x1080(benchmark::State& state) {
    MapCanvas canvas;
    canvas.SetMap(&Map());
    canvas.SetContentChoice([](const MapView& view) { return ContentFor(view, true, true); });
    canvas.resize(1920, 1080);
    canvas.show();
    MapView& view = canvas.View();
    view.SetPixels(canvas.size());
    view.CenterAt(QPointF(2.3488, 48.85341));
    for (int step = 0; step < state.range(0); ++step)
        view.SetExtent(MapView::Scaled(view.VisibleExtent(), 0.66));
    canvas.SetNight(SunOverheadAt(MakeGmt(2026, 12, 21, 15, 30)));
    QCoreApplication::processEvents(); // shown and exposed
    if (!canvas.isVisible()) {
        state.SkipWithError("the map widget is not shown");
        return;
    }
    canvas.repaint(); // fonts and glyphs loaded once, as the window has them after its first
    for (auto _ : state) {
        canvas.Refresh();
        canvas.repaint();
    }
    state.counters["width_deg"] = view.VisibleExtent().width();
}
BENCHMARK(BM_SharpRedraw_AsTheWindowDoes_1920x1080)
    ->DenseRange(0, 21)
    ->ArgName("zoom")
    ->Unit(benchmark::kMillisecond);

// Radius: a hundredth of the full width, as at the full extent.
void BM_NearestCity_Index(benchmark::State& state) {
    const auto points = Points();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(CityNear(Map(), points[i++ & 1023], 360));
}
BENCHMARK(BM_NearestCity_Index);

void BM_NearestCity_Baseline_Scan(benchmark::State& state) {
    const auto points = Points();
    size_t i = 0;
    for (auto _ : state) {
        const QPointF p = points[i++ & 1023];
        benchmark::DoNotOptimize(NearestCityByScan(Map().cities.cities, p.x(), p.y(), 3.6));
    }
}
BENCHMARK(BM_NearestCity_Baseline_Scan);

// Everything a mouse move computes, on the shipped tables, near cities (the costly case:
// the line lookup and the sun).
void BM_MouseMove(benchmark::State& state) {
    QuietMessages messages;
    StoppedClock clock;
    SilentZone zone;
    Program program(QStringLiteral(ZENTAVO_DATA), messages, clock, zone);
    program.tablesReadOnly = true;
    if (!LoadTables(program))
        std::abort();
    std::vector<QPointF> near;
    for (size_t c = 0; c < Map().cities.cities.size(); c += 97)
        near.push_back(Map().cities.cities[c].pos + QPointF(0.01, -0.01));
    const QString place = QStringLiteral("France, Paris ");
    const QPointF paris(2.3488, 48.85341);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            DescribePoint(program, Map(), near[i++ % near.size()], 36, place, paris));
}
BENCHMARK(BM_MouseMove)->Unit(benchmark::kMicrosecond);

// Night on the map: what the shade adds to a frame of the whole world and of a zoomed view
// at 1920x1080 (the Sun's place included, as each minute's redraw works it out). The aim is
// under 10 ms.
void BM_NightShade_1920x1080(benchmark::State& state) {
    MapView view(Map().fullExtent, QSize(1920, 1080));
    if (state.range(0) != 0)
        view.SetExtent(QRectF(-5, 40, 30, 20));
    QImage image(view.Pixels(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const GmtTime instant = MakeGmt(2026, 12, 21, 15, 30);
    for (auto _ : state) {
        QPainter painter(&image);
        DrawNightShade(painter, view, SunOverheadAt(instant));
    }
}
BENCHMARK(BM_NightShade_1920x1080)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("zoomed")
    ->Unit(benchmark::kMillisecond);

} // namespace
