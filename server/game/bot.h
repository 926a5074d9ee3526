#pragma once
// The bots as the table and the matches call them: which policy plays a seat,
// and its bid or play for the turn. Each policy lives in a file of its own
// (bot_planned, bot_basic) over the moves they share (bot_moves.h); bot.cpp
// lists them. Candidate plays are read and compared with the rules library
// and encoded as a client would send them; the table checks them like any
// other play. Deterministic: a bot's choice depends only on what it is shown
// (and, for the basic policy's bids, on the random source it is given).

#include "server/game/bidding.h"
#include "server/game/bot_moves.h"

#include <cstdint>
#include <random>
#include <span>

namespace kesto::server {

// The policies, in the order of the list in bot.cpp. Planned: the bots the
// server seats. Basic: the first, simpler policy, kept so that matches can
// measure the planned one against it.
enum class BotPolicy : std::uint8_t { Planned, Basic };

// Hand strength as the planned bidding judges it: higher is stronger.
int BotHandStrength(std::span<const CardValue> hand);

// `rng` is used by the basic policy only.
bool BotWantsToBid(std::span<const CardValue> hand, BidKind kind, std::mt19937_64& rng,
                   BotPolicy policy = BotPolicy::Planned);

// A play message (play or pass) for the bot's turn.
protocol::PlayMessage ChooseBotPlay(const BotView& view, BotPolicy policy = BotPolicy::Planned);

} // namespace kesto::server
