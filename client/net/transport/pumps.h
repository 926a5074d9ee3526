#pragma once
// The bytes side of the connection: the two rings, the soft-timer slots, and
// the steps the tick and the socket take on them. No game knowledge: what a
// message means, which ones wait and which ones never leave is decided by the
// layer above through the small policies passed in.

#include "client/net/proxy/proxy_handshake.h"
#include "client/net/tick/soft_timers.h"
#include "client/net/transport/game_socket.h"
#include "core/protocol/receive_queue.h"
#include "core/protocol/send_queue.h"

#include <QByteArray>
#include <functional>
#include <optional>

namespace kesto::net {

struct Transport {
    protocol::SendQueue sendQueue;
    protocol::ReceiveQueue receiveQueue;
    SoftTimers timers;
    // The SOCKS5 handshake that owns the arriving bytes while the stream is
    // not yet the game's.
    proxy::ProxyHandshake proxy;

    // A new connection's stream: both rings empty.
    void ResetQueues() {
        sendQueue.Reset();
        receiveQueue.Reset();
    }
};

// The arrival handler: bytes go to the receive ring. A pump that was idle is
// armed and waits its two ticks; a pump that is already armed keeps its
// count, so a steady stream of arrivals can never hold it off. Overflow
// stores nothing; the caller ends the client.
protocol::AppendResult AcceptArrivedBytes(Transport& transport, const QByteArray& bytes);

// EnqueueMessage with the send pump armed when something was queued.
protocol::EnqueueResult EnqueueMessage(Transport& transport,
                                       const protocol::MessageBuffer& message);

// Writes one whole message straight on the socket; false when the socket is
// not connected or took less than the whole message.
bool SendWholeMessage(GameSocket& socket, const protocol::MessageBuffer& message);

// Asked for each message the send pump takes: true when the layer above keeps
// the message itself instead of sending it.
using DivertPolicy = std::function<bool(const protocol::MessageBuffer&)>;

struct SendPumpOutcome {
    enum class Kind {
        NotDue,       // the send pump's slot not armed or not due
        QueueEmpty,   // fewer than 272 bytes queued: its slot disarmed
        NotConnected, // the message stays queued for a later tick
        Diverted,     // taken by the divert policy, not sent
        Sent,
        SendFailed, // the socket refused the write: the connection is going
    };
    Kind kind = Kind::NotDue;
    protocol::MessageBuffer message; // Diverted, Sent and SendFailed
};

// One send pump run: at most one message leaves per tick.
SendPumpOutcome RunSendPump(Transport& transport, GameSocket& socket, const DivertPolicy& divert);

// Asked with the type byte of the first queued message: true when it must
// stay first in the queue for now, holding back everything behind it.
using HoldBackPolicy = std::function<bool(std::uint8_t type)>;

// Whether the receive pump runs in this tick.
bool ReceivePumpDue(const Transport& transport);

struct ReceivePumpOutcome {
    bool ran = false;
    bool heldBack = false;                          // a whole message waits
    std::optional<protocol::MessageBuffer> message; // to dispatch
};

// One receive pump run: takes at most one whole message. While whole
// messages remain, the pump runs again on the next tick; otherwise it waits
// two ticks.
ReceivePumpOutcome RunReceivePump(Transport& transport, const HoldBackPolicy& holdBack);

} // namespace kesto::net
