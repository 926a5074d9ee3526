#include "client/session/login.h"

#include "client/net/lobby_link/window_messages.h"
#include "client/session/lobby_operations.h"
#include "core/protocol/message_types.h"
#include "core/protocol/messages/login_message.h"

namespace kesto::session {

using net::Slot;

namespace {

// The login (or reconnection request) goes straight on the socket, ahead of
// anything queued. Only a whole write counts: otherwise the next check tries
// again on whatever the socket then is.
bool SendLogin(ClientContext& ctx) {
    const std::uint32_t dialect =
        ctx.hooks.dialectNumber ? ctx.hooks.dialectNumber() : protocol::kDefaultDialectNumber;
    protocol::MessageBuffer& login = ctx.records.loginMessage;
    protocol::SetLoginDialectNumber(login, dialect);
    protocol::ReceiveQueue& received = ctx.transport.receiveQueue;
    if (login.Type() == protocol::kTypeReconnection) {
        // The server sends again whatever followed the messages kept here,
        // so a cut in the middle of its stream loses and repeats nothing.
        protocol::SetReconnectionKeptCount(login, received.KeptMessages());
    } else {
        received.RestartKeptCount();
    }
    return net::SendWholeMessage(ctx.socket, login);
}

} // namespace

bool GameStreamConnected(const ClientContext& ctx) {
    return ctx.socket.IsConnected() && ctx.records.session.directFlow;
}

bool SendLoginIfConnected(ClientContext& ctx) {
    if (!GameStreamConnected(ctx) || !SendLogin(ctx)) {
        return false;
    }
    net::SoftTimers& timers = ctx.transport.timers;
    ctx.records.session.connectedAwaitingLogin = true;
    PostToLobby(ctx, lobby_link::kMsgLeave);
    timers.Arm(Slot::Watchdog);
    timers.Disarm(Slot::ConnectionCheck);
    if (ctx.hooks.propsConnection) {
        ctx.hooks.propsConnection(true);
    }
    return true;
}

} // namespace kesto::session
