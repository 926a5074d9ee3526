#include "server/game/bot_match.h"

#include "server/game/bot_turns.h"
#include "server/game/deal.h"
#include "server/game/scoring.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace kesto::server {
namespace {

// A hand never needs this many turns; reaching it means a policy stalls.
constexpr int kTurnGuard = 1000;
// The scoring rules in units: a base stake of 1 and coins nobody runs out of.
constexpr std::int64_t kEndlessCoins = std::int64_t{1} << 40;
// The two-sided 95 % point of the normal distribution.
constexpr double kZ95 = 1.959964;
// Arrangements below this one put A alone in a seat, the rest B.
constexpr int kAloneA = 4;
// A side holds one seat or three: a mean over its seats times three is a
// whole number, so per-deal sums are kept exactly (identical policies then
// give an ADP of exactly 0 and a WP of exactly 0.5).
constexpr std::int64_t kSeatsLcm = 3;
// WP is (1 + wins of A - wins of B) / 2: kept in these parts of one.
constexpr std::int64_t kWpParts = 2 * kSeatsLcm;

struct HandOutcome {
    bool finished = false;
    int banker = -1;
    int winner = -1;
    std::array<std::int64_t, 4> results{};
    int refusals = 0;
};

void RemoveCards(std::vector<CardValue>& hand, const std::vector<CardValue>& played) {
    for (CardValue c : played) {
        const auto id = rules::CardIdOf(c);
        hand.erase(std::remove_if(hand.begin(), hand.end(),
                                  [id](CardValue h) { return rules::CardIdOf(h) == id; }),
                   hand.end());
    }
}

// Play times counted in buckets an eighth of an octave wide (about 9 %),
// so that a long match keeps a few hundred counters, not every time.
class TimeHistogram {
public:
    void Add(std::int64_t nanos) {
        const double octaves = std::log2(static_cast<double>(std::max<std::int64_t>(nanos, 1)));
        const auto bucket = static_cast<std::size_t>(octaves * kBucketsPerOctave);
        ++counts_[std::min(bucket, counts_.size() - 1)];
        ++total_;
    }
    // The time below which `share` of the plays took, in microseconds (the
    // middle of its bucket).
    double PercentileMicros(double share) const {
        if (total_ == 0) {
            return 0;
        }
        const auto wanted = static_cast<std::uint64_t>(share * static_cast<double>(total_ - 1));
        std::uint64_t seen = 0;
        std::size_t bucket = 0;
        for (; bucket < counts_.size(); ++bucket) {
            seen += counts_[bucket];
            if (seen > wanted) {
                break;
            }
        }
        constexpr double kNanosPerMicro = 1000.0;
        return std::exp2((static_cast<double>(bucket) + 0.5) / kBucketsPerOctave) / kNanosPerMicro;
    }

private:
    static constexpr int kBucketsPerOctave = 8;
    static constexpr int kOctaves = 40; // up to about 18 minutes
    std::array<std::uint64_t, kBucketsPerOctave * kOctaves> counts_{};
    std::uint64_t total_ = 0;
};

using PlayNanos = std::array<TimeHistogram, kMatchSides>;

HandOutcome PlayOneHand(const Deal& deal, int firstSeat, bool fixedBanker,
                        const std::array<BotPolicy, 4>& seats,
                        const std::array<MatchSide, 4>& sides, std::mt19937_64& rng,
                        PlayNanos& nanos) {
    HandOutcome out;
    std::array<std::vector<CardValue>, 4> hands = deal.hands;
    int banker = firstSeat;
    int doublings = 0;
    if (!fixedBanker) {
        Bidding bidding(firstSeat);
        while (auto offer = bidding.Current()) {
            bidding.Answer(BotWantsToBid(hands[offer->seat], offer->kind, rng, seats[offer->seat]));
        }
        banker = bidding.Banker();
        doublings = bidding.Doublings();
    }
    hands[banker].push_back(deal.bottom[0]);
    hands[banker].push_back(deal.bottom[1]);
    out.banker = banker;

    BotTurns turns(banker);
    for (int guard = 0; guard < kTurnGuard && out.winner < 0; ++guard) {
        const int turn = turns.turn;
        const BotView view = turns.View(banker, hands);
        const auto asked = std::chrono::steady_clock::now();
        const protocol::PlayMessage m = ChooseBotPlay(view, rng, seats[turn]);
        const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now() - asked);
        nanos[static_cast<int>(sides[turn])].Add(took.count());
        const bool lead = turns.table.type == HandType::None;
        const bool pass = m.action == protocol::PlayAction::Pass && !lead;
        PlayCheck check;
        if (!pass) {
            check = CheckPlay(m, hands[turn], turns.table);
            if (!check.ok()) {
                // As at a table: a refused lead becomes the lowest single, a
                // refused follow a pass.
                ++out.refusals;
                if (lead) {
                    check =
                        CheckPlay(LowestSingle(static_cast<std::uint8_t>(1u << turn), hands[turn]),
                                  hands[turn], turns.table);
                }
            }
        }
        if (pass || !check.ok()) {
            turns.Pass();
            continue;
        }
        RemoveCards(hands[turn], check.play.cards);
        if (IsBombClass(check.play.type)) {
            ++doublings;
        }
        turns.Play(check.play);
        if (hands[turn].empty()) {
            out.winner = turn;
        }
    }
    if (out.winner < 0) {
        return out;
    }
    out.finished = true;
    SettlementInput in;
    in.baseStake = 1;
    in.banker = banker;
    in.winner = out.winner;
    in.doublings = doublings;
    in.coins.fill(kEndlessCoins);
    const Settlement s = SettleHand(in);
    for (int seat = 0; seat < 4; ++seat) {
        out.results[seat] = s.rows[seat].subtotal;
    }
    return out;
}

