// Our GIF decoder against giflib, each decoding and composing every frame the
// same way, in nanoseconds of processor time per composed pixel (frames x
// screen pixels). Each
// benchmark times both decoders on the same files within one run and reports
// ours, giflib's and the ratio ours/giflib (the goal: at most 0.5).
#include "client/view/gif/gif_decoder.h"
#include "client/view/pictures/picture_catalogue.h"
#include "tests/bench/client/view/gif/gif_samples.h"
#include "tests/unit/client/view/gif/giflib_composer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

using File = std::vector<std::uint8_t>;

// The thread's own processor time: other programs sharing the machine do not
// count against either decoder.
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadClock>;
    static time_point now() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return time_point(duration(std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec));
    }
};
using Clock = ThreadClock;

std::vector<File> CatalogueFiles() {
    kesto::view::PictureCatalogue catalogue;
    std::vector<File> files;
    auto add = [&files](const QByteArray& bytes) {
        files.emplace_back(bytes.begin(), bytes.end());
    };
    for (int id : kesto::view::PictureCatalogue::Ids()) {
        add(catalogue.GifBytes(id));
    }
    for (const QString& name : kesto::view::PictureCatalogue::Names()) {
        add(catalogue.NamedGifBytes(name));
    }
    return files;
}

double ComposedPixels(const std::vector<File>& files) {
    double pixels = 0;
    for (const File& file : files) {
        const kesto::gif::DecodeResult result = kesto::gif::DecodeGif(file);
        if (!result.ok()) {
            std::abort(); // the benchmark's own files must decode
        }
        pixels += double(result.animation.width) * result.animation.height *
                  double(result.animation.frames.size());
    }
    return pixels;
}

// Freed memory stays with the process, so neither decoder pays the kernel
// for fresh pages on every run (on a virtual machine a page fault costs more
// than decoding the pixels on it). KESTO_GIF_BENCH_FRESH_PAGES=1 keeps the
// allocator's defaults, to see that cost as well.
const bool kKeepFreedMemory = [] {
    const char* fresh = std::getenv("KESTO_GIF_BENCH_FRESH_PAGES");
    if (fresh != nullptr && std::string(fresh) == "1") {
        return false;
    }
    constexpr int kLarge = 1 << 30;
    mallopt(M_MMAP_THRESHOLD, kLarge);
    mallopt(M_TRIM_THRESHOLD, kLarge);
    return true;
}();

void CompareDecoders(benchmark::State& state, const std::vector<File>& files) {
    const double pixels = ComposedPixels(files);
    Clock::duration ours{};
    Clock::duration giflib{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const File& file : files) {
            benchmark::DoNotOptimize(kesto::gif::DecodeGif(file));
        }
        const auto middle = Clock::now();
        for (const File& file : files) {
            benchmark::DoNotOptimize(kesto::gif::testing::ComposeWithGiflib(file));
        }
        ours += middle - start;
        giflib += Clock::now() - middle;
    }
    const double runs = double(state.iterations()) * pixels;
    const double oursNs = std::chrono::duration<double, std::nano>(ours).count() / runs;
    const double giflibNs = std::chrono::duration<double, std::nano>(giflib).count() / runs;
    state.counters["ours_ns_per_px"] = oursNs;
    state.counters["giflib_ns_per_px"] = giflibNs;
    state.counters["ours_over_giflib"] = oursNs / giflibNs;
    state.SetLabel(kKeepFreedMemory ? "pages reused" : "fresh pages");
}

void BM_Catalogue(benchmark::State& state) {
    static const std::vector<File> files = CatalogueFiles();
    CompareDecoders(state, files);
}
BENCHMARK(BM_Catalogue)->Unit(benchmark::kMillisecond);

void BM_LargePicture(benchmark::State& state) {
    static const std::vector<File> files{kesto::gif::bench::LargePicture()};
    CompareDecoders(state, files);
}
BENCHMARK(BM_LargePicture)->Unit(benchmark::kMillisecond);

void BM_LongAnimation(benchmark::State& state) {
    static const std::vector<File> files{kesto::gif::bench::LongAnimation()};
    CompareDecoders(state, files);
}
BENCHMARK(BM_LongAnimation)->Unit(benchmark::kMillisecond);

// Ours alone, for profiling.
void BM_OursLargePicture(benchmark::State& state) {
    static const File file = kesto::gif::bench::LargePicture();
    for (auto _ : state) {
        benchmark::DoNotOptimize(kesto::gif::DecodeGif(file));
    }
}
BENCHMARK(BM_OursLargePicture)->Unit(benchmark::kMillisecond);

} // namespace
