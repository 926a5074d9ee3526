#include "core/rules/arrange.h"

#include <array>
#include <numeric>
#include <utility>

namespace kesto::rules {

namespace {

// The rank byte read as signed, as the arrangement compares it.
int SignedRank(CardValue v) {
    return static_cast<std::int8_t>(RankOf(v));
}
bool IsJokerForOrder(CardValue v) {
    return SignedRank(v) >= kRankSmallJoker;
}

// Both arrangements are exchange sorts over slot pairs (j before i): each
// exchange swaps two slots' cards, and the moves record it.
template <typename MustComeFirst>
SlotMoves ExchangeSort(std::span<CardValue> cards, MustComeFirst mustComeFirst) {
    SlotMoves from(cards.size());
    std::iota(from.begin(), from.end(), 0);
    for (std::size_t i = 0; i + 1 < cards.size(); ++i) {
        for (std::size_t j = i + 1; j < cards.size(); ++j) {
            if (mustComeFirst(cards[j], cards[i])) {
                std::swap(cards[i], cards[j]);
                std::swap(from[i], from[j]);
            }
        }
    }
    return from;
}

} // namespace

SlotMoves ArrangeHandByGroups(std::span<CardValue> cards, bool wildFirst) {
    std::array<int, 256> count{};
    for (const CardValue c : cards) {
        if (!(wildFirst && IsWild(c))) {
            ++count[RankOf(c)];
        }
    }
    // A wild card's group counts as 10, above any natural group of one pack.
    auto groupOf = [&](CardValue c) { return wildFirst && IsWild(c) ? 10 : count[RankOf(c)]; };
    auto key = [&](CardValue c) { return wildFirst ? (c & 0xFFFFFFu) : (c & 0xFFFFu); };
    return ExchangeSort(cards, [&](CardValue b, CardValue a) {
        const int ga = groupOf(a);
        const int gb = groupOf(b);
        if (ga != gb) {
            return ga < gb;
        }
        if (RankOf(a) == kRankThree) {
            return IsJokerForOrder(b);
        }
        if (RankOf(b) == kRankThree) {
            return !IsJokerForOrder(a);
        }
        return key(a) < key(b);
    });
}

SlotMoves ArrangeHandByRank(std::span<CardValue> cards, bool wildFirst) {
    // Jokers lead, then 3s, then the rest by key. The jokers lead the wild
    // cards too: comparing keys alone would put a wild card (flag in byte 2)
    // before the jokers while the 3s still go before it and after the jokers,
    // an order with no consistent answer.
    auto orderClass = [](CardValue c) {
        if (IsJokerForOrder(c)) {
            return 0;
        }
        return SignedRank(c) == kRankThree ? 1 : 2;
    };
    auto key = [&](CardValue c) -> std::int32_t {
        return wildFirst ? static_cast<std::int32_t>(c & 0xFFFFFFu)
                         : static_cast<std::int16_t>(c & 0xFFFFu);
    };
    return ExchangeSort(cards, [&](CardValue j, CardValue i) {
        const int cj = orderClass(j);
        const int ci = orderClass(i);
        if (cj != ci) {
            return cj < ci;
        }
        return ci != 1 && key(j) > key(i); // two 3s are never exchanged
    });
}

} // namespace kesto::rules
