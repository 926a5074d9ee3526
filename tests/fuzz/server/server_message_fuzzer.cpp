// The server's message handling over arbitrary input: connections open and
// close, time passes, and whatever bytes arrive are handed to the engine as
// messages from one of four connections. Two of them are logged in and
// seated, so the bytes also reach the bidding, play and chat handlers.
//
// Input: one byte choosing the moment of the game the input starts from (its
// value modulo kStartCount, see engine_starts.h), then at most
// kMaxOperations operations as PlayOperations reads them. After them the
// engine is woken kAfterWakes times, at each moment something is due (a
// bot's move, a turn's time-out, a dropped seat), so whatever state the
// input left is played on.
//
// What a run costs is mostly the moves of the bots and the time-outs it lets
// happen, some 30 us each under the sanitizers. 32 operations of time are up
// to 248 s of play, more than a hand takes with every human turn timing out
// (after 5 s); 128 operations and 16 wakes afterwards let inputs play hands
// over and over and held the target near 1,600 runs a second.
// server_handlers_fuzzer covers the handlers alone, at many times the speed.

#include "tests/fuzz/server/engine_starts.h"

#include <cstdint>

using namespace kesto;
using namespace kesto::server;
using namespace kesto::server::fuzzing;

namespace {

constexpr std::size_t kMaxOperations = 32;
constexpr int kAfterWakes = 4;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const Start& start = StartFor(data[0]);
    ManualClock clock(start.clock.NowMs());
    ServerEngine engine(*start.engine, clock);
    PlayOperations(engine, clock, data + 1, size - 1, kMaxOperations, true);
    for (int i = 0; i < kAfterWakes && !engine.Finished(); ++i) {
        const Millis wake = engine.NextWake();
        if (wake == kNever) {
            break;
        }
        clock.Advance(std::max<Millis>(0, wake - clock.NowMs()));
        engine.Advance();
        Drain(engine);
    }
    return 0;
}
