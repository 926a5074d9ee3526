#pragma once
// What every bot policy works with: the view of the table a bot acts on, its
// hand sorted into cards by rank with the wild cards apart, and the plays it
// sends, encoded by the rules library as a client would send them.

#include "core/protocol/messages/play_message.h"
#include "core/rules/play.h"
#include "server/game/play_check.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kesto::server {

// What a bot may know when it acts: its own cards and what is public.
struct BotView {
    int seat = 0;
    int banker = -1; // -1 while the bidding runs
    std::span<const CardValue> hand;
    TablePlay table;      // type None when the bot leads
    int tablePlayer = -1; // the seat whose play is on the table
    std::array<int, 4> cardCounts{};
};

std::uint8_t MaskOfSeat(int seat);

// A small fixed list of cards; no play exceeds 20 cards.
struct CardList {
    std::array<CardValue, rules::kMaxPlayCards> cards{};
    std::size_t size = 0;
    void Add(CardValue c) {
        if (size < cards.size()) {
            cards[size++] = c;
        }
    }
    std::span<const CardValue> View() const { return {cards.data(), size}; }
};

// The hand's cards by rank, wild cards apart, to pick the cards of a play.
// Lists are built natural cards first, then wild cards: the order the rules
// library reads a selection in.
class HandCards {
public:
    explicit HandCards(std::span<const CardValue> hand);

    int Natural(int rank) const { return static_cast<int>(byRank_[rank].size); }
    int Wild() const { return static_cast<int>(wild_.size); }

    // `length` ranks from `low`, `width` cards each, natural cards first and
    // wild cards for what is missing. Empty when the wild cards run out.
    CardList Take(int low, int length, int width) const;
    // The first `n` wild cards (fewer when the hand holds fewer).
    CardList Wilds(int n) const;
    CardList All() const;

private:
    std::array<CardList, 18> byRank_;
    CardList wild_;
};

protocol::PlayMessage Pass(std::uint8_t mask);

// The play as a client would send it; an empty play (which the table refuses)
// if the rules library cannot encode it, so such a fault is counted, not hidden.
protocol::PlayMessage Encode(std::uint8_t mask, const rules::Reading& r,
                             std::span<const CardValue> cards);

// The strength (rules::RankOrderIndex) of the highest rank of a reading.
int HighestStrength(const rules::Reading& r);

// The lowest single of a hand by strength, as a play: what a seat leads when
// its turn runs out on a lead.
protocol::PlayMessage LowestSingle(std::uint8_t seatMask, std::span<const CardValue> hand);

} // namespace kesto::server
