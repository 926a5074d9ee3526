#include "server/game/bot_basic.h"

#include "core/rules/classify.h"
#include "core/rules/compare.h"

#include <algorithm>
#include <limits>

namespace kesto::server::basic {
namespace {

using rules::HandType;
using rules::RankOf;
using rules::RankOrderIndex;

// A small fixed list of cards; candidate plays never exceed 20 cards.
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

// The hand sorted into natural cards by rank and the wild cards.
struct HandGroups {
    std::array<CardList, 18> byRank;
    CardList wild;

    explicit HandGroups(std::span<const CardValue> hand) {
        for (CardValue c : hand) {
            if (rules::IsWild(c)) {
                wild.Add(c);
            } else if (rules::IsCardRank(RankOf(c))) {
                byRank[RankOf(c)].Add(c);
            }
        }
    }
    int Count(int rank) const { return static_cast<int>(byRank[rank].size); }
};

struct Choice {
    protocol::PlayMessage message;
    int cost = std::numeric_limits<int>::max();
    bool overtrump = false; // a bomb, or a higher type laid on a lower one
    std::size_t cards = 0;
};

// The play as a client would send it; an empty play (which the table refuses)
// if the rules library cannot encode it, so such a fault is counted, not hidden.
protocol::PlayMessage Encode(std::uint8_t mask, const rules::Reading& r,
                             std::span<const CardValue> cards) {
    if (auto encoded = rules::EncodeReading(r, cards)) {
        return PlayMessageOf(mask, *encoded);
    }
    protocol::PlayMessage empty;
    empty.seatMask = mask;
    empty.action = protocol::PlayAction::Play;
    return empty;
}

int HighestStrength(const rules::Reading& r) {
    int best = -1;
    for (std::uint8_t rank : r.Ranks()) {
        best = std::max(best, RankOrderIndex(rank));
    }
    return best;
}

class Chooser {
public:
    Chooser(const BotView& view) : view_(view), groups_(view.hand) {}

    void Consider(const CardList& cards) {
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
            c.overtrump = IsBombClass(r.type) || (!lead && r.type != view_.table.type);
            c.cost = Cost(r, cards, lead);
            if (c.cost < best_.cost) {
                c.message = Encode(static_cast<std::uint8_t>(1u << view_.seat), r, cards.View());
                best_ = c;
            }
            if (cards.size == view_.hand.size()) {
                // Going out wins the hand: nothing is cheaper.
                best_ = c;
                best_.message =
                    Encode(static_cast<std::uint8_t>(1u << view_.seat), r, cards.View());
                best_.cost = std::numeric_limits<int>::min();
                best_.overtrump = false;
                done_ = true;
                return;
            }
        }
    }

