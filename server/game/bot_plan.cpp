#include "server/game/bot_plan.h"

#include <algorithm>

namespace kesto::server {
namespace {

using rules::HandType;
using rules::RankOrderIndex;

constexpr int kMinSequenceRanks = 3;
constexpr int kMaxStraightRanks = 11;
constexpr int kMaxPairStraightRanks = 10; // a play holds at most 20 cards

// What a sequence costs besides its own turn, in tenths of a turn: a triple
// it breaks loses the trick a triple takes; a pair it splits leaves a loose
// single; a wild card it spends could have filled something longer later.
constexpr int kBreakTriple = 8;
constexpr int kSplitPair = 2;
constexpr int kWildSpent = 2;

// Credits by strength index (RankOrderIndex): a single or pair of the highest
// ranks takes its trick most of the time; lower ones rarely do.
constexpr int kStrengthAce = 10;
constexpr int kStrengthTwo = 11;
constexpr int kStrengthThree = 12;
constexpr int kStrengthSmallJoker = 13;
constexpr int kStrengthBigJoker = 14;

// Wild cards left out of the sequences pair up: one turn per two.
int WildTurns(int wild) {
    return (wild + 1) / 2;
}

struct SequencePick {
    int gain = 0;
    PlanGroup group;
};

// The sequence that saves the most turns when taken out of the counts, natural
// cards first and wild cards filling the gaps. gain 0 when none saves any.
SequencePick BestSequence(const std::array<std::uint8_t, 18>& n, int wild) {
    SequencePick best;
    for (int width = 1; width <= 2; ++width) {
        const int maxRanks = width == 1 ? kMaxStraightRanks : kMaxPairStraightRanks;
        const HandType type = width == 1 ? HandType::Straight : HandType::PairStraight;
        for (int start = rules::kRankFour; start <= rules::kRankAce; ++start) {
            int gain = 0;
            int used = 0;
            for (int end = start; end <= rules::kRankAce && end - start < maxRanks; ++end) {
                const int have = n[end];
                const int take = std::min(have, width);
                const int fill = width - take;
                if (used + fill > wild) {
                    break;
                }
                used += fill;
                if (have > 0 && have == take) {
                    gain += kTurnWeight; // this rank no longer needs a turn of its own
                } else if (have == 3) {
                    gain -= kBreakTriple;
                } else if (have == 2 && take == 1) {
                    gain -= kSplitPair;
                }
                const int ranks = end - start + 1;
                if (ranks < kMinSequenceRanks) {
                    continue;
                }
                const int total = gain - kTurnWeight +
                                  kTurnWeight * (WildTurns(wild) - WildTurns(wild - used)) -
                                  kWildSpent * used;
                const bool longer = ranks * width > best.group.Cards();
                if (total > best.gain || (total > 0 && total == best.gain && longer)) {
                    best.gain = total;
                    best.group = {
                        type, static_cast<std::uint8_t>(start), static_cast<std::uint8_t>(ranks),
                        static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(used)};
                }
            }
        }
    }
    return best;
}

} // namespace

HandShape HandShape::Of(std::span<const rules::CardValue> hand) {
    HandShape s;
    for (rules::CardValue c : hand) {
        const int rank = rules::RankOf(c);
        if (!rules::IsCardRank(rank)) {
            continue;
        }
        if (rules::IsWild(c)) {
            ++s.wild;
            s.wildRank = static_cast<std::uint8_t>(rank);
        } else {
            ++s.natural[rank];
        }
    }
    return s;
}

int HandShape::Cards() const {
    int total = wild;
    for (std::uint8_t n : natural) {
        total += n;
    }
    return total;
}

int ControlCredit(const PlanGroup& g) {
    const int s = g.TopStrength();
    switch (g.type) {
    case HandType::Bomb:
    case HandType::FoursPair:
    case HandType::FoursTriple:
        return g.low == rules::kRankSmallJoker ? 12 : 10;
    case HandType::Triple:
        return 5 + s / 3; // beats every single, pair and sequence; higher ones beat triples
    case HandType::Single:
        if (s >= kStrengthBigJoker) {
            return 10;
        }
        if (s == kStrengthSmallJoker) {
            return 8;
        }
        if (s == kStrengthThree) {
            return 6;
        }
        if (s == kStrengthTwo) {
            return 4;
        }
        return s == kStrengthAce ? 2 : 0;
    case HandType::Pair:
        if (s >= kStrengthThree) {
            return 7;
        }
        if (s == kStrengthTwo) {
            return 5;
        }
        if (s == kStrengthAce) {
            return 3;
        }
        return s == kStrengthAce - 1 ? 1 : 0;
    case HandType::Straight:
    case HandType::PairStraight:
        // Few hands hold a longer or higher sequence of the same length.
        return (g.High() == rules::kRankAce ? 2 : 0) + (g.Cards() >= 6 ? 2 : 0);
    case HandType::None:
        break;
    }
    return 0;
}

HandPlan PlanHand(const HandShape& shape) {
    HandPlan plan;
    auto n = shape.natural;
    int wild = shape.wild;
    auto add = [&plan](PlanGroup g) {
        if (plan.size < HandPlan::kMaxGroups) {
            plan.groups[plan.size++] = g;
            plan.score += kTurnWeight - ControlCredit(g);
        }
    };
    for (int r = rules::kRankLowest; r <= rules::kRankTwo; ++r) {
        if (n[r] >= 4) {
            add({HandType::Bomb, static_cast<std::uint8_t>(r), 1, 4, 0});
            n[r] -= 4;
        }
    }
    if (n[rules::kRankSmallJoker] > 0 && n[rules::kRankBigJoker] > 0) {
        add({HandType::Bomb, rules::kRankSmallJoker, 2, 1, 0});
        --n[rules::kRankSmallJoker];
        --n[rules::kRankBigJoker];
    }
    // Each sequence taken out removes at least one turn, so this ends quickly.
    for (SequencePick pick = BestSequence(n, wild); pick.gain > 0; pick = BestSequence(n, wild)) {
        const PlanGroup& g = pick.group;
        for (int r = g.low; r <= g.High(); ++r) {
            n[r] = static_cast<std::uint8_t>(n[r] - std::min<int>(n[r], g.width));
        }
        wild -= g.wilds;
        add(g);
    }
    for (int r = rules::kRankLowest; r <= rules::kRankHighest; ++r) {
        static constexpr std::array<HandType, 4> kByCount = {HandType::None, HandType::Single,
                                                             HandType::Pair, HandType::Triple};
        if (n[r] > 0 && n[r] < kByCount.size()) {
            add({kByCount[n[r]], static_cast<std::uint8_t>(r), 1, n[r], 0});
        }
    }
    for (; wild >= 2; wild -= 2) {
        add({HandType::Pair, shape.wildRank, 1, 2, 2});
    }
    if (wild == 1) {
        add({HandType::Single, shape.wildRank, 1, 1, 1});
    }
    return plan;
}

} // namespace kesto::server
