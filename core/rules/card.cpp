/*
 * Keeps the card model's two out-of-line helpers: the rank-name lookup and the counting of cards
 * into RankHistogram, with wild cards kept apart from naturals.
 */
#include "core/rules/card.h"

namespace kesto::rules {

std::string_view RankName(int rank) {
    // Indexed by the rank code itself; slots 0..2 are padding that the IsCardRank guard never
    // reaches.
    static constexpr std::array<std::string_view, 18> kNames = {"",  "",  "",  "3", "4",    "5",
                                                                "6", "7", "8", "9", "10",   "J",
                                                                "Q", "K", "A", "2", "小王", "大王"};
    return IsCardRank(rank) ? kNames[static_cast<std::size_t>(rank)] : std::string_view{};
}

RankHistogram HistogramOf(std::span<const CardValue> cards) {
    RankHistogram h;
    for (const CardValue card : cards) {
        if (IsWild(card)) {
            ++h[0];
        } else if (IsCardRank(RankOf(card))) {
            ++h[RankOf(card)];
        }
    }
    return h;
}

} // namespace kesto::rules
