#pragma once
// Bidding and the banker: the bid state (type 2) with its bubbles, buttons
// and countdowns, the local player's bid (type 3), and the banker (type 5)
// who takes the bottom cards.

#include "client/session/client_context.h"

namespace kesto::game {

void HandleBidState(session::ClientContext& ctx, const protocol::MessageBuffer& message);
// A click on bid button 0..3 (call, grab, kick, pass).
void OnBidButton(session::ClientContext& ctx, int index);
// The local player's answer: a bid or a pass; the buttons and the clock go.
void SendOwnBid(session::ClientContext& ctx, bool bid);
void HandleBanker(session::ClientContext& ctx, const protocol::MessageBuffer& message);

} // namespace kesto::game
