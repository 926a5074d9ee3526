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

#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/session_messages.h"
#include "server/game/server_engine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace kesto;
using namespace kesto::server;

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
    while (at < size) {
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
        engine.TakeOutgoing();
        engine.TakeClosing();
    }
    // Whatever happened, the tables still finish their hands.
    for (int i = 0; i < 2000 && !engine.Finished(); ++i) {
        clock.Advance(1000);
        engine.Advance();
        engine.TakeOutgoing();
        engine.TakeClosing();
    }
    return 0;
}
