/*
 * Moves bytes between the socket and the two rings, paced by the soft-timer slots. Arrivals append
 * to the receive ring and arm the receive pump; queued messages arm the send pump; each due pump
 * run moves at most one whole message. The send pump writes to the socket unless the divert policy
 * keeps the message. The receive pump hands one message to the caller unless the hold-back policy
 * keeps it first in the ring.
 */
#include "client/net/transport/pumps.h"

#include <span>

namespace kesto::net {

protocol::AppendResult AcceptArrivedBytes(Transport& transport, const QByteArray& bytes) {
    // The span borrows the storage of `bytes`, so it lives only for this call.
    const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             static_cast<std::size_t>(bytes.size()));
    // Read before Append: whether whole messages were already waiting decides below whether the
    // pump keeps its count.
    const bool messageWaiting = transport.receiveQueue.HasWholeMessage();
    const protocol::AppendResult result = transport.receiveQueue.Append(view);
    if (result == protocol::AppendResult::Appended &&
        (!transport.timers.IsArmed(Slot::ReceivePump) || !messageWaiting)) {
        // After a quiet spell the pump waits its two ticks again. While whole
        // messages wait it keeps its count: restarting the wait at every
        // arrival would let a peer that sends more often than every other
        // tick starve the pump until the ring overflows.
        transport.timers.Arm(Slot::ReceivePump);
    }
    return result;
}

protocol::EnqueueResult EnqueueMessage(Transport& transport,
                                       const protocol::MessageBuffer& message) {
    const protocol::EnqueueResult result = transport.sendQueue.EnqueueMessage(message);
    if (protocol::ArmsSendPump(result)) {
        transport.timers.Arm(Slot::SendPump);
    }
    return result;
}

bool SendWholeMessage(GameSocket& socket, const protocol::MessageBuffer& message) {
    return socket.Send(QByteArray(reinterpret_cast<const char*>(message.data()),
                                  static_cast<qsizetype>(protocol::kMessageSize)));
}

SendPumpOutcome RunSendPump(Transport& transport, GameSocket& socket, const DivertPolicy& divert) {
    SendPumpOutcome outcome;
    SoftTimers& timers = transport.timers;
    if (!timers.Due(Slot::SendPump)) {
        return outcome;
    }
    // Fewer bytes than one message means nothing whole to send; the disarmed pump stays idle until
    // EnqueueMessage arms it again.
    if (transport.sendQueue.QueuedBytes() < protocol::kMessageSize) {
        timers.Disarm(Slot::SendPump);
        outcome.kind = SendPumpOutcome::Kind::QueueEmpty;
        return outcome;
    }
    // The counter restarts even when the socket is down, so with threshold 1 the same message is
    // tried again on the next tick.
    timers.ResetIfReached(Slot::SendPump);
    if (!socket.IsConnected()) {
        outcome.kind = SendPumpOutcome::Kind::NotConnected;
        return outcome;
    }
    transport.sendQueue.TakeMessage(outcome.message);
    // The message has already left the queue here, so a diverted message lives on only in the
    // outcome.
    if (divert && divert(outcome.message)) {
        outcome.kind = SendPumpOutcome::Kind::Diverted;
        return outcome;
    }
    outcome.kind = SendWholeMessage(socket, outcome.message) ? SendPumpOutcome::Kind::Sent
                                                             : SendPumpOutcome::Kind::SendFailed;
    return outcome;
}

bool ReceivePumpDue(const Transport& transport) {
    return transport.timers.Due(Slot::ReceivePump);
}

ReceivePumpOutcome RunReceivePump(Transport& transport, const HoldBackPolicy& holdBack) {
    ReceivePumpOutcome outcome;
    SoftTimers& timers = transport.timers;
    if (!timers.Due(Slot::ReceivePump)) {
        return outcome;
    }
    outcome.ran = true;
    protocol::ReceiveQueue& queue = transport.receiveQueue;
    if (const std::uint8_t* next = queue.PeekMessage()) {
        if (holdBack && holdBack(next[protocol::MessageBuffer::kTypeByte])) {
            outcome.heldBack = true;
        } else {
            protocol::MessageBuffer message;
            queue.TakeMessage(message);
            outcome.message = message;
        }
    }
    // A counter of 1 against threshold 2 makes the pump due again after one tick, so waiting
    // messages drain one per tick; 0 waits two ticks. The slot stays armed either way.
    timers.SetCounter(Slot::ReceivePump, queue.HasWholeMessage() ? 1 : 0);
    return outcome;
}

} // namespace kesto::net
