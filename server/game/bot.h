#pragma once
// The bots as the table and the matches call them: which policy plays a seat,
// and its bid or play for the turn. Each policy lives in a file of its own
// (bot_random, bot_greedy, bot_basic, bot_planned, bot_beginner) over the
// moves they share (bot_moves.h, bot_candidates.h); bot.cpp lists them.
// Candidate plays are read and compared with the rules library and encoded as
// a client would send them; the table checks them like any other play. A
// policy's choice depends only on what it is shown (BotView: its own cards
// and what is public) and on the random source it is given; the planned,
// basic and greedy plays draw nothing from it.

#include "server/game/bidding.h"
#include "server/game/bot_moves.h"

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string_view>

namespace kesto::server {

// The policies, in the order of the list in bot.cpp, weakest first on the
// ladder the matches measure. Planned: the bots the server seats by default.
// Beginner: the planned policy with deliberate mistakes. A searching policy
// for an expert level would be one more name here (and a line in bot.cpp).
enum class BotPolicy : std::uint8_t { Random, Greedy, Basic, Planned, Beginner };

// The name on the command line ("random", "greedy", "basic", "planned",
// "beginner"), and back.
std::string_view BotPolicyName(BotPolicy policy);
std::optional<BotPolicy> BotPolicyNamed(std::string_view name);

// The levels a server's bots play at, and the policy behind each.
enum class BotLevel : std::uint8_t { Beginner, Casual, Strong };
BotPolicy PolicyOfLevel(BotLevel level);
std::optional<BotLevel> BotLevelNamed(std::string_view name);

// Hand strength as the planned bidding judges it: higher is stronger.
int BotHandStrength(std::span<const CardValue> hand);

bool BotWantsToBid(std::span<const CardValue> hand, BidKind kind, std::mt19937_64& rng,
                   BotPolicy policy = BotPolicy::Planned);

// A play message (play or pass) for the bot's turn.
protocol::PlayMessage ChooseBotPlay(const BotView& view, std::mt19937_64& rng,
                                    BotPolicy policy = BotPolicy::Planned);
// The same with a fixed random source: for the policies that draw nothing.
protocol::PlayMessage ChooseBotPlay(const BotView& view, BotPolicy policy = BotPolicy::Planned);

} // namespace kesto::server
