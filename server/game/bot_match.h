#pragma once
// Hands played between bot policies without a table, connections or clocks:
// the same deal, bidding, play checks and scoring as a table, so a policy can
// be measured against another. Every deal is played twice with the policies
// swapped between the seats, so that the luck of the cards cancels out.

#include "server/game/bot.h"

#include <array>
#include <cstdint>

namespace kesto::server {

struct BotMatchResult {
    int hands = 0;
    // Per policy (index: BotPolicy): the units won over all hands, where a
    // unit is the base stake times the hand's doublings, as the scoring rules
    // count them for every seat.
    std::array<std::int64_t, 2> units{};
    std::array<int, 2> bankerHands{};  // hands a seat of this policy was banker
    std::array<int, 2> bankerWins{};   // of those, hands the banker went out first
    std::array<int, 2> wentOutFirst{}; // hands a seat of this policy went out first
    int illegalPlays = 0;              // plays the checks refused (none expected)
    int unfinishedHands = 0;           // hands cut off by the turn guard (none expected)
};

// `deals` deals, each played twice: first with `a` on seats 0 and 2 and `b`
// on seats 1 and 3, then the other way round. Deterministic for a seed.
BotMatchResult PlayBotMatch(BotPolicy a, BotPolicy b, int deals, std::uint64_t seed);

} // namespace kesto::server
