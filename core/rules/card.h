#pragma once
// The card model: one 32-bit CardValue per card and everything read from it
// (rank, suit, wild flag, card id, face index, substitute rank), the rank codes
// with their strength order and names, the rank counting array, BitIndex and
// the descending rank sort. Pure functions, no allocation.
//
// CardValue layout (little-endian on the wire, byte 0 first):
//   byte 0 bits 0..3  suit bit: 1 diamonds, 2 clubs, 4 hearts, 8 spades (jokers carry 1)
//   byte 0 bits 4..7  standsFor: the rank a played wild card stands for, else 0
//   byte 1            rank code 3..17 (a wild card keeps its own rank here)
//   byte 2 bits 0..3  wild flag, 1 = wild
//   byte 3            the server's card id, copied into plays, never interpreted

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kesto::rules {

using CardValue = std::uint32_t;

// Rank codes. 3..10 are the number cards; the two stands above the ace and the
// three above the two (see RankOrderIndex).
inline constexpr std::uint8_t kRankLowest = 3;
inline constexpr std::uint8_t kRankThree = 3;
inline constexpr std::uint8_t kRankFour = 4;
inline constexpr std::uint8_t kRankJack = 11;
inline constexpr std::uint8_t kRankQueen = 12;
inline constexpr std::uint8_t kRankKing = 13;
inline constexpr std::uint8_t kRankAce = 14;
inline constexpr std::uint8_t kRankTwo = 15;
inline constexpr std::uint8_t kRankSmallJoker = 16;
inline constexpr std::uint8_t kRankBigJoker = 17;
inline constexpr std::uint8_t kRankHighest = 17;

inline constexpr std::uint8_t kSuitDiamonds = 1;
inline constexpr std::uint8_t kSuitClubs = 2;
inline constexpr std::uint8_t kSuitHearts = 4;
inline constexpr std::uint8_t kSuitSpades = 8;

constexpr std::uint8_t RankOf(CardValue v) {
    return static_cast<std::uint8_t>(v >> 8);
}
constexpr bool IsWild(CardValue v) {
    return ((v >> 16) & 0x0F) == 1;
}
constexpr std::uint8_t SuitBitOf(CardValue v) {
    return static_cast<std::uint8_t>(v & 0x0F);
}
constexpr std::uint8_t StandsForOf(CardValue v) {
    return static_cast<std::uint8_t>((v >> 4) & 0x0F);
}
constexpr std::uint8_t CardIdOf(CardValue v) {
    return static_cast<std::uint8_t>(v >> 24);
}
constexpr std::uint8_t LowByteOf(CardValue v) {
    return static_cast<std::uint8_t>(v);
}

// A rank code that names a card (3..17).
constexpr bool IsCardRank(int rank) {
    return rank >= kRankLowest && rank <= kRankHighest;
}
constexpr bool IsJokerRank(int rank) {
    return rank == kRankSmallJoker || rank == kRankBigJoker;
}

// The number of times x can be halved while it is greater than 1: turns a
// one-bit code (suit bit, seat mask) into its index. 0 for x <= 1.
constexpr std::uint8_t BitIndex(std::int64_t x) {
    std::uint8_t n = 0;
    while (x > 1) {
        x /= 2;
        ++n;
    }
    return n;
}

constexpr std::uint8_t SuitIndexOf(CardValue v) {
    return BitIndex(SuitBitOf(v));
}

// The key under which the view finds a card's picture: rank + 16 * suit index.
constexpr int FaceIndexOf(CardValue v) {
    return RankOf(v) + 16 * SuitIndexOf(v);
}

// The same card with the substitute rank written into byte 0 (rank * 16 + byte 0),
// as a wild card is sent back in a play. Only ranks up to 15 fit; byte 0 never
// carries into the rank byte.
constexpr CardValue WithSubstitute(CardValue v, std::uint8_t rank) {
    const std::uint32_t low = (static_cast<std::uint32_t>(rank) * 16u + LowByteOf(v)) & 0xFFu;
    return (v & 0xFFFFFF00u) | low;
}

constexpr CardValue MakeCard(std::uint8_t rank, std::uint8_t suitBit, bool wild = false,
                             std::uint8_t cardId = 0) {
    return static_cast<CardValue>(suitBit & 0x0F) | (static_cast<CardValue>(rank) << 8) |
           (static_cast<CardValue>(wild ? 1 : 0) << 16) | (static_cast<CardValue>(cardId) << 24);
}

// Position of a rank in the strength order 4 < 5 < ... < A < 2 < 3 < small
// joker < big joker: 0 for the 4 up to 14 for the big joker, -1 for a code
// that names no card. The code order is the strength order except that the 3
// sits between the two and the small joker.
constexpr int RankOrderIndex(int rank) {
    if (!IsCardRank(rank)) {
        return -1;
    }
    if (rank == kRankThree) {
        return 12;
    }
    if (rank <= kRankTwo) {
        return rank - kRankFour;
    }
    return rank - 3; // jokers: 13, 14
}

// The rank's name as the readings list shows it ("3".."10", "J", "Q", "K",
// "A", "2", "小王", "大王"), UTF-8; empty for a code that names no card.
std::string_view RankName(int rank);

// 18 counters: index 0 counts the wild cards, 3..17 the natural cards of that
// rank, 1 and 2 stay 0.
struct RankHistogram {
    std::array<std::int16_t, 18> counts{};

    std::int16_t& operator[](std::size_t i) { return counts[i]; }
    std::int16_t operator[](std::size_t i) const { return counts[i]; }
    bool operator==(const RankHistogram&) const = default;
};

// Wild cards go to index 0, every other card to its rank. A natural card whose
// rank names no card is left out: it has no place in the counters.
RankHistogram HistogramOf(std::span<const CardValue> cards);

// Largest first. Works on any integer element type (rank lists are bytes in
// messages and 16-bit in the table state).
template <typename T> void SortRanksDescending(std::span<T> values) {
    std::sort(values.begin(), values.end(), [](T a, T b) { return a > b; });
}

} // namespace kesto::rules
