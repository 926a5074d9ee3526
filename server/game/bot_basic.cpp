/*
 * Scores every play the hand can make on the table with one cost and keeps the cheapest, switching
 * at once to any play that empties the hand. Chooser walks rank groups, lone wild cards, the joker
 * pair and straight runs through Consider. Consider reads each selection with the rules library,
 * drops readings that do not beat the table and records the lowest-cost one in best_. ChoosePlay
 * then weighs that play against a pass: it leaves a teammate's trick alone and holds back bombs
 * and overtrumps until someone is near the end. HandStrength and WantsToBid count high cards for
 * the bidding.
 */
#include "server/game/bot_basic.h"

#include "core/rules/classify.h"
#include "core/rules/compare.h"

#include <algorithm>
#include <limits>

namespace kesto::server::basic {
namespace {

using rules::HandType;
using rules::RankOf;

// The best play found so far; a cost of the int maximum means nothing has been accepted yet, and
// ChoosePlay tests for exactly that value.
struct Choice {
    protocol::PlayMessage message;
    int cost = std::numeric_limits<int>::max();
    bool overtrump = false; // a bomb, or a higher type laid on a lower one
    std::size_t cards = 0;
};

class Chooser {
public:
    Chooser(const BotView& view) : view_(view), cards_(view.hand) {}

    void Consider(const CardList& cards) {
        // Readings are taken against the table's type; a zero result means the cards form no play
        // at all.
        const auto readings = rules::ClassifySelection(view_.table.type, cards.View());
        if (readings.result == 0) {
            return;
        }
        for (const rules::Reading& r : readings.Valid()) {
            const bool lead = view_.table.type == HandType::None;
            if (!lead &&
                !rules::BeatsTablePlay(r.type, r.Ranks(), view_.table.type, view_.table.ranks)) {
                continue;
            }
            Choice c;
            c.cards = cards.size;
            // A reading of another type than the table's counts as an overtrump even when it is
            // not a bomb, so ChoosePlay may hold it back.
            c.overtrump = IsBombClass(r.type) || (!lead && r.type != view_.table.type);
            c.cost = Cost(r, cards, lead);
            // Only a strictly lower cost replaces, so among equal costs the first selection tried
            // is kept.
            if (c.cost < best_.cost) {
                c.message = Encode(MaskOfSeat(view_.seat), r, cards.View());
                best_ = c;
            }
            // Checked after the cost test: a going-out play replaces the best whatever its cost
            // and gets the int minimum as a marker that ChoosePlay returns at once, and done_
            // stops the outer loops.
            if (cards.size == view_.hand.size()) {
                // Going out wins the hand: nothing is cheaper.
                best_ = c;
                best_.message = Encode(MaskOfSeat(view_.seat), r, cards.View());
                best_.cost = std::numeric_limits<int>::min();
                best_.overtrump = false;
                done_ = true;
                return;
            }
        }
    }

    void ConsiderAll() {
        // Each rank gives one group per size, from 1 up to its natural count capped at four.
        for (int r = rules::kRankLowest; r <= rules::kRankHighest && !done_; ++r) {
            const int n = cards_.Natural(r);
            for (int take = 1; take <= std::min(n, 4); ++take) {
                Consider(cards_.Take(r, 1, take));
            }
        }
        for (int take = 1; take <= cards_.Wild() && take <= 2 && !done_; ++take) {
            Consider(cards_.Wilds(take));
        }
        // The pair is tried only when the hand holds exactly one of each joker, taken as two
        // one-card groups starting at the small joker.
        if (cards_.Natural(rules::kRankSmallJoker) == 1 &&
            cards_.Natural(rules::kRankBigJoker) == 1) {
            Consider(cards_.Take(rules::kRankSmallJoker, 2, 1));
        }
        // Straights span 3 to 11 ranks, pair straights 3 to 10 pairs.
        ConsiderSequences(1, 3, 11);
        ConsiderSequences(2, 3, 10);
    }

    const Choice& Best() const { return best_; }

private:
    // Runs of `width` cards per rank within 4..A, natural cards first and
    // wild cards filling what is missing.
    void ConsiderSequences(int width, int minGroups, int maxGroups) {
        const HandType type = view_.table.type;
        if (type != HandType::None &&
            type != (width == 1 ? HandType::Straight : HandType::PairStraight)) {
            return;
        }
        // The table run's group count, its rank count divided by width; 0 on a lead, where every
        // length from minGroups up is tried.
        const int wanted =
            type == HandType::None ? 0 : static_cast<int>(view_.table.ranks.size()) / width;
        for (int start = rules::kRankFour; start <= rules::kRankAce && !done_; ++start) {
            for (int groups = 1; groups <= maxGroups && start + groups - 1 <= rules::kRankAce;
                 ++groups) {
                const CardList run = cards_.Take(start, groups, width);
                if (run.size == 0) {
                    break; // not enough wild cards to fill this run any further
                }
                // When following only the table's length is offered and the loop stops there; e.g.
                // a five-rank straight on the table gives wanted 5, so each start offers only its
                // 5-rank run.
                if (groups >= minGroups && (wanted == 0 || groups == wanted)) {
                    Consider(run);
                }
                if (wanted != 0 && groups >= wanted) {
                    break;
                }
            }
        }
    }

