#include "client/app/message_routes.h"

#include "client/session/player_info_handler.h"
#include "client/session/session_handlers.h"
#include "core/protocol/message_types.h"

namespace kesto::app {

namespace {

// Until the deal has a handler of its own, the client keeps at least the
// deal's token: a reconnection into the running hand must carry it.
void KeepDealToken(session::ClientContext& ctx, const protocol::MessageBuffer& message) {
    ctx.records.table.dealToken = message.U32LE(268);
}

} // namespace

session::MessageRoutes BuildMessageRoutes() {
    using namespace protocol;
    session::MessageRoutes routes;
    routes.Set(kTypeLogin, session::HandleLoginReply);
    routes.Set(kTypeTableStatus, session::HandleTableStatus);
    routes.Set(kTypePlayerInfo, session::HandlePlayerInfo);
    routes.Set(kTypeDeparture, session::HandleDeparture);
    routes.Set(kTypeTableClosed, session::HandleTableClosed);
    routes.Set(kTypeReconnectionReply, session::HandleReconnectionReply);
    routes.Set(kTypeOwnCoins, session::HandleCoinChange);
    routes.Set(kTypeOtherCoins, session::HandleCoinChange);
    routes.Set(kTypeDeal, KeepDealToken);
    // Not routed yet, so seen by the dispatcher: bidding, the banker, plays,
    // the end of a hand, ready states, chat, and the props messages.
    return routes;
}

} // namespace kesto::app
