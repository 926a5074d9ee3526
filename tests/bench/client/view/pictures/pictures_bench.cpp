// How long drawing the whole catalogue takes (it runs at every build that
// changes the generator), and how long decoding every picture takes the
// catalogue at start.
#include "client/view/pictures/picture_catalogue.h"
#include "client/view/art/art_catalogue.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QGuiApplication* EnsureApplication() {
    static int argc = 1;
    static char name[] = "pictures_bench";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }
    return nullptr;
}

void BM_GenerateCatalogue(benchmark::State& state) {
    EnsureApplication();
    for (auto _ : state) {
        QTemporaryDir folder;
        const int failures = kesto::art::WriteCatalogue(folder.path());
        benchmark::DoNotOptimize(failures);
    }
}
BENCHMARK(BM_GenerateCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DecodeEveryPicture(benchmark::State& state) {
    EnsureApplication();
    for (auto _ : state) {
        kesto::view::PictureCatalogue catalogue;
        for (int id : kesto::view::PictureCatalogue::Ids())
            benchmark::DoNotOptimize(catalogue.Pixmap(id));
        for (const QString& name : kesto::view::PictureCatalogue::Names())
            benchmark::DoNotOptimize(catalogue.NamedPixmap(name));
    }
}
BENCHMARK(BM_DecodeEveryPicture)->Unit(benchmark::kMillisecond);

} // namespace
