#pragma once
// The planned policy, the one the server's bots play. A bot splits its hand
// into a plan of plays (bot_plan.h) and judges every play by what it leaves
// behind: it bids when the plan is short and holds high cards, leads the low
// groups that would otherwise be stranded (long sequences first), beats with
// the play that costs its plan least, leaves a fellow non-banker's play
// alone, and keeps bombs until an opponent is close to going out or the bomb
// wins the hand. Deterministic: its choice depends only on what it is shown.

#include "server/game/bidding.h"
#include "server/game/bot_moves.h"

#include <random>
#include <span>

namespace kesto::server::planned {

// Higher is stronger: a fixed base less the plan score of the hand.
int HandStrength(std::span<const CardValue> hand);

// Bids on the plan score alone; `rng` is not drawn from.
bool WantsToBid(std::span<const CardValue> hand, BidKind kind, std::mt19937_64& rng);

protocol::PlayMessage ChoosePlay(const BotView& view);

} // namespace kesto::server::planned
