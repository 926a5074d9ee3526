/*
 * Shared helpers for the bot policies: seat masks, a hand sorted into natural cards by rank and
 * wild cards, card lists built for a play, and plays encoded into PlayMessages through the rules
 * library.
 */
#include "server/game/bot_moves.h"

#include <algorithm>

namespace kesto::server {

using rules::HandType;
using rules::RankOf;
using rules::RankOrderIndex;

// seat & 3 keeps the shift within bits 0..3, so seat 5 gives the mask of seat 1, 0b0010.
std::uint8_t MaskOfSeat(int seat) {
    return static_cast<std::uint8_t>(1u << (seat & 3));
}

// Wild is tested first, so a wild card never lands in byRank_; a card that is not wild and whose
// rank is not a card rank is dropped.
HandCards::HandCards(std::span<const CardValue> hand) {
    for (CardValue c : hand) {
        if (rules::IsWild(c)) {
            wild_.Add(c);
        } else if (rules::IsCardRank(RankOf(c))) {
            byRank_[RankOf(c)].Add(c);
        }
    }
}

// All or nothing: natural cards are gathered while the wild shortfall adds up, and everything is
// discarded if the wild cards run short. For example, low 5, length 3, width 2 with one 5, two 6s
// and no 7 needs 1 + 0 + 2 = 3 wild cards.
CardList HandCards::Take(int low, int length, int width) const {
    CardList out;
    std::size_t wildNeeded = 0;
    for (int r = low; r < low + length; ++r) {
        const int natural = std::min(Natural(r), width);
        for (int i = 0; i < natural; ++i) {
            out.Add(byRank_[r].cards[i]);
        }
        wildNeeded += static_cast<std::size_t>(width - natural);
    }
    if (wildNeeded > wild_.size) {
        return {};
    }
    for (std::size_t i = 0; i < wildNeeded; ++i) {
        out.Add(wild_.cards[i]);
    }
    return out;
}

CardList HandCards::Wilds(int n) const {
    CardList out;
    for (int i = 0; i < n && i < Wild(); ++i) {
        out.Add(wild_.cards[i]);
    }
    return out;
}

CardList HandCards::All() const {
    CardList out;
    for (const CardList& rank : byRank_) {
        for (std::size_t i = 0; i < rank.size; ++i) {
            out.Add(rank.cards[i]);
        }
    }
    for (std::size_t i = 0; i < wild_.size; ++i) {
        out.Add(wild_.cards[i]);
    }
    return out;
}

protocol::PlayMessage Pass(std::uint8_t mask) {
    protocol::PlayMessage m;
    m.seatMask = mask;
    return m;
}

protocol::PlayMessage Encode(std::uint8_t mask, const rules::Reading& r,
                             std::span<const CardValue> cards) {
    if (auto encoded = rules::EncodeReading(r, cards)) {
        return PlayMessageOf(mask, *encoded);
    }
    protocol::PlayMessage empty;
    empty.seatMask = mask;
    empty.action = protocol::PlayAction::Play;
    return empty;
}

// Returns -1 when the reading has no ranks.
int HighestStrength(const rules::Reading& r) {
    int best = -1;
    for (std::uint8_t rank : r.Ranks()) {
        best = std::max(best, RankOrderIndex(rank));
    }
    return best;
}

// The strict less-than keeps the earliest card among equal strengths, except that a natural card
// replaces a picked wild one, so wild cards are kept back.
protocol::PlayMessage LowestSingle(std::uint8_t seatMask, std::span<const CardValue> hand) {
    protocol::PlayMessage m;
    m.seatMask = seatMask;
    if (hand.empty()) {
        return m; // a pass: nothing to lead
    }
    const CardValue* pick = &hand[0];
    for (const CardValue& c : hand) {
        const int a = RankOrderIndex(RankOf(c));
        const int b = RankOrderIndex(RankOf(*pick));
        if (a < b || (a == b && rules::IsWild(*pick) && !rules::IsWild(c))) {
            pick = &c;
        }
    }
    rules::Reading r{};
    r.type = HandType::Single;
    r.count = 1;
    r.ranks[0] = RankOf(*pick);
    return Encode(seatMask, r, std::span<const CardValue>(pick, 1));
}

} // namespace kesto::server
