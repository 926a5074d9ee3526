// ClassifySelection over arbitrary selections and table types. Invariants:
// never more readings than the table holds; every reading accounts for every
// card (one rank per card, each natural card's rank among them as often as the
// card is there); ranks name cards (sequences only 4..14, consecutive); every
// reading can be encoded into a play, and the play reads back as that reading.

#include "core/rules/classify.h"
#include "core/rules/compare.h"
#include "core/rules/play.h"
#include "tests/fuzz/core/rules/fuzz_cards.h"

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

void CheckReading(const Reading& r, std::span<const CardValue> cards, HandType table) {
    Check(r.count == cards.size());
    std::array<int, 256> natural{};
    for (const CardValue c : cards) {
        if (!IsWild(c)) {
            ++natural[RankOf(c)];
        }
    }
    std::array<int, 256> inReading{};
    for (const std::uint8_t rank : r.Ranks()) {
        Check(IsCardRank(rank));
        ++inReading[rank];
    }
    for (std::size_t rank = 0; rank < 256; ++rank) {
        Check(inReading[rank] >= natural[rank]);
    }
    if (r.type == HandType::Straight || r.type == HandType::PairStraight) {
        const int group = r.type == HandType::Straight ? 1 : 2;
        for (std::size_t i = 0; i < r.count; ++i) {
            Check(r.ranks[i] >= kRankFour && r.ranks[i] <= kRankAce);
            Check(r.ranks[i] == r.ranks[0] + static_cast<int>(i) / group);
        }
    }
    const auto play = EncodeReading(r, cards);
    Check(play.has_value());
    std::array<bool, kMaxPlayCards> used{};
    for (int i = 0; i < play->count; ++i) {
        Check(!used[play->selectionIndex[static_cast<std::size_t>(i)]]);
        used[play->selectionIndex[static_cast<std::size_t>(i)]] = true;
    }
    // The receiving side rebuilds the reading, where substitutes fit the card value.
    const bool substitutesFit = std::all_of(r.ranks.begin(), r.ranks.begin() + r.count,
                                            [](std::uint8_t x) { return x <= 15; });
    const bool cleanCards =
        std::all_of(cards.begin(), cards.end(), [](CardValue c) { return StandsForOf(c) == 0; });
    if (substitutesFit && cleanCards) {
        const auto back = ReadingOfClaimedPlay(table, r.type, play->Cards(), play->WildRecords());
        Check(back.has_value() && std::ranges::equal(back->Ranks(), r.Ranks()));
    }
    (void)BeatsTablePlay(r.type, r.Ranks(), table, r.Ranks());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const auto table = static_cast<HandType>(data[0] % 14);
    auto cards = fuzz::CardsFrom(data + 1, size - 1);
    // Natural cards first, then wild cards, as the play action lists them.
    std::stable_partition(cards.begin(), cards.end(), [](CardValue c) { return !IsWild(c); });
    const Readings readings = ClassifySelection(table, cards);
    Check(readings.count >= 0 && readings.count <= kMaxReadings);
    if (readings.result == 0) {
        // Only the early stop at a full table leaves readings behind a refusal.
        Check(readings.count == 0 || readings.count == kMaxReadings);
        return 0;
    }
    Check(readings.count >= 1);
    for (const Reading& r : readings.Valid()) {
        CheckReading(r, cards, table);
    }
    return 0;
}
