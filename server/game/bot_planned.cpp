#include "server/game/bot_planned.h"

#include "core/rules/classify.h"
#include "core/rules/compare.h"
#include "server/game/bot_plan.h"

#include <algorithm>
#include <limits>

namespace kesto::server::planned {
namespace {

using rules::HandType;
using rules::RankOf;
using rules::RankOrderIndex;

// An opponent this close to going out is stopped at almost any price: the bot
// beats whatever it can, even at a cost to its plan.
constexpr int kCloseToOut = 4;
// Bombs double the stake and are the last word in a trick: they wait until an
// opponent is this close, unless they win the hand.
constexpr int kBombWorthy = 3;
// A hand this short goes out on a single or pair the bot leads or lets by.
constexpr int kShortHand = 2;
// The opponent counts as out of reach when nobody is on the other side.
constexpr int kNobodyClose = std::numeric_limits<int>::max();

// Bidding limits on the plan score of the thirteen dealt cards (tenths of a
// turn, lower is stronger). A banker plays alone against three and every
// call doubles, so a call asks for a clearly good hand and a grab for more; a
// kick doubles for three seats that share the result, so it asks for less.
// Set by matches against the basic policy.
constexpr int kCallScore = 50;
constexpr int kGrabScore = 38;
constexpr int kKickScore = 70;
// HandStrength reports this minus the plan score, so that stronger is higher.
constexpr int kStrengthBase = 100;

// Both seats play for the same result: the same seat, or two non-bankers.
bool SameSide(int a, int b, int banker) {
    return a == b || (a != banker && b != banker);
}

HandShape Without(HandShape shape, std::span<const CardValue> cards) {
    for (CardValue c : cards) {
        if (rules::IsWild(c)) {
            --shape.wild;
        } else {
            --shape.natural[RankOf(c)];
        }
    }
    return shape;
}

class PlannedBot {
public:
    explicit PlannedBot(const BotView& view)
        : view_(view), mask_(MaskOfSeat(view.seat)), cards_(view.hand),
          shape_(HandShape::Of(view.hand)), plan_(PlanHand(shape_)) {
        for (int s = 0; s < 4; ++s) {
            if (!SameSide(s, view.seat, view.banker)) {
                closestOpponent_ = std::min(closestOpponent_, view.cardCounts[s]);
            }
        }
    }

    protocol::PlayMessage Choose() {
        return view_.table.type == HandType::None ? Lead() : Follow();
    }

private:
    // ---- leading ----------------------------------------------------------

    protocol::PlayMessage Lead() {
        if (auto out = WholeHand()) {
            return *out;
        }
        const int next = (view_.seat + 1) & 3;
        if (SameSide(next, view_.seat, view_.banker) && next != view_.seat &&
            view_.cardCounts[next] == 1) {
            // The next seat plays for us and holds one card: give it a single
            // to go out on.
            return LowestSingle(mask_, view_.hand);
        }
        const PlanGroup* group = LeadGroup();
        if (group != nullptr) {
            const CardList cards = cards_.Take(group->low, group->length, group->width);
            if (auto m = EncodeGroup(*group, cards)) {
                return *m;
            }
        }
        return LowestSingle(mask_, view_.hand);
    }

    // The whole hand as one play ends the hand at once.
    std::optional<protocol::PlayMessage> WholeHand() const {
        const CardList all = cards_.All();
        if (all.size != view_.hand.size()) {
            return std::nullopt;
        }
        const auto readings = rules::ClassifySelection(HandType::None, all.View());
        if (readings.result == 0 || readings.count == 0) {
            return std::nullopt;
        }
        return Encode(mask_, readings.entries[0], all.View());
    }

    const PlanGroup* LeadGroup() const {
        const auto groups = plan_.Groups();
        if (groups.empty()) {
            return nullptr;
        }
        if (groups.size() <= 2) {
            // Two plays left: the stronger first, so that it likely wins the
            // trick and the last play is led at once.
            return &*std::max_element(
                groups.begin(), groups.end(), [](const auto& a, const auto& b) {
                    const int ca = ControlCredit(a);
                    const int cb = ControlCredit(b);
                    return ca != cb ? ca < cb : a.TopStrength() < b.TopStrength();
                });
        }
        // Low groups first: high cards, triples and bombs win tricks later;
        // the low ones only go out on a lead.
        const PlanGroup* best = nullptr;
        int bestKey = std::numeric_limits<int>::max();
        for (const bool wantCheap : {true, false}) {
            for (const PlanGroup& g : groups) {
                if (g.IsBomb() || (wantCheap && ControlCredit(g) > 0)) {
                    continue;
                }
                if (closestOpponent_ <= kShortHand && g.Cards() <= closestOpponent_) {
                    continue; // the opponent could go out on it
                }
                const int key = LeadKey(g);
                if (key < bestKey) {
                    bestKey = key;
                    best = &g;
                }
            }
            if (best != nullptr) {
                return best;
            }
        }
        // Everything left could let an opponent out, or is a bomb: lead the
        // strongest, which the opponent is least likely to beat.
        return &*std::max_element(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
            return a.TopStrength() < b.TopStrength();
        });
    }

