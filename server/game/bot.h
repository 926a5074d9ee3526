#pragma once
// The bots' strategy. A bot splits its hand into a plan of plays
// (bot_plan.h) and judges every play by what it leaves behind: it bids when
// the plan is short and holds high cards, leads the low groups that would
// otherwise be stranded (long sequences first), beats with the play that
// costs its plan least, leaves a fellow non-banker's play alone, and keeps
// bombs until an opponent is close to going out or the bomb wins the hand.
// Candidate plays are read and compared with the rules library and encoded
// as a client would send them; the table checks them like any other play.
// Deterministic: a bot's choice depends only on what it is shown.

#include "core/protocol/messages/play_message.h"
#include "server/game/bidding.h"
#include "server/game/play_check.h"

#include <array>
#include <optional>
#include <random>
#include <span>

namespace kesto::server {

// What a bot may know when it acts: its own cards and what is public.
struct BotView {
    int seat = 0;
    int banker = -1; // -1 while the bidding runs
    std::span<const CardValue> hand;
    TablePlay table;      // type None when the bot leads
    int tablePlayer = -1; // the seat whose play is on the table
    std::array<int, 4> cardCounts{};
};

// Planned: the bots the server seats. Basic: the first, simpler policy, kept
// so that matches can measure the planned one against it.
enum class BotPolicy : std::uint8_t { Planned, Basic };

// Hand strength as the planned bidding judges it: higher is stronger.
int BotHandStrength(std::span<const CardValue> hand);

// `rng` is used by the basic policy only.
bool BotWantsToBid(std::span<const CardValue> hand, BidKind kind, std::mt19937_64& rng,
                   BotPolicy policy = BotPolicy::Planned);

// A play message (play or pass) for the bot's turn.
protocol::PlayMessage ChooseBotPlay(const BotView& view, BotPolicy policy = BotPolicy::Planned);

// The lowest single of a hand by strength, as a play: what a seat leads when
// its turn runs out on a lead.
protocol::PlayMessage LowestSingle(std::uint8_t seatMask, std::span<const CardValue> hand);

} // namespace kesto::server
