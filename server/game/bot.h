#pragma once
// The bots' strategy. It bids on strong hands, beats with the cheapest play
// that wins, leads its weakest groups and sequences first and keeps bombs
// for when they matter. Candidate plays are read with the rules library and
// encoded as a client would send them; the table checks them like any other
// play. Deterministic: the only randomness is the caller's generator.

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

// Hand strength as the bidding judges it.
int BotHandStrength(std::span<const CardValue> hand);

bool BotWantsToBid(std::span<const CardValue> hand, BidKind kind, std::mt19937_64& rng);

// A play message (play or pass) for the bot's turn.
protocol::PlayMessage ChooseBotPlay(const BotView& view);

// The lowest single of a hand by strength, as a play: what a seat leads when
// its turn runs out on a lead.
protocol::PlayMessage LowestSingle(std::uint8_t seatMask, std::span<const CardValue> hand);

} // namespace kesto::server