    // Lower leads earlier: weak groups, and long sequences before short ones.
    // Lone wild cards wait, they may still fill a sequence.
    static int LeadKey(const PlanGroup& g) {
        constexpr int kPerCard = 2;
        constexpr int kLoneWild = 3;
        return g.TopStrength() - kPerCard * g.Cards() +
               (g.wilds > 0 && !g.IsSequence() ? kLoneWild : 0);
    }

    std::optional<protocol::PlayMessage> EncodeGroup(const PlanGroup& g,
                                                     const CardList& cards) const {
        if (cards.size != static_cast<std::size_t>(g.Cards())) {
            return std::nullopt;
        }
        const auto readings = rules::ClassifySelection(HandType::None, cards.View());
        if (readings.result == 0 || readings.count == 0) {
            return std::nullopt;
        }
        const rules::Reading* pick = &readings.entries[0];
        for (const rules::Reading& r : readings.Valid()) {
            if (r.type == g.type && r.count > 0 && r.ranks[0] == g.low) {
                pick = &r;
                break;
            }
        }
        return Encode(mask_, *pick, cards.View());
    }

    // ---- following --------------------------------------------------------

    struct Candidate {
        CardList cards;
        rules::Reading reading{};
        int delta = 0;     // change of the plan score, tenths of a turn
        int movesLeft = 0; // plays the rest of the hand needs
        int strength = 0;  // highest rank of the play
        int wilds = 0;     // wild cards it spends
        bool bomb = false;
        bool overtrump = false; // a higher kind laid on the table's
        bool out = false;
    };

    protocol::PlayMessage Follow() {
        GatherCandidates();
        if (count_ == 0) {
            return Pass(mask_);
        }
        const Candidate* ordinary = nullptr;
        const Candidate* bomb = nullptr;
        for (std::size_t i = 0; i < count_; ++i) {
            const Candidate& c = candidates_[i];
            if (c.out) {
                return Play(c); // going out wins the hand
            }
            const Candidate*& slot = c.bomb ? bomb : ordinary;
            if (slot == nullptr || Cheaper(c, *slot)) {
                slot = &c;
            }
        }
        if (SameSide(view_.tablePlayer, view_.seat, view_.banker)) {
            return Pass(mask_); // a fellow non-banker's play is left to win
        }
        const bool urgent = closestOpponent_ <= kCloseToOut;
        if (ordinary != nullptr && (Cost(*ordinary) < 0 || urgent || ordinary->movesLeft <= 1)) {
            if (urgent && view_.table.type == HandType::Single && closestOpponent_ <= kShortHand) {
                return Play(HighestOrdinary()); // a high single keeps a short hand from going out
            }
            return Play(*ordinary);
        }
        if (bomb != nullptr && (closestOpponent_ <= kBombWorthy || bomb->movesLeft <= 1)) {
            return Play(*bomb);
        }
        return Pass(mask_);
    }

    // What a play costs: the damage to the plan, the wild cards it spends,
    // which could fill a sequence later, and a triple laid on a lower kind,
    // which is worth more when it takes a trick of its own later.
    static int Cost(const Candidate& c) {
        constexpr int kWildCard = 3;
        constexpr int kOvertrump = 6;
        return c.delta + kWildCard * c.wilds + (c.overtrump ? kOvertrump : 0);
    }

    static bool Cheaper(const Candidate& a, const Candidate& b) {
        if (Cost(a) != Cost(b)) {
            return Cost(a) < Cost(b);
        }
        return a.strength < b.strength;
    }

    const Candidate& HighestOrdinary() const {
        const Candidate* best = nullptr;
        for (std::size_t i = 0; i < count_; ++i) {
            const Candidate& c = candidates_[i];
            if (!c.bomb && (best == nullptr || c.strength > best->strength ||
                            (c.strength == best->strength && Cheaper(c, *best)))) {
                best = &c;
            }
        }
        return *best;
    }

    protocol::PlayMessage Play(const Candidate& c) const {
        return Encode(mask_, c.reading, c.cards.View());
    }

