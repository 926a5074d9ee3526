// Speed of the rules the server's bots and the hint button run most:
//  - ComputeHints for a random 15-card hand against a random legal play taken
//    from another 15-card hand of the same deal: median per call over a few
//    thousand seeded pairs (counter median_ns);
//  - ClassifySelection over all 32,768 subsets of a 15-card hand holding two
//    wild cards, on a free lead (time per iteration is the whole sweep).

#include "core/rules/classify.h"
#include "core/rules/hints.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>
#include <vector>

namespace {

using namespace kesto::rules;

struct TablePlay {
    HandType type;
    std::vector<std::uint8_t> ranks;
};

// Stored flat so the sweep reads its inputs in order, as a caller holding one
// hand and one table play in its own state would find them in cache.
struct Pair {
    std::array<CardValue, 15> hand;
    std::array<std::uint8_t, kMaxPlayCards> tableRanks;
    HandType tableType;
    std::uint8_t tableCount;
    std::uint8_t wildRank;

    std::span<const std::uint8_t> TableRanks() const { return {tableRanks.data(), tableCount}; }
};

std::vector<CardValue> ShuffledDeck(std::mt19937& rng, std::uint8_t wildRank) {
    std::vector<CardValue> deck;
    std::uint8_t id = 0;
    for (std::uint8_t r = kRankThree; r <= kRankTwo; ++r) {
        for (const std::uint8_t suit : {1, 2, 4, 8}) {
            deck.push_back(MakeCard(r, static_cast<std::uint8_t>(suit), r == wildRank, id++));
        }
    }
    deck.push_back(MakeCard(kRankSmallJoker, 1, false, id++));
    deck.push_back(MakeCard(kRankBigJoker, 1, false, id++));
    std::shuffle(deck.begin(), deck.end(), rng);
    return deck;
}

// Every play a hand could lead with its natural cards (and a wild card alone).
std::vector<TablePlay> LegalLeads(const std::vector<CardValue>& hand) {
    const RankHistogram h = HistogramOf(hand);
    std::vector<TablePlay> plays;
    for (const CardValue c : hand) {
        plays.push_back({HandType::Single, {RankOf(c)}});
    }
    for (std::uint8_t r = kRankThree; r <= kRankTwo; ++r) {
        if (h[r] >= 2) {
            plays.push_back({HandType::Pair, {r, r}});
        }
        if (h[r] >= 3) {
            plays.push_back({HandType::Triple, {r, r, r}});
        }
        if (h[r] >= 4) {
            plays.push_back({HandType::Bomb, {r, r, r, r}});
        }
    }
    if (h[kRankSmallJoker] + h[kRankBigJoker] == 2) {
        plays.push_back({HandType::Bomb, {kRankSmallJoker, kRankBigJoker}});
    }
    for (int group = 1; group <= 2; ++group) {
        const int minGroups = 3;
        for (int start = kRankFour; start <= kRankAce; ++start) {
            for (int end = start; end <= kRankAce && h[static_cast<std::size_t>(end)] >= group;
                 ++end) {
                const int groups = end - start + 1;
                if (groups < minGroups || groups * group > kMaxPlayCards) {
                    continue;
                }
                TablePlay p{group == 1 ? HandType::Straight : HandType::PairStraight, {}};
                for (int r = start; r <= end; ++r) {
                    for (int g = 0; g < group; ++g) {
                        p.ranks.push_back(static_cast<std::uint8_t>(r));
                    }
                }
                plays.push_back(p);
            }
        }
    }
    return plays;
}

const std::vector<Pair>& SeededPairs() {
    static const std::vector<Pair> pairs = [] {
        std::mt19937 rng(20261212);
        std::vector<Pair> out;
        while (out.size() < 4096) {
            const auto wildRank = static_cast<std::uint8_t>(
                std::uniform_int_distribution<int>(kRankThree, kRankTwo)(rng));
            const auto deck = ShuffledDeck(rng, wildRank);
            const std::vector<CardValue> other(deck.begin() + 15, deck.begin() + 30);
            const auto leads = LegalLeads(other);
            const auto pick = std::uniform_int_distribution<std::size_t>(0, leads.size() - 1)(rng);
            Pair p{};
            std::copy(deck.begin(), deck.begin() + 15, p.hand.begin());
            std::copy(leads[pick].ranks.begin(), leads[pick].ranks.end(), p.tableRanks.begin());
            p.tableType = leads[pick].type;
            p.tableCount = static_cast<std::uint8_t>(leads[pick].ranks.size());
            p.wildRank = wildRank;
            out.push_back(p);
        }
        return out;
    }();
    return pairs;
}

// Median of the per-call times of all pairs, each timed over a batch of calls
// so the clock's own cost is spread thin.
void BM_ComputeHintsMedian(benchmark::State& state) {
    const auto& pairs = SeededPairs();
    constexpr int kCallsPerPair = 64;
    std::vector<double> perCall(pairs.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const Pair& p = pairs[i];
            const auto t0 = std::chrono::steady_clock::now();
            for (int k = 0; k < kCallsPerPair; ++k) {
                Hints hints = ComputeHints(p.tableType, p.TableRanks(), p.hand, p.wildRank);
                benchmark::DoNotOptimize(hints);
                benchmark::ClobberMemory();
            }
            const auto t1 = std::chrono::steady_clock::now();
            perCall[i] = std::chrono::duration<double, std::nano>(t1 - t0).count() / kCallsPerPair;
        }
    }
    std::sort(perCall.begin(), perCall.end());
    state.counters["median_ns"] = perCall[perCall.size() / 2];
    state.counters["p90_ns"] = perCall[perCall.size() * 9 / 10];
    state.counters["max_ns"] = perCall.back();
    state.counters["pairs"] = static_cast<double>(pairs.size());
}
BENCHMARK(BM_ComputeHintsMedian)->Unit(benchmark::kMillisecond)->Iterations(5);