    void ConsiderAll() {
        const auto& g = groups_;
        for (int r = rules::kRankLowest; r <= rules::kRankHighest && !done_; ++r) {
            const int n = g.Count(r);
            for (int take = 1; take <= std::min(n, 4); ++take) {
                CardList cl;
                for (int i = 0; i < take; ++i) {
                    cl.Add(g.byRank[r].cards[i]);
                }
                Consider(cl);
            }
        }
        for (std::size_t take = 1; take <= g.wild.size && take <= 2 && !done_; ++take) {
            CardList cl;
            for (std::size_t i = 0; i < take; ++i) {
                cl.Add(g.wild.cards[i]);
            }
            Consider(cl);
        }
        if (g.Count(rules::kRankSmallJoker) == 1 && g.Count(rules::kRankBigJoker) == 1) {
            CardList cl;
            cl.Add(g.byRank[rules::kRankSmallJoker].cards[0]);
            cl.Add(g.byRank[rules::kRankBigJoker].cards[0]);
            Consider(cl);
        }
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
        const int wanted =
            type == HandType::None ? 0 : static_cast<int>(view_.table.ranks.size()) / width;
        for (int start = rules::kRankFour; start <= rules::kRankAce && !done_; ++start) {
            CardList cl;
            CardList fill;
            std::size_t wildUsed = 0;
            for (int groups = 1; groups <= maxGroups && start + groups - 1 <= rules::kRankAce;
                 ++groups) {
                const int r = start + groups - 1;
                const int natural = std::min(groups_.Count(r), width);
                for (int i = 0; i < natural; ++i) {
                    cl.Add(groups_.byRank[r].cards[i]);
                }
                bool short_ = false;
                for (int i = natural; i < width; ++i) {
                    if (wildUsed >= groups_.wild.size) {
                        short_ = true;
                        break;
                    }
                    fill.Add(groups_.wild.cards[wildUsed++]);
                }
                if (short_) {
                    break; // not enough wild cards to fill this run any further
                }
                if (groups >= minGroups && (wanted == 0 || groups == wanted)) {
                    CardList all = cl;
                    for (std::size_t i = 0; i < fill.size; ++i) {
                        all.Add(fill.cards[i]);
                    }
                    Consider(all);
                }
                if (wanted != 0 && groups >= wanted) {
                    break;
                }
            }
        }
    }
    int Cost(const rules::Reading& r, const CardList& cards, bool lead) const {
        int cost = HighestStrength(r) * 4;
        int wildUsed = 0;
        for (std::size_t i = 0; i < cards.size; ++i) {
            const CardValue c = cards.cards[i];
            if (rules::IsWild(c)) {
                ++wildUsed;
                continue;
            }
            const int have = groups_.Count(RankOf(c));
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
    HandGroups groups_;
    Choice best_;
    bool done_ = false;
};

bool Teammates(int a, int b, int banker) {
    return a != banker && b != banker && a >= 0 && b >= 0;
}

} // namespace

int HandStrength(std::span<const CardValue> hand) {
    HandGroups g(hand);
    int s = 0;
    s += g.Count(rules::kRankBigJoker) * 3 + g.Count(rules::kRankSmallJoker) * 2;
    s += g.Count(rules::kRankThree) * 2 + g.Count(rules::kRankTwo);
    s += static_cast<int>(g.wild.size) * 2;
    for (int r = rules::kRankLowest; r <= rules::kRankTwo; ++r) {
        if (g.Count(r) == 4) {
            s += 5;
        } else if (g.Count(r) == 3) {
            s += 1;
        }
    }
    if (g.Count(rules::kRankSmallJoker) + g.Count(rules::kRankBigJoker) == 2) {
        s += 3;
    }
    return s;
}

bool WantsToBid(std::span<const CardValue> hand, BidKind kind, std::mt19937_64& rng) {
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
    const auto mask = static_cast<std::uint8_t>(1u << view.seat);
    const bool lead = view.table.type == HandType::None;
    Chooser chooser(view);
    chooser.ConsiderAll();
    const Choice& best = chooser.Best();
    if (best.cost == std::numeric_limits<int>::max()) {
        if (lead) {
            return LowestSingle(mask, view.hand);
        }
        protocol::PlayMessage pass;
        pass.seatMask = mask;
        return pass;
    }
    if (lead || best.cost == std::numeric_limits<int>::min()) {
        return best.message;
    }

    protocol::PlayMessage pass;
    pass.seatMask = mask;
    // A teammate's play is left alone.
    if (view.banker >= 0 && Teammates(view.seat, view.tablePlayer, view.banker)) {
        return pass;
    }
    if (best.overtrump) {
        // Bombs and overtrumps only when the hand is close to its end.
        int fewestOpponentCards = 99;
        for (int s = 0; s < 4; ++s) {
            if (s != view.seat && !Teammates(s, view.seat, view.banker)) {
                fewestOpponentCards = std::min(fewestOpponentCards, view.cardCounts[s]);
            }
        }
        const std::size_t left = view.hand.size() - best.cards;
        if (fewestOpponentCards > 5 && left > 4) {
            return pass;
        }
    }
    return best.message;
}

} // namespace kesto::server::basic
