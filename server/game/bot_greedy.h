#pragma once
// One rung above random: it never bids, leads its lowest single and beats the
// table with the smallest play that does (plain plays before bombs, then the
// lowest top rank, then the fewest wild cards), passing only when nothing
// beats. No look at the rest of the hand, its partners or the card counts.

#include "server/game/bidding.h"
#include "server/game/bot_moves.h"

#include <random>
#include <span>

namespace kesto::server::greedy {

bool WantsToBid(std::span<const CardValue> hand, BidKind kind, std::mt19937_64& rng);

protocol::PlayMessage ChoosePlay(const BotView& view);

} // namespace kesto::server::greedy
