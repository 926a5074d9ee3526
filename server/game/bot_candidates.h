#pragma once
// Every play a hand can make on the table as the simple policies see it: each
// rank alone, in pairs, triples and fours (wild cards filling what is
// missing), the wild cards alone, the joker pair, and the straights and pair
// straights of 4..A. Each reading the rules library accepts and that beats the
// table is listed once, encoded as a client would send it.

#include "server/game/bot_moves.h"

#include <vector>

namespace kesto::server {

struct BotCandidate {
    protocol::PlayMessage message;
    rules::HandType type = rules::HandType::None;
    int strength = 0;      // HighestStrength of the reading
    std::uint8_t rank = 0; // the reading's first rank (a single's rank)
    int cards = 0;         // cards played
    int wilds = 0;         // of those, wild cards
    bool bomb = false;     // doubles the stake
    bool goesOut = false;  // empties the hand
};

std::vector<BotCandidate> ListCandidates(const BotView& view);

} // namespace kesto::server
