// ComputeHints over arbitrary hands and table plays, held to the step-by-step
// reference search. Invariants: never more hints than the table holds; ranks
// name cards; every hint can be raised from the hand (natural cards of each
// rank, or the wild cards as a group of their own rank).
// The joker pair is the exception: it is listed on the count of jokers alone.

#include "core/rules/hints.h"
#include "tests/fuzz/core/rules/fuzz_cards.h"
#include "tests/unit/core/rules/reference_rules.h"

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace kesto::rules;

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const auto table = static_cast<HandType>(data[0] % 14);
    const std::uint8_t wildRank = data[1];
    const std::size_t tableCount = std::min<std::size_t>(data[2] % 24, size - 3);
    const std::span<const std::uint8_t> tableRanks(data + 3, tableCount);
    const auto hand = fuzz::CardsFrom(data + 3 + tableCount, size - 3 - tableCount);

    const Hints hints = ComputeHints(table, tableRanks, hand, wildRank);
    Check(hints.count >= 0 && hints.count <= kMaxHints);

    std::array<int, 256> natural{};
    int wild = 0;
    for (const CardValue c : hand) {
        if (IsWild(c)) {
            ++wild;
        } else {
            ++natural[RankOf(c)];
        }
    }
    for (const Hint& h : hints.Valid()) {
        Check(h.rankCount >= 1 && h.rankCount <= kMaxPlayCards);
        std::array<int, 256> need{};
        for (const std::uint8_t r : h.Ranks()) {
            Check(IsCardRank(r));
            ++need[r];
        }
        // The joker pair is offered whenever two jokers are held; only a hand
        // from no real pack holds two of the same.
        if (h.type == HandType::Bomb && h.rankCount == 2) {
            Check(natural[kRankSmallJoker] + natural[kRankBigJoker] == 2);
            continue;
        }
        for (std::size_t r = 0; r < 256; ++r) {
            Check(need[r] <= natural[r] || (r == wildRank && need[r] == wild));
        }
    }

    const Hints slow = reference::ComputeHints(table, tableRanks, hand, wildRank);
    Check(slow.count == hints.count);
    for (int i = 0; i < hints.count; ++i) {
        const Hint& a = hints.entries[static_cast<std::size_t>(i)];
        const Hint& b = slow.entries[static_cast<std::size_t>(i)];
        Check(a.type == b.type && a.count == b.count && std::ranges::equal(a.Ranks(), b.Ranks()));
    }
    return 0;
}