// Mean per call with the pairs taken in turn (no clock in the loop).
void BM_ComputeHintsRoundRobin(benchmark::State& state) {
    const auto& pairs = SeededPairs();
    std::size_t i = 0;
    for (auto _ : state) {
        const Pair& p = pairs[i];
        Hints hints = ComputeHints(p.tableType, p.TableRanks(), p.hand, p.wildRank);
        benchmark::DoNotOptimize(hints);
        benchmark::ClobberMemory();
        i = (i + 1) % pairs.size();
    }
}
BENCHMARK(BM_ComputeHintsRoundRobin);

// A 15-card hand from a seeded deal that holds exactly two wild cards, in slot order.
std::vector<CardValue> HandWithTwoWildCards() {
    std::mt19937 rng(7);
    while (true) {
        const auto deck = ShuffledDeck(rng, 9);
        std::vector<CardValue> hand(deck.begin(), deck.begin() + 15);
        if (std::count_if(hand.begin(), hand.end(), [](CardValue c) { return IsWild(c); }) == 2) {
            return hand;
        }
    }
}

void BM_ClassifyAllSubsets(benchmark::State& state) {
    // Slot order with the natural cards moved to the front: each subset then
    // lists its natural cards first, in slot order, and its wild cards after.
    auto hand = HandWithTwoWildCards();
    std::stable_partition(hand.begin(), hand.end(), [](CardValue c) { return !IsWild(c); });
    const std::size_t naturalCount = 13;
    std::array<CardValue, 16> selection{};
    for (auto _ : state) {
        int readings = 0;
        for (std::uint32_t mask = 0; mask < (1u << 15); ++mask) {
            // Natural cards first, then wild cards, as the play action lists
            // them; written without branches so the sweep measures the rules.
            std::size_t n = 0;
            for (std::size_t k = 0; k < naturalCount; ++k) {
                selection[n] = hand[k];
                n += (mask >> k) & 1u;
            }
            for (std::size_t k = naturalCount; k < 15; ++k) {
                selection[n] = hand[k];
                n += (mask >> k) & 1u;
            }
            const Readings r = ClassifySelection(HandType::None, std::span(selection.data(), n));
            readings += r.count;
            benchmark::DoNotOptimize(r);
        }
        benchmark::DoNotOptimize(readings);
    }
    state.SetItemsProcessed(state.iterations() * (1 << 15));
}
BENCHMARK(BM_ClassifyAllSubsets)->Unit(benchmark::kMillisecond);

} // namespace
