// Drawing and encoding pictures at density 2: what the client waits for when
// it asks for one picture at the density it is shown at, and what the whole
// catalogue costs at that density.
#include "client/view/art/art_catalogue.h"
#include "client/view/art/gif_writer.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr double kDensity = 2.0;
// The single pictures also run at 1x (the argument is the density in
// hundredths), so the cost of the density shows beside the design size.
constexpr int kOnce = 100, kTwice = 200;
constexpr int kCardFace = 3;   // 3 of diamonds, large set
constexpr int kPortrait = 240; // the first portrait

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "kesto_art_bench";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

void DrawAndEncode(benchmark::State& state, int id) {
    const double density = double(state.range(0)) / 100.0;
    EnsureApplication();
    for (auto _ : state) {
        kesto::art::ArtPicture picture;
        QByteArray bytes;
        QString error;
        if (!kesto::art::DrawNumberedAt(id, density, &picture) ||
            !kesto::art::EncodeGif(picture, &bytes, &error)) {
            state.SkipWithError("picture not drawn");
            break;
        }
        benchmark::DoNotOptimize(bytes.data());
        state.counters["gif_bytes"] = double(bytes.size());
    }
}

void BM_CardFace(benchmark::State& state) {
    DrawAndEncode(state, kCardFace);
}
BENCHMARK(BM_CardFace)->Arg(kOnce)->Arg(kTwice)->Unit(benchmark::kMillisecond);

void BM_Portrait(benchmark::State& state) {
    DrawAndEncode(state, kPortrait);
}
BENCHMARK(BM_Portrait)->Arg(kOnce)->Arg(kTwice)->Unit(benchmark::kMillisecond);

void BM_WholeCatalogueAt2x(benchmark::State& state) {
    EnsureApplication();
    for (auto _ : state) {
        QTemporaryDir folder;
        if (kesto::art::WriteCatalogue(folder.path(), kDensity) != 0) {
            state.SkipWithError("catalogue not written");
            break;
        }
    }
}
BENCHMARK(BM_WholeCatalogueAt2x)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
