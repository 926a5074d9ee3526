#include "server/game/bot.h"

#include "server/game/bot_basic.h"
#include "server/game/bot_planned.h"

#include <array>

namespace kesto::server {
namespace {

// One policy: whether it bids, and its play for a turn.
struct BotStrategy {
    BotPolicy policy;
    bool (*wantsToBid)(std::span<const CardValue> hand, BidKind kind, std::mt19937_64& rng);
    protocol::PlayMessage (*choosePlay)(const BotView& view);
};

// Every policy, in the order of BotPolicy: a new one is its own files, its
// name in BotPolicy and a line here.
constexpr std::array kStrategies = {
    BotStrategy{BotPolicy::Planned, planned::WantsToBid, planned::ChoosePlay},
    BotStrategy{BotPolicy::Basic, basic::WantsToBid, basic::ChoosePlay},
};

constexpr bool ListedInPolicyOrder() {
    for (std::size_t i = 0; i < kStrategies.size(); ++i) {
        if (kStrategies[i].policy != static_cast<BotPolicy>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(ListedInPolicyOrder(), "kStrategies lists the policies in the order of BotPolicy");

const BotStrategy& StrategyOf(BotPolicy policy) {
    return kStrategies.at(static_cast<std::size_t>(policy));
}

} // namespace

int BotHandStrength(std::span<const CardValue> hand) {
    return planned::HandStrength(hand);
}

bool BotWantsToBid(std::span<const CardValue> hand, BidKind kind, std::mt19937_64& rng,
                   BotPolicy policy) {
    return StrategyOf(policy).wantsToBid(hand, kind, rng);
}

protocol::PlayMessage ChooseBotPlay(const BotView& view, BotPolicy policy) {
    return StrategyOf(policy).choosePlay(view);
}

} // namespace kesto::server
