#pragma once
// One hand's deal: 54 cards with ids 0..53 shuffled, a wild rank drawn from
// 3..15 (every card of that rank carries the wild flag), 13 cards to each
// seat and 2 bottom cards.

#include "core/rules/card.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace kesto::server {

using rules::CardValue;

inline constexpr int kDeckSize = 54;
inline constexpr int kHandSize = 13;

// Card id -> card: ids 0..51 are rank 3 + id / 4 in suit bit 1 << (id % 4);
// 52 is the small joker and 53 the big joker, both with suit bit 1.
CardValue CardForId(std::uint8_t id, std::uint8_t wildRank);

struct Deal {
    std::uint8_t wildRank = 3;
    std::array<std::vector<CardValue>, 4> hands;
    std::array<CardValue, 2> bottom{};
    std::uint32_t token = 0; // ties a reconnection to this hand; the table sets it
};

Deal DealHand(std::mt19937_64& rng);

// A card value whose rank byte is the wild rank, as the deal message carries it.
CardValue WildReference(std::uint8_t wildRank);

} // namespace kesto::server
