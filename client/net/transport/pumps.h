#pragma once
// The bytes side of the connection: the two rings, the soft-timer slots, and
// the three steps the tick and the socket take on them. No game knowledge:
// what a taken message means is the dispatcher's business.

#include "client/model/session_state.h"
#include "client/net/tick/soft_timers.h"
#include "client/net/transport/game_socket.h"
#include "core/protocol/receive_queue.h"
#include "core/protocol/send_queue.h"

#include <QByteArray>
#include <optional>

namespace kesto::net {

struct Transport {
    protocol::SendQueue sendQueue;
    protocol::ReceiveQueue receiveQueue;
    SoftTimers timers;

    // A new connection's stream: both rings empty.
    void ResetQueues() {
        sendQueue.Reset();
        receiveQueue.Reset();
    }
};

// The arrival handler: bytes go to the receive ring and arm the receive pump.
// Overflow stores nothing; the caller ends the client.
protocol::AppendResult AcceptArrivedBytes(Transport& transport, const QByteArray& bytes);

// EnqueueMessage with the send pump armed when something was queued.
protocol::EnqueueResult EnqueueMessage(Transport& transport,
                                       const protocol::MessageBuffer& message);

struct SendPumpOutcome {
    enum class Kind {
        NotDue,       // slot 0 not armed or not due
        QueueEmpty,   // fewer than 272 bytes queued: slot 0 disarmed
        NotConnected, // the message stays queued for a later tick
        Parked,       // a props message held back for the next deal
        Sent,
    };
    Kind kind = Kind::NotDue;
    protocol::MessageBuffer message; // Parked and Sent
    // The message was the client's own "leave the table" (type 16, byte 15 0).
    bool LeavesTable() const;
};

// One send pump run: at most one message leaves per tick.
SendPumpOutcome RunSendPump(Transport& transport, GameSocket& socket,
                            std::array<model::ParkedMessage, 2>& parked);

struct ReceivePumpOutcome {
    bool ran = false;
    // The hand has heard nothing for 5000 pump runs: give it up.
    bool silenceExpired = false;
    std::optional<protocol::MessageBuffer> message; // to dispatch
};

// One receive pump run. A departure (type 21) stays first in the queue while
// the settlement shows, holding back everything behind it.
ReceivePumpOutcome RunReceivePump(Transport& transport, bool handInProgress, int& silenceCount,
                                  bool settlementShowing);

} // namespace kesto::net
