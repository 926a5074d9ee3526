#pragma once
// How a bot sees its hand: the cards counted by rank with the wild cards apart
// (HandShape), and a plan that splits them into the plays that empty the hand
// in few turns (PlanHand). A plan's score weighs the turns it needs against
// the tricks its high cards, triples and bombs can take; the bots compare the
// scores of what a play would leave behind. Pure arithmetic over counts: no
// allocation, so a bot can weigh every candidate play in microseconds.

#include "core/rules/card.h"
#include "core/rules/hand_type.h"

#include <array>
#include <cstdint>
#include <span>

namespace kesto::server {

struct HandShape {
    std::array<std::uint8_t, 18> natural{}; // natural cards by rank code 3..17
    int wild = 0;
    std::uint8_t wildRank = 0; // the rank of the wild cards held (0 without any)

    static HandShape Of(std::span<const rules::CardValue> hand);
    int Cards() const;
};

// One play of a plan: `length` consecutive ranks from `low` with `width` cards
// each (a single, pair, triple or four of a kind has length 1; the joker pair
// is low 16, length 2, width 1). `wilds` of its cards are wild cards: the gaps
// of a sequence, or the wild single or pair.
struct PlanGroup {
    rules::HandType type = rules::HandType::None;
    std::uint8_t low = 0;
    std::uint8_t length = 1;
    std::uint8_t width = 1;
    std::uint8_t wilds = 0;

    int Cards() const { return length * width; }
    std::uint8_t High() const { return static_cast<std::uint8_t>(low + length - 1); }
    // Strength of the highest rank (0 for a 4 up to 14 for the big joker).
    int TopStrength() const { return rules::RankOrderIndex(High()); }
    bool IsBomb() const { return type == rules::HandType::Bomb; }
    bool IsSequence() const {
        return type == rules::HandType::Straight || type == rules::HandType::PairStraight;
    }
};

// The score is in tenths of a turn: ten per play the plan needs, less the
// credit of plays likely to take their trick. Lower is better.
struct HandPlan {
    static constexpr int kMaxGroups = 20;
    std::array<PlanGroup, kMaxGroups> groups{};
    int size = 0;
    int score = 0;

    std::span<const PlanGroup> Groups() const {
        return {groups.data(), static_cast<std::size_t>(size)};
    }
    int Moves() const { return size; }
};

inline constexpr int kTurnWeight = 10;

HandPlan PlanHand(const HandShape& shape);

// The credit of one play: how likely it is to take its trick, in tenths of a
// turn (a bomb's full ten makes it free).
int ControlCredit(const PlanGroup& g);

} // namespace kesto::server