    int Cost(const rules::Reading& r, const CardList& cards, bool lead) const {
        // Cost is 4 per point of top strength, plus 40 per natural card taken from a four of a
        // kind outside a bomb, 6 per card of a single split from a group, 12 per wild mixed with
        // naturals or a flat 20 for wilds alone, 100 for a bomb, minus 5 per card on a lead; e.g.
        // leading a natural pair of a rank held exactly twice at strength s costs 4s − 10.
        int cost = HighestStrength(r) * 4;
        int wildUsed = 0;
        for (std::size_t i = 0; i < cards.size; ++i) {
            const CardValue c = cards.cards[i];
            if (rules::IsWild(c)) {
                ++wildUsed;
                continue;
            }
            const int have = cards_.Natural(RankOf(c));
            if (have == 4 && !IsBombClass(r.type)) {
                cost += 40; // breaks a bomb
            } else if (have > 1 && r.type == HandType::Single) {
                cost += 6; // breaks a group
            }
        }
        const bool pureWild = wildUsed == static_cast<int>(cards.size);
        if (!pureWild) {
            cost += wildUsed * 12;
        } else {
            cost += 20; // wild cards are worth keeping
        }
        if (IsBombClass(r.type)) {
            cost += 100;
        }
        if (lead) {
            cost -= static_cast<int>(cards.size) * 5; // shed many cards at once
        }
        return cost;
    }

    const BotView& view_;
    HandCards cards_;
    Choice best_;
    bool done_ = false;
};

// True when both seats are non-negative and neither is the banker; a seat paired with itself also
// counts.
bool Teammates(int a, int b, int banker) {
    return a != banker && b != banker && a >= 0 && b >= 0;
}

} // namespace

// Points: 3 per big joker, 2 per small joker, 2 per three, 1 per two, 2 per wild, 5 per natural
// four and 1 per natural triple among ranks up to two, plus 3 for both jokers; e.g. both jokers,
// one two and two wilds give 3+2+1+4+3 = 13.
int HandStrength(std::span<const CardValue> hand) {
    const HandCards g(hand);
    int s = 0;
    s += g.Natural(rules::kRankBigJoker) * 3 + g.Natural(rules::kRankSmallJoker) * 2;
    s += g.Natural(rules::kRankThree) * 2 + g.Natural(rules::kRankTwo);
    s += g.Wild() * 2;
    for (int r = rules::kRankLowest; r <= rules::kRankTwo; ++r) {
        if (g.Natural(r) == 4) {
            s += 5;
        } else if (g.Natural(r) == 3) {
            s += 1;
        }
    }
    if (g.Natural(rules::kRankSmallJoker) + g.Natural(rules::kRankBigJoker) == 2) {
        s += 3;
    }
    return s;
}

bool WantsToBid(std::span<const CardValue> hand, BidKind kind, std::mt19937_64& rng) {
    // One draw adds 0 to 2, so a hand counting 11 always calls, kicks on a draw of 1 or 2 and
    // grabs only on 2.
    const int strength = HandStrength(hand) + static_cast<int>(rng() % 3);
    switch (kind) {
    case BidKind::Call:
        return strength >= 9;
    case BidKind::Grab:
        return strength >= 13;
    case BidKind::Kick:
        return strength >= 12;
    }
    return false;
}

protocol::PlayMessage ChoosePlay(const BotView& view) {
    const auto mask = MaskOfSeat(view.seat);
    const bool lead = view.table.type == HandType::None;
    Chooser chooser(view);
    chooser.ConsiderAll();
    const Choice& best = chooser.Best();
    // Nothing beats or leads: a lead must still lay a card, so it plays its lowest single, and a
    // follow passes.
    if (best.cost == std::numeric_limits<int>::max()) {
        return lead ? LowestSingle(mask, view.hand) : Pass(mask);
    }
    // Leads and going out skip the teammate and overtrump checks below.
    if (lead || best.cost == std::numeric_limits<int>::min()) {
        return best.message;
    }

    // A teammate's play is left alone.
    if (view.banker >= 0 && Teammates(view.seat, view.tablePlayer, view.banker)) {
        return Pass(mask);
    }
    if (best.overtrump) {
        // Bombs and overtrumps only when the hand is close to its end.
        int fewestOpponentCards = 99;
        // A banker counts all three others as opponents; a non-banker counts only the banker,
        // since Teammates holds for the other two.
        for (int s = 0; s < 4; ++s) {
            if (s != view.seat && !Teammates(s, view.seat, view.banker)) {
                fewestOpponentCards = std::min(fewestOpponentCards, view.cardCounts[s]);
            }
        }
        const std::size_t left = view.hand.size() - best.cards;
        // It passes only while every opponent holds more than 5 cards and it would keep more than
        // 4 itself; e.g. an opponent down to 5 cards lets the overtrump through.
        if (fewestOpponentCards > 5 && left > 4) {
            return Pass(mask);
        }
    }
    return best.message;
}

} // namespace kesto::server::basic