// Per-deal values gathered into a mean and a normal-approximation interval.
class DealValues {
public:
    void Add(double value) {
        sum_ += value;
        sumSquares_ += value * value;
        ++deals_;
    }
    MatchEstimate Estimate() const {
        MatchEstimate e;
        e.deals = deals_;
        if (deals_ == 0) {
            return e;
        }
        e.mean = sum_ / deals_;
        if (deals_ > 1) {
            const double variance =
                std::max(0.0, (sumSquares_ - sum_ * e.mean) / static_cast<double>(deals_ - 1));
            e.halfWidth = kZ95 * std::sqrt(variance / deals_);
        }
        return e;
    }

private:
    double sum_ = 0;
    double sumSquares_ = 0;
    int deals_ = 0;
};

struct FigureValues {
    DealValues wp;
    DealValues adp;
    MatchFigures Figures() const { return {wp.Estimate(), adp.Estimate()}; }
};

// One deal's hands of one role (banker, or not banker) per side: results and
// wins summed over the seats of the side that played the role.
struct RoleSums {
    std::array<std::int64_t, kMatchSides> result{};
    std::array<std::int64_t, kMatchSides> wins{};
    std::array<std::int64_t, kMatchSides> seats{};

    void Add(int side, std::int64_t result_, bool won) {
        result[side] += result_;
        wins[side] += won ? 1 : 0;
        ++seats[side];
    }
    // A's seats in the role against B's seats in the same role on the same
    // deal; nothing when one side never played it.
    void AddTo(FigureValues& f) const {
        if (seats[0] == 0 || seats[1] == 0) {
            return;
        }
        const auto mean = [&](const std::array<std::int64_t, kMatchSides>& v, int side) {
            return static_cast<double>(v[side]) / static_cast<double>(seats[side]);
        };
        f.wp.Add((1.0 + mean(wins, 0) - mean(wins, 1)) / 2.0);
        f.adp.Add(mean(result, 0) - mean(result, 1));
    }
};

int SideIndex(MatchSide side) {
    return static_cast<int>(side);
}

} // namespace

