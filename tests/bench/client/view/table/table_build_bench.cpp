// Building the table window with all its pictures, at both scales: once with
// a fresh catalogue (every picture decoded) and once with a warm one; and
// laying it out again after a resize.

#include "client/view/layout/display_scale.h"
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/table/table_view.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

using kesto::view::PictureCatalogue;
using kesto::view::TableView;

QApplication& App() {
    static int argc = 1;
    static char name[] = "view_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return app;
}

double ResidentKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
        }
    }
    return 0;
}

void ShowAndPaint(TableView& view) {
    view.window.show();
    benchmark::DoNotOptimize(view.window.grab());
    App().processEvents();
}

void BM_BuildTableColdCatalogue(benchmark::State& state) {
    App();
    const double scale = state.range(0) == 0 ? kesto::view::kFullScale : kesto::view::kSmallScale;
    int decoded = 0;
    for (auto _ : state) {
        PictureCatalogue catalogue;
        TableView view(catalogue, scale);
        ShowAndPaint(view);
        decoded = catalogue.DecodeCount();
    }
    state.counters["pictures_decoded"] = decoded;
    state.counters["rss_kib"] = ResidentKib();
}

void BM_BuildTableWarmCatalogue(benchmark::State& state) {
    App();
    const double scale = state.range(0) == 0 ? kesto::view::kFullScale : kesto::view::kSmallScale;
    PictureCatalogue catalogue;
    {
        TableView warm(catalogue, scale);
        ShowAndPaint(warm);
    }
    for (auto _ : state) {
        TableView view(catalogue, scale);
        ShowAndPaint(view);
    }
    state.counters["rss_kib"] = ResidentKib();
}

// The table laid out again as the window is resized between its size at
// scale 1 and at 1.375 (a 1920 x 1080 screen): argument 0 times the re-lay
// alone, 1 the re-lay and the paint of the whole window that follows it (one
// frame on the screen). Run with QT_SCALE_FACTOR=2 for a dense screen.
void BM_RelayAfterResize(benchmark::State& state) {
    App();
    PictureCatalogue catalogue;
    TableView view(catalogue, kesto::view::kFullScale);
    ShowAndPaint(view);
    const double scales[2] = {1.375, kesto::view::kFullScale};
    // Both sizes once, so every picture is drawn at both densities before
    // the timing starts.
    for (const double scale : scales) {
        view.window.Relay(scale);
        benchmark::DoNotOptimize(view.window.grab());
    }
    int k = 0;
    for (auto _ : state) {
        view.window.Relay(scales[k++ % 2]);
        if (state.range(0) == 1) {
            benchmark::DoNotOptimize(view.window.grab());
        }
    }
    state.counters["rss_kib"] = ResidentKib();
}

// Argument 0: full scale, 1: small scale.
BENCHMARK(BM_BuildTableColdCatalogue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildTableWarmCatalogue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelayAfterResize)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
