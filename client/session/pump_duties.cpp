#include "client/session/pump_duties.h"

#include "client/session/leaving.h"
#include "client/session/lobby_operations.h"
#include "core/protocol/message_types.h"

namespace kesto::session {

namespace {

// More receive-pump runs than this without a message gives the hand up.
constexpr int kSilenceLimit = 4999;
// Bytes 8..9 of a props message, big-endian, divided by 8, name its kind; the
// two kinds that wait for the next deal after a hand ends (values 1032..1039
// and 3088..3095) each have a parked slot, in this order.
constexpr std::array<unsigned, 2> kParkedQuotients = {129, 386};

void GiveUpSilentHand(ClientContext& ctx) {
    ReturnToLobby(ctx);
    ctx.records.table.tableCleared = false;
    ResetSession(ctx);
}

} // namespace

bool ParkIfHeld(model::SessionState& session, const protocol::MessageBuffer& message) {
    if (message.Type() != protocol::kTypePropsB) {
        return false;
    }
    const unsigned quotient = message.U16BE(8) / 8u;
    for (std::size_t i = 0; i < session.parked.size(); ++i) {
        model::ParkedMessage& slot = session.parked[i];
        if (slot.holdFlag && quotient == kParkedQuotients[i]) {
            slot.message = message;
            slot.holdFlag = false;
            return true;
        }
    }
    return false;
}

bool IsLeaveMessage(const protocol::MessageBuffer& message) {
    return message.Type() == protocol::kTypeTableStatus && message.U8(15) == 0;
}

void SendPumpDuty(ClientContext& ctx) {
    model::SessionState& session = ctx.records.session;
    if (!session.directFlow) {
        return; // the socket speaks to the proxy: queued messages wait for the tunnel
    }
    if (ctx.transport.timers.IsArmed(net::Slot::ConnectionCheck)) {
        // The login or reconnection request goes first on a new connection:
        // the server ignores a play or a bid that comes before it.
        return;
    }
    const net::SendPumpOutcome outcome =
        net::RunSendPump(ctx.transport, ctx.socket, [&session](const protocol::MessageBuffer& m) {
            return ParkIfHeld(session, m);
        });
    if (outcome.kind == net::SendPumpOutcome::Kind::Sent && IsLeaveMessage(outcome.message)) {
        ReturnToLobby(ctx);
    }
    // A refused write means the connection is going down; the watchdog
    // notices and the reconnection resends what the server needs.
}

bool ReceivePumpDuty(ClientContext& ctx, const MessageRoutes& routes) {
    if (!net::ReceivePumpDue(ctx.transport)) {
        return false;
    }
    model::ClientRecords& r = ctx.records;
    if (r.table.handInProgress && ++r.session.silenceCount > kSilenceLimit) {
        r.session.silenceCount = 0;
        ctx.transport.timers.SetCounter(net::Slot::ReceivePump, 0);
        GiveUpSilentHand(ctx);
        return false;
    }
    const net::ReceivePumpOutcome outcome =
        net::RunReceivePump(ctx.transport, [&r](std::uint8_t type) {
            // A departure announced during the settlement waits until the
            // settlement is gone, so the panel keeps the departed player.
            return type == protocol::kTypeDeparture && r.session.settlementShowing;
        });
    if ((outcome.message || outcome.heldBack) && r.table.handInProgress) {
        r.session.silenceCount = 0;
    }
    if (!outcome.message) {
        return false;
    }
    DispatchMessage(ctx, routes, *outcome.message);
    return true;
}

} // namespace kesto::session
