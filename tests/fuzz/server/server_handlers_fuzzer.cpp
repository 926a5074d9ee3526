// The server's handlers of what a connection sends, with time standing still:
// whatever bytes arrive are handed to the engine as messages from one of four
// connections, and connections open and close, at a moment of a game chosen
// by the input. Two connections are logged in and seated, so the bytes reach
// the login, reconnection, bidding, play, chat and props handlers in every
// phase of a hand.
//
// Input: one byte choosing the moment (its value modulo kStartCount, see
// engine_starts.h), then at most kMaxOperations operations as PlayOperations
// reads them; operations of time do nothing. No bot moves and no time-out
// runs, so a run costs about one copy of the engine and its messages:
// server_message_fuzzer plays the game on with time passing, at many times
// the cost of a run.

#include "tests/fuzz/server/engine_starts.h"

#include <cstdint>

using namespace kesto;
using namespace kesto::server;
using namespace kesto::server::fuzzing;

namespace {

constexpr std::size_t kMaxOperations = 32;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const Start& start = StartFor(data[0]);
    ManualClock clock(start.clock.NowMs());
    ServerEngine engine(*start.engine, clock);
    PlayOperations(engine, clock, data + 1, size - 1, kMaxOperations, false);
    return 0;
}
