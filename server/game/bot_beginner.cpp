/*
 * Wraps the planned policy so that about one decision in kMistakeEvery, decided by a draw from the
 * given source, becomes a learner's error. ChoosePlay asks planned::ChoosePlay first, then on a
 * mistake picks a lead or follow error from the legal list ListCandidates builds, so a mistaken
 * play still passes the table's check.
 */
#include "server/game/bot_beginner.h"

#include "server/game/bot_candidates.h"
#include "server/game/bot_planned.h"

#include <algorithm>
#include <optional>

namespace kesto::server::beginner {
namespace {

using rules::HandType;

// True on roughly one draw in kMistakeEvery; each call uses one draw.
bool MakesAMistake(std::mt19937_64& rng) {
    return rng() % kMistakeEvery == 0;
}

bool IsNaturalSingle(const BotCandidate& c) {
    return c.type == HandType::Single && c.wilds == 0;
}

// A high single led too early: the strongest natural single.
std::optional<protocol::PlayMessage> HighSingle(const std::vector<BotCandidate>& plays) {
    const BotCandidate* best = nullptr;
    for (const BotCandidate& c : plays) {
        // Ties keep the earlier candidate in list order.
        if (IsNaturalSingle(c) && (best == nullptr || c.strength > best->strength)) {
            best = &c;
        }
    }
    return best ? std::optional(best->message) : std::nullopt;
}

// A pair broken for a single: the weakest single of a rank held twice or more.
std::optional<protocol::PlayMessage> BrokenPair(const BotView& view,
                                                const std::vector<BotCandidate>& plays) {
    const HandCards cards(view.hand);
    const BotCandidate* best = nullptr;
    for (const BotCandidate& c : plays) {
        if (!IsNaturalSingle(c)) {
            continue;
        }
        // Only natural cards of the rank are counted, so a single whose rank is held once is never
        // chosen here.
        if (cards.Natural(c.rank) >= 2 && (best == nullptr || c.strength < best->strength)) {
            best = &c;
        }
    }
    return best ? std::optional(best->message) : std::nullopt;
}

protocol::PlayMessage LeadMistake(const BotView& view, const protocol::PlayMessage& planned,
                                  std::mt19937_64& rng) {
    const std::vector<BotCandidate> plays = ListCandidates(view);
    // One more draw picks the kind of mistake; if it gives nothing or the planned play itself, the
    // highest single is tried, and only then does the planned play stand.
    auto first = (rng() & 1u) != 0 ? HighSingle(plays) : BrokenPair(view, plays);
    if (first && *first != planned) {
        return *first;
    }
    auto second = HighSingle(plays);
    return second ? *second : planned;
}

protocol::PlayMessage FollowMistake(const BotView& view, const protocol::PlayMessage& planned) {
    const auto mask = MaskOfSeat(view.seat);
    // A planned play turns into a pass; a planned pass turns into the first bomb in list order, or
    // failing one the weakest beating play.
    if (planned.action == protocol::PlayAction::Play) {
        return Pass(mask); // the trick it meant to take goes by
    }
    const std::vector<BotCandidate> plays = ListCandidates(view);
    if (plays.empty()) {
        return planned;
    }
    const auto bomb =
        std::find_if(plays.begin(), plays.end(), [](const BotCandidate& c) { return c.bomb; });
    if (bomb != plays.end()) {
        return bomb->message; // the bomb is not kept
    }
    return std::min_element(
               plays.begin(), plays.end(),
               [](const BotCandidate& a, const BotCandidate& b) { return a.strength < b.strength; })
        ->message;
}

bool GoesOut(const BotView& view, const protocol::PlayMessage& m) {
    return m.action == protocol::PlayAction::Play && m.cardCount == view.hand.size();
}

} // namespace

bool WantsToBid(std::span<const CardValue> hand, BidKind kind, std::mt19937_64& rng) {
    // The planned answer draws first and the mistake draw follows, so a given seed always gives
    // the same sequence.
    const bool planned = planned::WantsToBid(hand, kind, rng);
    return MakesAMistake(rng) ? !planned : planned;
}

protocol::PlayMessage ChoosePlay(const BotView& view, std::mt19937_64& rng) {
    const protocol::PlayMessage planned = planned::ChoosePlay(view);
    // Going out is tested before the draw, so a finishing hand neither errs nor uses a draw.
    if (GoesOut(view, planned) || !MakesAMistake(rng)) {
        return planned;
    }
    return view.table.type == HandType::None ? LeadMistake(view, planned, rng)
                                             : FollowMistake(view, planned);
}

} // namespace kesto::server::beginner
