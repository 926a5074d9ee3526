#pragma once
// The two arrangements of a hand, as pure functions over card values: by
// groups (larger groups first) and by rank (jokers, then 3s, then the rest
// from the highest down). Each sorts the cards in place and returns where each
// slot's new card came from, so a view can move whatever belongs to a card
// (its raised state, for the arrangement by groups) along with it.

#include "core/rules/card.h"

#include <span>
#include <vector>

namespace kesto::rules {

// After the call, cards[k] is the card that was at cards[from[k]] before.
using SlotMoves = std::vector<int>;

// Larger groups first (the count of a card's rank among the cards); within a
// group size: big joker, small joker, 3, 2, A, K ... 4; within a rank the
// higher suit bit first. Two 3s of equal group size are never exchanged with
// each other.
// With `wildFirst` the groups count natural cards only and the wild cards come
// before every group, ordered like the rest.
SlotMoves ArrangeHandByGroups(std::span<CardValue> cards, bool wildFirst);

// Jokers (big before small), then every card of rank 3, then the rest by
// descending key: rank, then suit bit; with `wildFirst` the wild flag leads the
// key, so the wild cards come right after the 3s. Two 3s are never exchanged
// with each other.
SlotMoves ArrangeHandByRank(std::span<CardValue> cards, bool wildFirst);

// Moves per-slot values (raised flags, image indices...) the way an
// arrangement moved the cards: afterwards values[k] is what values[from[k]]
// was. Values past the moves are left alone.
template <typename T> void ApplySlotMoves(const SlotMoves& from, std::span<T> values) {
    const std::vector<T> before(values.begin(), values.end());
    for (std::size_t k = 0; k < from.size() && k < values.size(); ++k) {
        const auto source = static_cast<std::size_t>(from[k]);
        if (source < before.size()) {
            values[k] = before[source];
        }
    }
}

} // namespace kesto::rules
