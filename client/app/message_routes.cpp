/*
 * Builds the dispatcher's routing table, mapping each server message type to a handler. Session
 * and game types go to free functions. Chat and props types go to lambdas that hold references to
 * the chat and props host passed in, so those objects must outlive the returned table. The table
 * is built once and returned by value; nothing here dispatches.
 */
#include "client/app/message_routes.h"

#include "client/chat/table_chat.h"
#include "client/game/flow/bidding.h"
#include "client/game/flow/deal.h"
#include "client/game/flow/hand_end.h"
#include "client/game/flow/play_result.h"
#include "client/game/flow/ready.h"
#include "client/props/props_host.h"
#include "client/session/player_info_handler.h"
#include "client/session/session_handlers.h"
#include "core/protocol/message_types.h"

namespace kesto::app {

session::MessageRoutes BuildMessageRoutes(chat::TableChat& chat, props::PropsHost& props) {
    using namespace protocol;
    session::MessageRoutes routes;
    // Each Set pairs one protocol type with one handler taking the client context and the message
    // buffer.
    routes.Set(kTypeLogin, session::HandleLoginReply);
    routes.Set(kTypeTableStatus, session::HandleTableStatus);
    routes.Set(kTypePlayerInfo, session::HandlePlayerInfo);
    routes.Set(kTypeDeparture, session::HandleDeparture);
    routes.Set(kTypeTableClosed, session::HandleTableClosed);
    routes.Set(kTypeReconnectionReply, session::HandleReconnectionReply);
    // Own and other players' coin changes share one handler, which receives the message either
    // way.
    routes.Set(kTypeOwnCoins, session::HandleCoinChange);
    routes.Set(kTypeOtherCoins, session::HandleCoinChange);
    routes.Set(kTypeDeal, game::HandleDeal);
    routes.Set(kTypeBidState, game::HandleBidState);
    routes.Set(kTypeBanker, game::HandleBanker);
    routes.Set(kTypePlayResult, game::HandlePlayResult);
    routes.Set(kTypeReadyState, game::HandleReadyState);
    routes.Set(kTypeHandEnd, game::HandleHandEnd);
    // The chat handler ignores the client context; it needs only the message.
    routes.Set(kTypeChat,
               [&chat](session::ClientContext&, const MessageBuffer& m) { chat.HandleChat(m); });
    // The props plug-in reads its own messages; every type still unrouted is
    // seen by the dispatcher and handed to the plug-in as well.
    for (std::uint8_t type : {kTypePropsA, kTypePropsB, kTypePropsScore}) {
        routes.Set(type,
                   [&props](session::ClientContext&, const MessageBuffer& m) { props.Forward(m); });
    }
    return routes;
}

} // namespace kesto::app
