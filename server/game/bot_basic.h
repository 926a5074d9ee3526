#pragma once
// The first bot policy, kept as a yardstick: it bids on a count of high cards,
// beats with the cheapest single play it finds without looking at what the
// rest of its hand becomes, and leads whatever sheds the most cards cheaply.
// The match between policies measures the planned bots against it.

#include "server/game/bidding.h"
#include "server/game/bot_moves.h"

#include <random>
#include <span>

namespace kesto::server::basic {

int HandStrength(std::span<const CardValue> hand);

// A count of high cards and a small random draw.
bool WantsToBid(std::span<const CardValue> hand, BidKind kind, std::mt19937_64& rng);

protocol::PlayMessage ChoosePlay(const BotView& view);

} // namespace kesto::server::basic
