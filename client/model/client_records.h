#pragma once
// Every record one client keeps, grouped by owner, owned by the client object
// and handed to the handlers by reference. No globals: a test can build two.

#include "client/model/chat_state.h"
#include "client/model/player_info.h"
#include "client/model/props_state.h"
#include "client/model/session_state.h"
#include "client/model/settlement_state.h"
#include "client/model/table_state.h"
#include "core/protocol/launch_argument.h"
#include "core/protocol/message_buffer.h"
#include "core/protocol/session_token.h"

#include <array>

namespace kesto::model {

struct ClientRecords {
    // Read once at start-up, kept for the life of the process.
    protocol::LaunchParameters launch;
    // Sent straight on the socket at every connection; turned into the
    // reconnection request in place, and back by the lobby's connect request.
    protocol::MessageBuffer loginMessage;
    protocol::SessionToken sessionToken;
    // The caption the lobby's window is found by.
    std::string lobbyCaption;

    SessionState session;
    TableState table;
    SettlementState settlement;
    std::array<PlayerInfo, kPositions> custom{};
    ChatState chat;
    PropsState props;

    // Whether the props plug-in holds the saved end of the hand back: its
    // score is awaited, or its treasure-box round runs.
    bool SettlementHeld() const {
        return settlement.settlementPending || props.round.holdsSettlement;
    }
    // The hold ends without a settlement (the table is gone) or because the
    // settlement is about to run.
    void ReleaseHeldSettlement() {
        settlement.settlementPending = false;
        props.round.holdsSettlement = false;
    }
};

} // namespace kesto::model
