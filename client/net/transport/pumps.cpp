#include "client/net/transport/pumps.h"

#include "core/protocol/message_types.h"

#include <span>

namespace kesto::net {

namespace {

constexpr int kSilenceLimit = 4999;
// Bytes 8..9 of a props message, big-endian, divided by 8: which of the two
// parked messages a held props message belongs to.
constexpr unsigned kFirstParkedQuotient = 129;
constexpr unsigned kSecondParkedQuotient = 386;

bool ParksAs(const protocol::MessageBuffer& m, const model::ParkedMessage& slot,
             unsigned quotient) {
    return m.Type() == protocol::kTypePropsB && slot.holdFlag && m.U16BE(8) / 8 == quotient;
}

} // namespace

protocol::AppendResult AcceptArrivedBytes(Transport& transport, const QByteArray& bytes) {
    const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             static_cast<std::size_t>(bytes.size()));
    const protocol::AppendResult result = transport.receiveQueue.Append(view);
    if (result == protocol::AppendResult::Appended) {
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

bool SendPumpOutcome::LeavesTable() const {
    return kind == Kind::Sent && message.Type() == protocol::kTypeTableStatus &&
           message.U8(15) == 0;
}

SendPumpOutcome RunSendPump(Transport& transport, GameSocket& socket,
                            std::array<model::ParkedMessage, 2>& parked) {
    SendPumpOutcome outcome;
    SoftTimers& timers = transport.timers;
    if (!timers.Due(Slot::SendPump)) {
        return outcome;
    }
    if (transport.sendQueue.QueuedBytes() < protocol::kMessageSize) {
        timers.Disarm(Slot::SendPump);
        outcome.kind = SendPumpOutcome::Kind::QueueEmpty;
        return outcome;
    }
    timers.ResetIfReached(Slot::SendPump);
    if (!socket.IsConnected()) {
        outcome.kind = SendPumpOutcome::Kind::NotConnected;
        return outcome;
    }
    transport.sendQueue.TakeMessage(outcome.message);
    const protocol::MessageBuffer& m = outcome.message;
    for (std::size_t i = 0; i < parked.size(); ++i) {
        const unsigned quotient = i == 0 ? kFirstParkedQuotient : kSecondParkedQuotient;
        if (ParksAs(m, parked[i], quotient)) {
            parked[i].message = m;
            parked[i].holdFlag = false;
            outcome.kind = SendPumpOutcome::Kind::Parked;
            return outcome;
        }
    }
    socket.Send(QByteArray(reinterpret_cast<const char*>(m.data()),
                           static_cast<qsizetype>(protocol::kMessageSize)));
    outcome.kind = SendPumpOutcome::Kind::Sent;
    return outcome;
}

ReceivePumpOutcome RunReceivePump(Transport& transport, bool handInProgress, int& silenceCount,
                                  bool settlementShowing) {
    ReceivePumpOutcome outcome;
    SoftTimers& timers = transport.timers;
    if (!timers.Due(Slot::ReceivePump)) {
        return outcome;
    }
    outcome.ran = true;
    if (handInProgress) {
        ++silenceCount;
        if (silenceCount > kSilenceLimit) {
            silenceCount = 0;
            outcome.silenceExpired = true;
            timers.SetCounter(Slot::ReceivePump, 0);
            return outcome;
        }
    }
    protocol::ReceiveQueue& queue = transport.receiveQueue;
    if (const std::uint8_t* next = queue.PeekMessage()) {
        const bool heldBack =
            next[protocol::MessageBuffer::kTypeByte] == protocol::kTypeDeparture &&
            settlementShowing;
        if (!heldBack) {
            protocol::MessageBuffer message;
            queue.TakeMessage(message);
            outcome.message = message;
        }
        if (handInProgress) {
            silenceCount = 0;
        }
    }
    timers.SetCounter(Slot::ReceivePump, queue.HasWholeMessage() ? 1 : 0);
    return outcome;
}

} // namespace kesto::net
