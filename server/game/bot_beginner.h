#pragma once
// The beginner level: the planned policy making the mistakes people make
// while they learn, on purpose and on a fixed share of its decisions drawn
// from the random source it is given. Leading, it plays a high single too
// early or breaks a pair for a single; following, it lets a trick go that it
// meant to take, or spends a bomb (or failing one its smallest beating play)
// where it meant to pass; bidding, it answers the other way. Every mistake is
// a play from the legal candidate list (bot_candidates.h), so it never breaks
// a rule; going out is never missed.

#include "server/game/bidding.h"
#include "server/game/bot_moves.h"

#include <random>
#include <span>

namespace kesto::server::beginner {

// One decision in this many is a mistake.
inline constexpr int kMistakeEvery = 5;

bool WantsToBid(std::span<const CardValue> hand, BidKind kind, std::mt19937_64& rng);

protocol::PlayMessage ChoosePlay(const BotView& view, std::mt19937_64& rng);

} // namespace kesto::server::beginner
