/*
 * Never bids and leads its lowest single; following, it plays the least candidate from
 * ListCandidates, compared non-bombs first, then lower strength, fewer wild cards and fewer cards.
 */
#include "server/game/bot_greedy.h"

#include "server/game/bot_candidates.h"

#include <algorithm>
#include <tuple>

namespace kesto::server::greedy {

bool WantsToBid(std::span<const CardValue>, BidKind, std::mt19937_64&) {
    return false;
}

protocol::PlayMessage ChoosePlay(const BotView& view) {
    const auto mask = MaskOfSeat(view.seat);
    if (view.table.type == rules::HandType::None) {
        return LowestSingle(mask, view.hand);
    }
    const std::vector<BotCandidate> plays = ListCandidates(view);
    if (plays.empty()) {
        return Pass(mask);
    }
    // Equal tuples keep the earlier candidate, since min_element returns the first minimum.
    const auto smaller = [](const BotCandidate& a, const BotCandidate& b) {
        return std::tuple(a.bomb, a.strength, a.wilds, a.cards) <
               std::tuple(b.bomb, b.strength, b.wilds, b.cards);
    };
    return std::min_element(plays.begin(), plays.end(), smaller)->message;
}

} // namespace kesto::server::greedy
