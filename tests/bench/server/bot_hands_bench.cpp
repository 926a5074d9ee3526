// Hands per second at bot tables with no delays: the deal, the bidding, every
// bot decision, every play check and the settlement, on one core.

#include "server/game/server_engine.h"

#include <benchmark/benchmark.h>

namespace kesto::server {
namespace {

void BM_BotTableHands(benchmark::State& state) {
    const int hands = static_cast<int>(state.range(0));
    std::uint64_t played = 0;
    for (auto _ : state) {
        ServerOptions o;
        o.seed = 42;
        o.seedGiven = true;
        o.turnSeconds = 0;
        o.botDelayMs = 0;
        o.hands = hands;
        o.quiet = true;
        ManualClock clock;
        ServerEngine engine(o, clock, nullptr);
        engine.OpenBotTables(1);
        while (!engine.Finished()) {
            engine.Advance();
        }
        played += engine.Stats().hands;
        benchmark::DoNotOptimize(engine.Stats().illegalPlays);
    }
    state.counters["hands_per_second"] =
        benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotTableHands)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kesto::server
