/*
 * The sequence and hint searches, written so the differential tests can hold the library to them.
 * FindSequenceReadings tries every start rank for a run and keeps those that use every natural
 * card. ComputeHints derives a group size, a top rank and a start rank from the table play, and
 * searches the hand for the table's own type through SearchHintGroups. It then appends, in a fixed
 * order, the 3s plays, every triple, every bomb, the joker pair and the 4s plays. Results go into
 * fixed arrays whose count is the next free index, and a caller may pass an output that already
 * holds entries.
 */
#pragma once
// Plain step-by-step versions of the sequence and hint searches, written the
// slow obvious way (copy the counters, subtract group by group, look for
// leftovers). The library's versions work on bit masks for speed; the
// differential tests hold them to these.

#include "core/rules/classify.h"
#include "core/rules/hints.h"

namespace kesto::rules::reference {

inline bool FindSequenceReadings(HandType type, int b, int d, int top, const RankHistogram& h,
                                 Readings& out) {
    bool found = false;
    // Starts begin at 4, so a run can never begin on rank 3, and any natural 3 left over later
    // counts as a stray. The last start leaves room for d ranks ending at top.
    for (int start = 4; start <= top - d + 1; ++start) {
        RankHistogram left = h;
        Reading reading{type, 0, {}};
        bool fits = true;
        for (int j = 0; j < d && fits; ++j) {
            const auto r = static_cast<std::size_t>(start + j);
            // A rank holding more than b naturals leaves a positive count and fails, because a
            // reading may not leave natural cards out. A deficit is charged to the wild count in
            // slot 0.
            left[r] = static_cast<std::int16_t>(left[r] - b);
            if (left[r] > 0) {
                fits = false;
            } else if (left[r] < 0) {
                // Example with 5, 7 and one wild card, b 1 and d 3. Start 5 takes the wild card
                // for 6 and succeeds. Start 4 uses the wild card for 4 and then has none left for
                // 6, so it fails.
                left[0] = static_cast<std::int16_t>(left[0] + left[r]);
                if (left[0] < 0) {
                    fits = false;
                } else {
                    left[r] = 0;
                }
            }
            for (int k = 0; k < b && fits; ++k) {
                reading.ranks[reading.count++] = static_cast<std::uint8_t>(r);
            }
        }
        if (!fits) {
            continue;
        }
        // Any natural left anywhere from 3 to 17 rejects the start, because the run must account
        // for every natural card in the histogram.
        bool stray = false;
        for (std::size_t r = 3; r <= 17; ++r) {
            stray = stray || left[r] >= 1;
        }
        if (stray) {
            continue;
        }
        out.entries[static_cast<std::size_t>(out.count++)] = reading;
        found = true;
        // Once eleven or more entries are counted, the function returns false even though it has
        // just stored one.
        if (out.count > 9) {
            return false;
        }
    }
    return found;
}

inline void SearchHintGroups(HandType type, int n, int G, int groups, int fromRank, int toRank,
                             const RankHistogram& h, int handCount, int wildRank, Hints& out) {
    // The library's guard: a hint holds at most 20 ranks.
    if (handCount < n || G * groups > kMaxPlayCards) {
        return;
    }
    // Each start takes `groups` consecutive ranks with G cards each. If toRank - groups + 1 is
    // below fromRank, nothing is searched, which is what a start rank of 18 produces.
    for (int start = fromRank; start <= toRank - groups + 1; ++start) {
        RankHistogram left = h;
        Hint hint{type, 0, 0, {}};
        // The four group types have fixed card counts; any other type records n, the table's card
        // count.
        switch (type) {
        case HandType::Single:
            hint.count = 1;
            break;
        case HandType::Pair:
            hint.count = 2;
            break;
        case HandType::Triple:
            hint.count = 3;
            break;
        case HandType::Bomb:
            hint.count = 4;
            break;
        default:
            hint.count = static_cast<std::uint8_t>(n);
        }
        bool placed = true;
        for (int j = 0; j < groups && placed; ++j) {
            const auto r = static_cast<std::size_t>(start + j);
            // Wild cards become naturals of the wild rank only for a single group, when their
            // count equals G exactly and the rank being tried is the wild rank. So one wild card
            // gives a single and two give a pair. Sequences of several groups never use wild
            // cards.
            if (groups == 1 && left[0] == G && static_cast<int>(r) == wildRank) {
                left[r] = left[0];
                left[0] = 0;
            }
            if (groups == 1 && left[r] == 0) {
                placed = false;
                break;
            }
            left[r] = static_cast<std::int16_t>(left[r] - G);
            if (left[r] < 0) {
                placed = false;
                break;
            }
            for (int g = 0; g < G; ++g) {
                hint.ranks[hint.rankCount++] = static_cast<std::uint8_t>(r);
            }
        }
        if (placed) {
            // The hint is written at the current count before the limit check. Once the count is
            // past 20 the function returns without counting that entry, so the count stops at 21.
            out.entries[static_cast<std::size_t>(out.count)] = hint;
            if (out.count > 20) {
                return;
            }
            ++out.count;
        }
    }
}

// No capacity check is made here; the appends after a search still fit the table.
inline void Append(Hints& out, HandType type, std::uint8_t count,
                   std::initializer_list<std::uint8_t> ranks) {
    Hint h{type, count, 0, {}};
    for (const auto r : ranks) {
        h.ranks[h.rankCount++] = r;
    }
    out.entries[static_cast<std::size_t>(out.count++)] = h;
}

inline Hints ComputeHints(HandType tableType, std::span<const std::uint8_t> tableRanks,
                          std::span<const CardValue> hand, std::uint8_t wildRank) {
    Hints out;
    int G = 0;
    int highest = 0;
    // G is the size of each group and highest is the top rank the table type may reach: jokers for
    // a single, 15 for pairs, triples and bombs, and 14 for sequences. Other types leave G at 0
    // and get no search of their own.
    switch (tableType) {
    case HandType::Single:
        G = 1, highest = 17;
        break;
    case HandType::Pair:
        G = 2, highest = 15;
        break;
    case HandType::Straight:
        G = 1, highest = 14;
        break;
    case HandType::PairStraight:
        G = 2, highest = 14;
        break;
    case HandType::Triple:
        G = 3, highest = 15;
        break;
    case HandType::Bomb:
        G = 4, highest = 15;
        break;
    default:
        break;
    }
    const int tableCount = static_cast<int>(tableRanks.size());
    // Table ranks outside 3 to 17 are not counted, so noisy table plays only affect the derived
    // start rank.
    std::array<int, 18> t{};
    for (const auto r : tableRanks) {
        if (r >= 3 && r <= 17) {
            ++t[r];
        }
    }
    // The search starts one rank above the first rank whose count equals G, and a 3 jumps to the
    // jokers at 16. For example, a pair 5, 5 starts at 6 and a straight 5, 6, 7 also starts at 6.
    // If no rank matches, the start stays 18 and the search covers nothing.
    int fromRank = 18;
    for (int r = 3; r <= 17; ++r) {
        if (t[static_cast<std::size_t>(r)] == G) {
            fromRank = r == 3 ? 16 : r + 1;
            break;
        }
    }
    // Against a bomb the search runs over every rank from 3, so every four of a kind in the hand
    // is listed.
    if (tableType == HandType::Bomb) {
        fromRank = 3;
    }
    const RankHistogram h = HistogramOf(hand);
    const int handCount = static_cast<int>(hand.size());
    if (G > 0) {
        // For example, a pair straight 4, 4, 5, 5, 6, 6 gives 3 groups, while a bomb always counts
        // as one group.
        const int groups = tableType == HandType::Bomb ? 1 : tableCount / G;
        if (groups >= 1) {
            reference::SearchHintGroups(tableType, tableCount, G, groups, fromRank, highest, h,
                                        handCount, wildRank, out);
        }
    }
    // A 3s play is offered when the start rank is at most 16 and the table does not begin with a
    // 3. A table single 15 gives start 16, so the 3 is offered; a table single 17 gives start 18,
    // so it is not.
    const bool threeOk = fromRank <= 16 && (tableRanks.empty() || tableRanks[0] != 3);
    if (threeOk && tableType == HandType::Single && h[3] >= 1) {
        Append(out, HandType::Single, 1, {3});
    } else if (threeOk && tableType == HandType::Pair && h[3] >= 2) {
        Append(out, HandType::Pair, 2, {3, 3});
    } else if (threeOk && tableType == HandType::Triple && h[3] >= 3) {
        Append(out, HandType::Triple, 3, {3, 3, 3});
    }
    // Triples 3 to 15 are appended only for table types whose code is below 9, and bombs, below,
    // only for codes below 10.
    if (CodeOf(tableType) < 9) {
        reference::SearchHintGroups(HandType::Triple, 3, 3, 1, 3, 15, h, handCount, wildRank, out);
    }
    if (CodeOf(tableType) < 10) {
        reference::SearchHintGroups(HandType::Bomb, 4, 4, 1, 3, 15, h, handCount, wildRank, out);
    }
    // The joker pair is listed as a bomb of two cards whenever the two joker counts add up to two.
    if (h[16] + h[17] == 2) {
        Append(out, HandType::Bomb, 2, {16, 17});
    }
    // A pair of 4s is offered only on a triple table, and three 4s only on a bomb table.
    if (h[4] >= 2 && tableType == HandType::Triple) {
        Append(out, HandType::FoursPair, 2, {4, 4});
    } else if (h[4] >= 3 && tableType == HandType::Bomb) {
        Append(out, HandType::FoursTriple, 3, {4, 4, 4});
    }
    return out;
}

} // namespace kesto::rules::reference
