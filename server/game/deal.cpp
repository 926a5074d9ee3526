/*
 * Builds one hand's deal. It shuffles card ids 0..53, draws the wild rank, gives each seat 13
 * consecutive ids from the shuffled order and makes the last two the bottom cards. CardForId turns
 * each id into a card, flagged wild when its rank equals the wild rank.
 */
#include "server/game/deal.h"

#include <algorithm>
#include <numeric>

namespace kesto::server {

CardValue CardForId(std::uint8_t id, std::uint8_t wildRank) {
    std::uint8_t rank;
    std::uint8_t suitBit;
    if (id >= 52) {
        rank = id == 52 ? rules::kRankSmallJoker : rules::kRankBigJoker;
        suitBit = 1;
    } else {
        // Four ids per rank, one per suit bit: id 17 gives rank kRankLowest + 4 and suit bit 1 <<
        // 1 = 2.
        rank = static_cast<std::uint8_t>(rules::kRankLowest + id / 4);
        suitBit = static_cast<std::uint8_t>(1u << (id % 4));
    }
    return rules::MakeCard(rank, suitBit, rank == wildRank, id);
}

CardValue WildReference(std::uint8_t wildRank) {
    return rules::MakeCard(wildRank, 1, true, 0);
}

Deal DealHand(std::mt19937_64& rng) {
    std::array<std::uint8_t, kDeckSize> ids;
    std::iota(ids.begin(), ids.end(), std::uint8_t{0});
    std::shuffle(ids.begin(), ids.end(), rng);

    Deal deal;
    deal.wildRank = static_cast<std::uint8_t>(
        std::uniform_int_distribution<int>(rules::kRankLowest, rules::kRankTwo)(rng));
    for (int seat = 0; seat < 4; ++seat) {
        deal.hands[seat].reserve(kHandSize + 2);
        for (int i = 0; i < kHandSize; ++i) {
            // Seat s takes shuffled positions 13s..13s+12, so the four seats use 0..51 and leave
            // 52 and 53 for the bottom.
            deal.hands[seat].push_back(CardForId(ids[seat * kHandSize + i], deal.wildRank));
        }
    }
    deal.bottom[0] = CardForId(ids[52], deal.wildRank);
    deal.bottom[1] = CardForId(ids[53], deal.wildRank);
    return deal;
}

} // namespace kesto::server
