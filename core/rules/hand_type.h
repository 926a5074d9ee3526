#pragma once
// Hand types and readings: the HandType codes that travel in play messages and
// the table state, one Reading (a type and the ranks the cards stand for) and
// the fixed-size Readings table that ClassifySelection fills.

#include <array>
#include <cstdint>
#include <span>

namespace kesto::rules {

// The codes are the protocol's; 5..8 are unused, 0 means an empty table.
enum class HandType : std::uint8_t {
    None = 0,
    Single = 1,
    Pair = 2,
    Straight = 3,
    PairStraight = 4,
    Triple = 9,
    Bomb = 10,
    FoursPair = 11,
    FoursTriple = 12,
};

constexpr int CodeOf(HandType t) {
    return static_cast<int>(t);
}

inline constexpr int kMaxPlayCards = 20;
inline constexpr int kMaxReadings = 10;

// One interpretation of a selection. In a sequence reading the ranks run from
// the lowest up, each once (Straight) or twice (PairStraight); otherwise they
// are the ranks of the input cards in input order. Entries past `count` are
// not meaningful.
struct Reading {
    HandType type;
    std::uint8_t count;
    std::array<std::uint8_t, kMaxPlayCards> ranks;

    std::span<const std::uint8_t> Ranks() const { return {ranks.data(), count}; }
};

// Up to 10 readings filled from index 0. `result` is what the classification
// returns: 0 when the selection has no usable reading; the HandType code for a
// direct kind; for sequences the sum of 2^(type-1) over the types that gave
// readings (4 Straight, 8 PairStraight). Note that the early stops at a full
// table can leave `count` above 0 with `result` 0: callers test `result`
// first, then use `count`.
struct Readings {
    std::uint16_t result = 0;
    int count = 0;
    std::array<Reading, kMaxReadings> entries;

    std::span<const Reading> Valid() const {
        return {entries.data(), static_cast<std::size_t>(count)};
    }
};

} // namespace kesto::rules
