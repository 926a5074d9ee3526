// Writing one hand into the hand history: about a hundred keys into a file
// that has grown to 1 MB, with one read and one all-or-nothing write.
//
//   settings_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//
// The file lives in $TMPDIR (or /tmp): the figure includes the flush to the
// disk that the write waits for.

#include "client/settings/class_ini_file.h"
#include "client/settings/ini_codec.h"
#include "client/settings/ini_text.h"
#include "client/settings/settings_file_io.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace kesto::settings;

constexpr int kLinesPerList = 10; // 4 + 4 + 8 + 8 x 10 + 4 = 100 keys a hand
constexpr std::size_t kHistoryBytes = 1 << 20;

// The machine is shared: the fastest repetition shows the cost of the work
// itself, the median what it costs amid everything else.
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

// The keys of one hand in the order the history writes them; `look` varies
// the values from hand to hand.
template <typename Sink> void ForEachHandKey(int hand, int look, Sink&& sink) {
    const std::string section = "juNum:" + std::to_string(hand);
    const std::string tag = std::to_string(look);
    for (int i = 0; i < 4; ++i) {
        sink(section, "name( " + std::to_string(i) + " )", "玩家" + tag + "号");
        sink(section, "PicIndex( " + std::to_string(i) + " )", std::to_string(i + 10));
    }
    for (int list = 0; list < 8; ++list) {
        sink(section, "count( " + std::to_string(list) + " )", std::to_string(kLinesPerList));
        for (int line = 0; line < kLinesPerList; ++line) {
            sink(section, "count( " + std::to_string(list) + " )( " + std::to_string(line) + " )",
                 "庄家 炸弹 x2 封顶 +" + tag + std::to_string(line * 60));
        }
    }
    for (int k = 0; k < 4; ++k) {
        sink(section, "count( " + std::to_string(k) + " ) ForeColor", "16711680");
    }
}

struct History {
    std::filesystem::path folder;
    std::filesystem::path file;
    std::string bytes;
    int hands = 0;
};

// A history of whole hands just over 1 MB, CRLF like a file from the older
// platform.
const History& MakeHistory() {
    static History history = [] {
        History h;
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            (std::filesystem::path(tmp ? tmp : "/tmp") / "kesto-settings-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        h.folder = pattern;
        h.file = h.folder / "info.vr";
        IniText text{std::string("; hand history\r\n")};
        while (text.Serialize().size() < kHistoryBytes) {
            ++h.hands;
            ForEachHandKey(h.hands, h.hands % 7,
                           [&](const std::string& s, const std::string& k, const std::string& v) {
                               WriteValue(text, s, k, v);
                           });
        }
        h.bytes = text.Serialize();
        return h;
    }();
    return history;
}

// Puts the 1 MB file back, flushed to the disk as the previous hand's write
// left it, so the timed write does not pay for the setup's.
void PutHistory(const History& history) {
    if (!ReplaceFileAtomically(history.file, history.bytes)) {
        std::abort();
    }
}

void RecordHand(const std::filesystem::path& file, int hand, int look) {
    IniBatch batch = classIniFile(file).Batch();
    ForEachHandKey(hand, look,
                   [&](const std::string& s, const std::string& k, const std::string& v) {
                       batch.Set(s, k, v);
                   });
    if (batch.Commit() != IniWriteStatus::Written) {
        std::abort();
    }
}

// The next hand of the visit: a new section at the end of the file.
void BM_HistoryAppendHand(benchmark::State& state) {
    const History& history = MakeHistory();
    for (auto _ : state) {
        state.PauseTiming();
        PutHistory(history);
        state.ResumeTiming();
        RecordHand(history.file, history.hands + 1, 1);
    }
    state.counters["file_bytes"] = static_cast<double>(history.bytes.size());
    state.counters["keys"] = 100;
}
BENCHMARK(BM_HistoryAppendHand)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", Fastest);

// Hand 1 of a new visit: every value of a section near the start replaced.
void BM_HistoryOverwriteHand(benchmark::State& state) {
    const History& history = MakeHistory();
    for (auto _ : state) {
        state.PauseTiming();
        PutHistory(history);
        state.ResumeTiming();
        RecordHand(history.file, 1, 9); // hand 1 was written with look 1
    }
}
BENCHMARK(BM_HistoryOverwriteHand)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", Fastest);

// The same hand without the disk: parse, edit and serialize only.
void BM_HistoryInMemory(benchmark::State& state) {
    const History& history = MakeHistory();
    for (auto _ : state) {
        IniText text{std::string(history.bytes)};
        ForEachHandKey(history.hands + 1, 1,
                       [&](const std::string& s, const std::string& k, const std::string& v) {
                           WriteValue(text, s, k, v);
                       });
        benchmark::DoNotOptimize(text.Serialize());
    }
}
BENCHMARK(BM_HistoryInMemory)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

} // namespace
