#pragma once
// The floor of the ladder: every decision drawn at random. It bids on a coin
// flip and plays uniformly among the legal plays of the candidate list
// (bot_candidates.h), a pass counting as one more choice when it is allowed.

#include "server/game/bidding.h"
#include "server/game/bot_moves.h"

#include <random>
#include <span>

namespace kesto::server::random_policy {

bool WantsToBid(std::span<const CardValue> hand, BidKind kind, std::mt19937_64& rng);

protocol::PlayMessage ChoosePlay(const BotView& view, std::mt19937_64& rng);

} // namespace kesto::server::random_policy
