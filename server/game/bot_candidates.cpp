/*
 * Builds the list of distinct legal plays the hand can lay on the current table, for policies that
 * pick among them by their figures. Lister walks rank groups, lone wild cards, the joker pair and
 * runs of width 1 and 2, handing each selection to Consider. Consider keeps every accepted reading
 * that beats the table, encoded, with the fields the policies sort on.
 */
#include "server/game/bot_candidates.h"

#include "core/rules/classify.h"
#include "core/rules/compare.h"

#include <algorithm>

namespace kesto::server {
namespace {

using rules::HandType;

// The widest group of one rank the list tries: four of a kind.
constexpr int kMaxWidth = 4;
// The most wild cards played on their own (as a single or a pair).
constexpr int kMaxLoneWilds = 2;

class Lister {
public:
    // Whether this is a lead is fixed once, from the table type at construction.
    explicit Lister(const BotView& view)
        : view_(view), cards_(view.hand), lead_(view.table.type == HandType::None) {}

    std::vector<BotCandidate> Run() {
        for (int r = rules::kRankLowest; r <= rules::kRankHighest; ++r) {
            if (cards_.Natural(r) == 0) {
                continue;
            }
            for (int width = 1; width <= kMaxWidth; ++width) {
                // Groups widen one card at a time; an empty selection means the wild cards cannot
                // fill a wider one, so the rank stops there.
                const CardList group = cards_.Take(r, 1, width);
                if (group.size == 0) {
                    break;
                }
                Consider(group);
            }
        }
        for (int n = 1; n <= std::min(cards_.Wild(), kMaxLoneWilds); ++n) {
            Consider(cards_.Wilds(n));
        }
        if (cards_.Natural(rules::kRankSmallJoker) >= 1 &&
            cards_.Natural(rules::kRankBigJoker) >= 1) {
            Consider(cards_.Take(rules::kRankSmallJoker, 2, 1));
        }
        Sequences(1);
        Sequences(2);
        // out_ is moved out, so a Lister yields its list once.
        return std::move(out_);
    }

private:
    void Sequences(int width) {
        for (int start = rules::kRankFour; start <= rules::kRankAce; ++start) {
            // Every run of two groups or more up to the ace is offered; lengths the library
            // rejects or that do not beat the table drop out in Consider.
            for (int groups = 2; start + groups - 1 <= rules::kRankAce; ++groups) {
                const CardList run = cards_.Take(start, groups, width);
                if (run.size == 0) {
                    break; // the wild cards do not reach any further
                }
                Consider(run);
            }
        }
    }

    void Consider(const CardList& cards) {
        const auto readings = rules::ClassifySelection(view_.table.type, cards.View());
        if (readings.result == 0) {
            return;
        }
        for (const rules::Reading& r : readings.Valid()) {
            if (!lead_ &&
                !rules::BeatsTablePlay(r.type, r.Ranks(), view_.table.type, view_.table.ranks)) {
                continue;
            }
            BotCandidate c;
            c.message = Encode(MaskOfSeat(view_.seat), r, cards.View());
            if (c.message.cardCount == 0) {
                continue; // the library cannot encode it: not a play
            }
            c.type = r.type;
            c.strength = HighestStrength(r);
            c.rank = r.ranks[0];
            c.cards = static_cast<int>(cards.size);
            // Wild cards are counted from the selected cards, not from the reading.
            c.wilds = static_cast<int>(std::count_if(cards.View().begin(), cards.View().end(),
                                                     [](CardValue v) { return rules::IsWild(v); }));
            c.bomb = IsBombClass(r.type);
            c.goesOut = cards.size == view_.hand.size();
            // Equal messages reached by different selections are kept once, the first found, by a
            // scan of the list so far.
            const bool seen = std::any_of(out_.begin(), out_.end(), [&](const BotCandidate& o) {
                return o.message == c.message;
            });
            if (!seen) {
                out_.push_back(c);
            }
        }
    }

    const BotView& view_;
    HandCards cards_;
    bool lead_;
    std::vector<BotCandidate> out_;
};

} // namespace

std::vector<BotCandidate> ListCandidates(const BotView& view) {
    return Lister(view).Run();
}

} // namespace kesto::server
