#include "client/session/lobby_messages.h"

#include "client/displays/table_displays.h"
#include "client/net/lobby_link/window_messages.h"
#include "client/session/connection.h"
#include "client/session/leaving.h"
#include "client/session/lobby_operations.h"
#include "client/view/table/table_view.h"
#include "client/view/widgets/image_element.h"
#include "core/protocol/messages/login_message.h"

namespace kesto::session {

using namespace lobby_link;

namespace {

void LeaveIfConnected(ClientContext& ctx) {
    // A socket still in the proxy handshake carries nothing of the game.
    if (GameStreamConnected(ctx)) {
        ctx.transport.timers.Disarm(net::Slot::Watchdog);
        LeaveTable(ctx);
    }
}

void OnHandRunningQuestion(ClientContext& ctx) {
    if (!ctx.lobby.Exists()) {
        return;
    }
    ctx.lobby.Post(ctx.records.table.handInProgress ? kMsgHandRunning : kMsgLeft);
}

void OnPleaseLeave(ClientContext& ctx) {
    if (!ctx.lobby.Exists()) {
        return;
    }
    if (ctx.records.session.connectedAwaitingLogin) {
        ctx.lobby.Post(kMsgAwaitingLogin);
        return;
    }
    if (ctx.records.table.handInProgress) {
        ctx.lobby.Post(kMsgHandRunning);
        return;
    }
    LeaveIfConnected(ctx);
    ResetSession(ctx);
    ctx.lobby.Post(kMsgLeft);
}

void OnLeaveWithoutAnswer(ClientContext& ctx) {
    LeaveIfConnected(ctx);
    ResetSession(ctx);
}

void OnConnectAgain(ClientContext& ctx) {
    model::ClientRecords& r = ctx.records;
    r.session.directFlow = true;
    // The same in both modes: a new visit logs in afresh (type 18), also
    // through the proxy, where a reconnection request left over from the
    // last visit would only be refused. The proxy path empties the queues
    // again and keeps the arriving bytes for its handshake.
    ctx.transport.ResetQueues();
    ctx.socket.Close();
    protocol::TurnBackIntoLogin(r.loginMessage);
    ConnectForLogin(ctx);
    ctx.timerBong.Start();
    r.table.buttonLocked[model::kStartButton] = false;
    ctx.view.window.ShowStartPictures(r.table.showStartPicture);
    ctx.displays.clock.Hide();
}

} // namespace

bool HandleLobbyMessage(ClientContext& ctx, std::uint32_t message) {
    switch (message) {
    case kMsgHandRunning:
        OnHandRunningQuestion(ctx);
        return true;
    case kMsgLeave:
        OnPleaseLeave(ctx);
        return true;
    case kMsgLeft:
        OnLeaveWithoutAnswer(ctx);
        return true;
    case kMsgConnect:
        OnConnectAgain(ctx);
        return true;
    default:
        return false;
    }
}

} // namespace kesto::session