std::array<MatchSide, 4> MatchArrangement(int arrangement) {
    const bool aAlone = arrangement < kAloneA;
    const int alone = arrangement % kAloneA;
    std::array<MatchSide, 4> seats{};
    for (int s = 0; s < 4; ++s) {
        seats[s] = (s == alone) == aAlone ? MatchSide::A : MatchSide::B;
    }
    return seats;
}

BotMatchResult PlayBotMatch(const BotMatchConfig& config) {
    BotMatchResult out;
    FigureValues overall;
    FigureValues aBanker;
    FigureValues aNotBanker;
    PlayNanos nanos;
    std::mt19937_64 dealRng(config.seed);
    for (int d = 0; d < config.deals; ++d) {
        const Deal deal = DealHand(dealRng);
        // Every arrangement draws the same numbers, so policies that use
        // them meet the same luck in each.
        const std::uint64_t policySeed = dealRng();
        const int firstSeat = d & 3;
        std::int64_t wpParts = 0;  // this deal's WP summed over its hands, in kWpParts
        std::int64_t adpParts = 0; // this deal's ADP summed over its hands, in thirds
        int finished = 0;
        RoleSums banker;
        RoleSums notBanker;
        for (int k = 0; k < kArrangements; ++k) {
            const std::array<MatchSide, 4> sides = MatchArrangement(k);
            std::array<BotPolicy, 4> seats{};
            for (int s = 0; s < 4; ++s) {
                seats[s] = sides[s] == MatchSide::A ? config.a : config.b;
            }
            ++out.aloneInSeat[k < kAloneA ? 0 : 1][k % kAloneA];
            std::mt19937_64 rng(policySeed);
            const HandOutcome h =
                PlayOneHand(deal, firstSeat, config.fixedBanker, seats, sides, rng, nanos);
            ++out.hands;
            ++out.bankerHands[SideIndex(sides[h.banker])];
            out.refusals += h.refusals;
            if (!h.finished) {
                ++out.unfinishedHands;
                continue;
            }
            std::array<std::int64_t, kMatchSides> resultSum{};
            std::array<std::int64_t, kMatchSides> winSum{};
            std::array<std::int64_t, kMatchSides> seatsOf{};
            const bool bankerWon = h.winner == h.banker;
            for (int s = 0; s < 4; ++s) {
                const int side = SideIndex(sides[s]);
                out.units[side] += h.results[s];
                const bool won = (s == h.banker) == bankerWon;
                resultSum[side] += h.results[s];
                winSum[side] += won ? 1 : 0;
                ++seatsOf[side];
                (s == h.banker ? banker : notBanker).Add(side, h.results[s], won);
            }
            // Means over each side's seats, in thirds.
            const auto thirds = [&](const std::array<std::int64_t, kMatchSides>& sum, int side) {
                return sum[side] * (kSeatsLcm / seatsOf[side]);
            };
            wpParts += kSeatsLcm + thirds(winSum, 0) - thirds(winSum, 1);
            adpParts += thirds(resultSum, 0) - thirds(resultSum, 1);
            ++finished;
        }
        if (finished > 0) {
            overall.wp.Add(static_cast<double>(wpParts) / static_cast<double>(kWpParts * finished));
            overall.adp.Add(static_cast<double>(adpParts) /
                            static_cast<double>(kSeatsLcm * finished));
        }
        banker.AddTo(aBanker);
        notBanker.AddTo(aNotBanker);
    }
    constexpr double kMedian = 0.5;
    constexpr double kTail = 0.95;
    for (int side = 0; side < kMatchSides; ++side) {
        out.playTimes[side] = {nanos[side].PercentileMicros(kMedian),
                               nanos[side].PercentileMicros(kTail)};
    }
    out.overall = overall.Figures();
    out.aBanker = aBanker.Figures();
    out.aNotBanker = aNotBanker.Figures();
    return out;
}

} // namespace kesto::server
