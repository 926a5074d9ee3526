/*
 * Random policy: a bid is the low bit of one draw, and a play is picked uniformly from the
 * candidate list plus one extra slot for a pass when following.
 */
#include "server/game/bot_random.h"

#include "server/game/bot_candidates.h"

namespace kesto::server::random_policy {

bool WantsToBid(std::span<const CardValue>, BidKind, std::mt19937_64& rng) {
    return (rng() & 1u) != 0;
}

protocol::PlayMessage ChoosePlay(const BotView& view, std::mt19937_64& rng) {
    const auto mask = MaskOfSeat(view.seat);
    const bool lead = view.table.type == rules::HandType::None;
    const std::vector<BotCandidate> plays = ListCandidates(view);
    const std::size_t choices = plays.size() + (lead ? 0 : 1); // the last one: a pass
    // No candidates on a lead leaves nothing to pick, and a lead cannot pass, so LowestSingle's
    // play is returned instead.
    if (choices == 0) {
        return LowestSingle(mask, view.hand);
    }
    const std::size_t pick = static_cast<std::size_t>(rng() % choices);
    return pick < plays.size() ? plays[pick].message : Pass(mask);
}

} // namespace kesto::server::random_policy
