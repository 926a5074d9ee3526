#pragma once
// The end of a hand (type 9): the message is kept, traffic that would
// disturb the settlement is held back, and the settlement shows the score
// panel and opens the way to the next hand with the start countdown.

#include "client/session/client_context.h"

#include <string>

namespace kesto::game {

void HandleHandEnd(session::ClientContext& ctx, const protocol::MessageBuffer& message);

// Shows the settlement of an end-of-hand message: the score panel, the hand
// list, the seats' coins and levels, the other seats' remaining cards, and
// the 15-second start countdown. Every call counts one hand, so it runs once
// per end-of-hand message (at once, or later from the props plug-in with the
// saved message).
void Settle(session::ClientContext& ctx, const protocol::MessageBuffer& message);

// The settlement note of bytes 235..255, trimmed: double-byte text read while
// its characters start inside the field, so a lead byte at 255 takes byte 256
// as its second byte.
std::string ReadSettlementNote(const protocol::MessageBuffer& message);

} // namespace kesto::game
