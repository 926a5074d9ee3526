#pragma once
// A play with cards on the table: another seat's cards laid face up in front
// of it from its own picture pool, recorded as the play to beat, its stack
// shrunk, the bomb shown and the hand type heard; for every seat the cards it
// receives besides.

#include "client/session/client_context.h"
#include "core/protocol/messages/play_result.h"

namespace kesto::game {

// Throws CorruptedHandError for a card the table has no face for.
void ShowPlay(session::ClientContext& ctx, const protocol::PlayResultMessage& m);

// The ranks a played card counts as: a wild card the rank it stands for
// (when that names a card; else its own), any other card its own rank.
std::uint8_t CountedRank(std::uint32_t card);

} // namespace kesto::game
