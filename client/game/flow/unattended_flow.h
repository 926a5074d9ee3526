#pragma once
// Unattended play as the player meets it: the table hides (F1, the hide
// button, or two turns timed out) and answers every turn by itself; a mark
// on the table says so, and the player's first click or key on the table,
// or the window restored, brings him back with a line saying how many turns
// were played for him.

#include "client/session/client_context.h"

namespace kesto::game {

// `full`: the bids are answered too and time-outs no longer count.
void BeginUnattendedPlay(session::ClientContext& ctx, bool full);
// The table answered one of the player's turns by itself.
void CountUnattendedTurn(session::ClientContext& ctx);
// Nothing happens unless unattended play was begun here (its mark shows).
void EndUnattendedPlay(session::ClientContext& ctx);

} // namespace kesto::game
