#pragma once
// Hands played between two bot policies without a table, connections or
// clocks: the same deal, bidding, play checks and scoring as a table, so a
// policy can be measured against another. Duplicate play: every deal of a
// frozen, seeded set is played once for each of eight arrangements, A alone
// in seat 0..3 against three B seats and B alone in seat 0..3 against three
// A seats, so the luck of the cards and of the seats cancels out.

#include "server/game/bot.h"

#include <array>
#include <cstdint>

namespace kesto::server {

// The two sides of a match.
enum class MatchSide : std::uint8_t { A, B };
inline constexpr int kMatchSides = 2;
// Four seats for the lone policy, times which policy is alone.
inline constexpr int kArrangements = 8;

struct BotMatchConfig {
    BotPolicy a = BotPolicy::Planned;
    BotPolicy b = BotPolicy::Basic;
    int deals = 1;
    std::uint64_t seed = 0;
    // Card play alone: the deal's first seat is banker without a bidding (so
    // the arrangements put each policy in the banker's seat in turn).
    bool fixedBanker = false;
};

// A mean over deals and its 95 % interval (normal approximation over the
// per-deal means, so the hands of one deal count as one observation).
struct MatchEstimate {
    double mean = 0;
    double halfWidth = 0; // the interval is mean ± halfWidth
    int deals = 0;        // deals that had a hand of this kind
};

// The figures for A against B over one kind of hand.
struct MatchFigures {
    // Per hand: (1 + share of A's seats that won - share of B's seats that
    // won) / 2, where a seat wins when its side (the banker, or the three
    // others) went out first. 1 when A's seats won and B's lost, 0 the other
    // way, 0.5 when both policies sat on the winning side as much.
    MatchEstimate wp;
    // Per hand: the mean result of A's seats less the mean result of B's
    // seats, in base stakes (the stake times the hand's doublings, as the
    // scoring rules count each seat).
    MatchEstimate adp;
};

// How long a side's policy took for its plays (wall time, so unlike the
// figures it varies from run to run; to within about a tenth).
struct DecisionTimes {
    double p50Micros = 0;
    double p95Micros = 0;
};

struct BotMatchResult {
    int hands = 0;
    MatchFigures overall;
    // By role, duplicate-fair as well: per deal, A's seats that were banker
    // against B's seats that were banker (the same cards in the mirrored
    // arrangements), WP as (1 + A's banker win rate - B's) / 2 and ADP as
    // the mean banker result of A less that of B. Likewise for the seats
    // that were not banker. Deals where one side never had the role are
    // left out.
    MatchFigures aBanker;
    MatchFigures aNotBanker;
    std::array<int, kMatchSides> bankerHands{}; // per side: hands its seat was banker
    // Per side and seat: hands the side's policy sat alone in that seat.
    std::array<std::array<int, 4>, kMatchSides> aloneInSeat{};
    std::array<std::int64_t, kMatchSides> units{}; // per side: the sum of its seats' results
    std::array<DecisionTimes, kMatchSides> playTimes{};
    int refusals = 0;        // plays the rules library's checks refused (none expected)
    int unfinishedHands = 0; // hands cut off by the turn guard (none expected)

    double ABankerShare() const {
        return hands > 0 ? static_cast<double>(bankerHands[0]) / hands : 0.0;
    }
};

// Which policy sits in each seat for an arrangement 0..7: A alone in seat k
// for k < 4, B alone in seat k - 4 otherwise.
std::array<MatchSide, 4> MatchArrangement(int arrangement);

// Deterministic for a config.
BotMatchResult PlayBotMatch(const BotMatchConfig& config);

// The old shape: the whole game, `a` against `b`.
inline BotMatchResult PlayBotMatch(BotPolicy a, BotPolicy b, int deals, std::uint64_t seed) {
    return PlayBotMatch(BotMatchConfig{a, b, deals, seed, false});
}

} // namespace kesto::server