    // Every play of the hand that beats the table: the same kind from each
    // rank, and the triples, bombs and 4s that outrank it.
    void GatherCandidates() {
        const TablePlay& t = view_.table;
        const int tableCards = static_cast<int>(t.ranks.size());
        switch (t.type) {
        case HandType::Single:
            for (int r = rules::kRankLowest; r <= rules::kRankHighest; ++r) {
                if (cards_.Natural(r) >= 1) {
                    Consider(cards_.Take(r, 1, 1));
                }
            }
            if (cards_.Wild() >= 1) {
                Consider(cards_.Wilds(1));
            }
            break;
        case HandType::Pair:
            for (int r = rules::kRankLowest; r <= rules::kRankTwo; ++r) {
                if (cards_.Natural(r) >= 2) {
                    Consider(cards_.Take(r, 1, 2));
                }
            }
            if (cards_.Wild() >= 2) {
                Consider(cards_.Wilds(2));
            }
            break;
        case HandType::Straight:
        case HandType::PairStraight: {
            const int width = t.type == HandType::Straight ? 1 : 2;
            const int length = tableCards / width;
            for (int low = rules::kRankFour; low + length - 1 <= rules::kRankAce; ++low) {
                const CardList cards = cards_.Take(low, length, width);
                if (cards.size == static_cast<std::size_t>(tableCards)) {
                    Consider(cards);
                }
            }
            break;
        }
        case HandType::Triple:
            if (cards_.Natural(rules::kRankFour) >= 2) {
                Consider(cards_.Take(rules::kRankFour, 1, 2)); // the 4s on a triple
            }
            break;
        case HandType::Bomb:
            if (cards_.Natural(rules::kRankFour) >= 3) {
                Consider(cards_.Take(rules::kRankFour, 1, 3)); // the 4s on a bomb
            }
            break;
        default:
            break;
        }
        for (int r = rules::kRankLowest; r <= rules::kRankTwo; ++r) {
            if (cards_.Natural(r) >= 3) {
                Consider(cards_.Take(r, 1, 3));
            }
            if (cards_.Natural(r) >= 4) {
                Consider(cards_.Take(r, 1, 4));
            }
        }
        if (cards_.Natural(rules::kRankSmallJoker) >= 1 &&
            cards_.Natural(rules::kRankBigJoker) >= 1) {
            Consider(cards_.Take(rules::kRankSmallJoker, 2, 1));
        }
    }

    void Consider(const CardList& cards) {
        if (cards.size == 0 || count_ >= candidates_.size()) {
            return;
        }
        const auto readings = rules::ClassifySelection(view_.table.type, cards.View());
        if (readings.result == 0 || BreaksBomb(cards, readings.entries[0].type)) {
            return;
        }
        for (const rules::Reading& r : readings.Valid()) {
            if (!rules::BeatsTablePlay(r.type, r.Ranks(), view_.table.type, view_.table.ranks)) {
                continue;
            }
            const HandPlan rest = PlanHand(Without(shape_, cards.View()));
            Candidate& c = candidates_[count_++];
            c.cards = cards;
            c.reading = r;
            c.delta = rest.score - plan_.score;
            c.movesLeft = rest.Moves();
            c.strength = HighestStrength(r);
            c.bomb = IsBombClass(r.type);
            c.overtrump = r.type != view_.table.type;
            c.wilds = static_cast<int>(std::count_if(cards.View().begin(), cards.View().end(),
                                                     [](CardValue v) { return rules::IsWild(v); }));
            c.out = cards.size == view_.hand.size();
            return; // one reading that beats is enough: the cards are the same
        }
    }

    // A four of a kind goes out whole: a part of it taken for another play
    // costs the bomb.
    bool BreaksBomb(const CardList& cards, HandType type) const {
        if (type == HandType::Bomb) {
            return false;
        }
        for (CardValue c : cards.View()) {
            if (!rules::IsWild(c) && shape_.natural[RankOf(c)] >= 4) {
                return true;
            }
        }
        return false;
    }

    const BotView& view_;
    std::uint8_t mask_;
    HandCards cards_;
    HandShape shape_;
    HandPlan plan_;
    int closestOpponent_ = kNobodyClose;
    std::array<Candidate, 40> candidates_;
    std::size_t count_ = 0;
};

} // namespace

int HandStrength(std::span<const CardValue> hand) {
    return kStrengthBase - PlanHand(HandShape::Of(hand)).score;
}

bool WantsToBid(std::span<const CardValue> hand, BidKind kind, std::mt19937_64&) {
    const int score = PlanHand(HandShape::Of(hand)).score;
    switch (kind) {
    case BidKind::Call:
        return score <= kCallScore;
    case BidKind::Grab:
        return score <= kGrabScore;
    case BidKind::Kick:
        return score <= kKickScore;
    }
    return false;
}

protocol::PlayMessage ChoosePlay(const BotView& view) {
    PlannedBot bot(view);
    return bot.Choose();
}

} // namespace kesto::server::planned
