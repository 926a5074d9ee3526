#include "client/session/dispatcher.h"

#include "client/session/lobby_operations.h"
#include "client/session/player_info_handler.h"
#include "client/session/session_handlers.h"
#include "core/protocol/message_types.h"
#include "core/protocol/messages/chat_message.h"
#include "core/protocol/session_token.h"

#include <exception>

namespace kesto::session {

namespace {

void Hand(const std::function<void(const protocol::MessageBuffer&)>& route,
          const protocol::MessageBuffer& message) {
    if (route) {
        route(message);
    }
}

void Route(ClientContext& ctx, const protocol::MessageBuffer& message) {
    using namespace protocol;
    switch (message.Type()) {
    case kTypeDeal:
    case kTypeBidState:
    case kTypeBanker:
    case kTypePlayResult:
    case kTypeHandEnd:
    case kTypeReadyState:
        Hand(ctx.hooks.gameFlow, message);
        return;
    case kTypeTableStatus:
        HandleTableStatus(ctx, message);
        return;
    case kTypeLogin:
        HandleLoginReply(ctx, message);
        return;
    case kTypeChat:
        Hand(IsPropsRelay(message) ? ctx.hooks.plugin : ctx.hooks.chat, message);
        return;
    case kTypePlayerInfo:
        HandlePlayerInfo(ctx, message);
        return;
    case kTypeDeparture:
        HandleDeparture(ctx, message);
        return;
    case kTypeTableClosed:
        HandleTableClosed(ctx, message);
        return;
    case kTypeReconnectionReply:
        HandleReconnectionReply(ctx, message);
        return;
    case kTypeOwnCoins:
    case kTypeOtherCoins:
        HandleCoinChange(ctx, message);
        return;
    default:
        // 44, 45, 46 and every other type belong to the props plug-in.
        Hand(ctx.hooks.plugin, message);
        return;
    }
}

} // namespace

void DispatchMessage(ClientContext& ctx, const protocol::MessageBuffer& message) {
    protocol::NoteReceivedSessionToken(message, ctx.records.sessionToken);
    try {
        Route(ctx, message);
    } catch (const std::exception&) {
        // No partial recovery: the user is handed back to the lobby.
        RestoreLobbyAndEnd(ctx, ExitCode::HandlerFailure);
    }
}

} // namespace kesto::session
