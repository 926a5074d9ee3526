#pragma once
// A hand starts: the deal (type 1) takes the own cards and the bottom cards,
// marks the hand as running and shows the cards in five batches with the
// deal animation between them.

#include "client/session/client_context.h"

namespace kesto::game {

void HandleDeal(session::ClientContext& ctx, const protocol::MessageBuffer& message);

} // namespace kesto::game
