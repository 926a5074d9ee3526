// The server's message handling over arbitrary input: connections open and
// close, time passes, and whatever bytes arrive are handed to the engine as
// messages from one of four connections. Two of them are logged in and
// seated, so the bytes also reach the bidding, play and chat handlers.
//
// Input: a sequence of operations, each one byte `op`, then for a message
// up to 272 bytes (a short tail is padded with zeros):
//   op >> 5 == 0   time passes: (op & 31) * 250 ms
//   op >> 5 == 1   connection 1 + (op & 3) closes
//   op >> 5 == 2   connection 1 + (op & 3) opens
//   otherwise      a message from connection 1 + (op & 3)
// At most kMaxOperations operations are read; the bytes after them are not.
// After them the engine is woken kAfterWakes times, at each moment something
// is due (a bot's move, a turn's time-out, a dropped seat), so whatever state
// the input left is played on. A whole hand is still reached by inputs that
// let time pass; playing two whole hands after every input made each run
// cost milliseconds.

#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/session_messages.h"
#include "server/game/server_engine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace kesto;
using namespace kesto::server;

namespace {

constexpr std::size_t kMaxOperations = 128;
constexpr int kAfterWakes = 16;

void Drain(ServerEngine& engine) {
    engine.TakeOutgoing();
    engine.TakeClosing();
}

} // namespace

// Every run builds and ends a whole engine, a few thousand allocations. With
// the sanitizer's default quarantine of 256 MiB none of that memory is
// reused, and every run paid for fresh pages; 16 MiB still holds far more
// than one run frees, so a use after free inside a run is still caught.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ManualClock clock;
    ServerOptions o;
    o.seed = 1;
    o.seedGiven = true;
    o.turnSeconds = 2;
    o.bidSeconds = 1;
    o.botDelayMs = 10;
    o.hands = 2;
    o.quiet = true;
    ServerEngine engine(o, clock, nullptr);
    for (ConnId c : {1u, 2u}) {
        engine.OnConnected(c);
        engine.OnMessage(c, *protocol::BuildLoginMessage(c == 1 ? "alice" : "bob", "k").message);
        engine.OnMessage(c, protocol::BuildReadyMessage(static_cast<std::uint8_t>(1u << (c - 1))));
    }

    std::size_t at = 0;
    for (std::size_t operations = 0; at < size && operations < kMaxOperations; ++operations) {
        const std::uint8_t op = data[at++];
        const ConnId conn = 1 + (op & 3);
        switch (op >> 5) {
        case 0:
            clock.Advance(static_cast<Millis>(op & 31) * 250);
            engine.Advance();
            break;
        case 1:
            engine.OnDisconnected(conn);
            break;
        case 2:
            engine.OnConnected(conn);
            break;
        default: {
            protocol::MessageBuffer m;
            const std::size_t n = std::min(size - at, protocol::kMessageSize);
            std::memcpy(m.MutableBytes().data(), data + at, n);
            at += n;
            engine.OnMessage(conn, m);
            break;
        }
        }
        Drain(engine);
    }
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
