/*
 * Maps each BotPolicy to a table entry holding its name, its bid test and its play chooser, and
 * maps named levels to policies. The public functions look up the entry and forward to it. A
 * compile-time check keeps each entry's index equal to its enum value, so StrategyOf can index the
 * table directly.
 */
#include "server/game/bot.h"

#include "server/game/bot_basic.h"
#include "server/game/bot_beginner.h"
#include "server/game/bot_greedy.h"
#include "server/game/bot_planned.h"
#include "server/game/bot_random.h"

#include <array>

namespace kesto::server {
namespace {

// One policy: its name, whether it bids, and its play for a turn.
struct BotStrategy {
    BotPolicy policy;
    std::string_view name;
    // These are plain function pointers so the table can be constexpr; captureless lambdas convert
    // to them, which adapts the ChoosePlay functions that take no engine.
    bool (*wantsToBid)(std::span<const CardValue> hand, BidKind kind, std::mt19937_64& rng);
    protocol::PlayMessage (*choosePlay)(const BotView& view, std::mt19937_64& rng);
};

// Every policy, in the order of BotPolicy: a new one is its own files, its
// name in BotPolicy and a line here.
constexpr std::array kStrategies = {
    BotStrategy{BotPolicy::Random, "random", random_policy::WantsToBid, random_policy::ChoosePlay},
    BotStrategy{BotPolicy::Greedy, "greedy", greedy::WantsToBid,
                [](const BotView& v, std::mt19937_64&) { return greedy::ChoosePlay(v); }},
    BotStrategy{BotPolicy::Basic, "basic", basic::WantsToBid,
                [](const BotView& v, std::mt19937_64&) { return basic::ChoosePlay(v); }},
    BotStrategy{BotPolicy::Planned, "planned", planned::WantsToBid,
                [](const BotView& v, std::mt19937_64&) { return planned::ChoosePlay(v); }},
    BotStrategy{BotPolicy::Beginner, "beginner", beginner::WantsToBid, beginner::ChoosePlay},
};

// Evaluated at compile time by the static_assert below; a missing or reordered entry fails the
// build.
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
    // at() throws std::out_of_range for a value past the table instead of reading beyond it.
    return kStrategies.at(static_cast<std::size_t>(policy));
}

struct LevelEntry {
    BotLevel level;
    std::string_view name;
    BotPolicy policy;
};

constexpr std::array kLevels = {
    LevelEntry{BotLevel::Beginner, "beginner", BotPolicy::Beginner},
    LevelEntry{BotLevel::Casual, "casual", BotPolicy::Basic},
    LevelEntry{BotLevel::Strong, "strong", BotPolicy::Planned},
};

} // namespace

std::string_view BotPolicyName(BotPolicy policy) {
    return StrategyOf(policy).name;
}

std::optional<BotPolicy> BotPolicyNamed(std::string_view name) {
    for (const BotStrategy& s : kStrategies) {
        // A linear, exact, case-sensitive match on the name; an unknown name gives nullopt.
        if (s.name == name) {
            return s.policy;
        }
    }
    return std::nullopt;
}

BotPolicy PolicyOfLevel(BotLevel level) {
    for (const LevelEntry& e : kLevels) {
        if (e.level == level) {
            return e.policy;
        }
    }
    // A level that is not in kLevels falls back to the Planned policy.
    return BotPolicy::Planned;
}

std::optional<BotLevel> BotLevelNamed(std::string_view name) {
    for (const LevelEntry& e : kLevels) {
        if (e.name == name) {
            return e.level;
        }
    }
    return std::nullopt;
}

int BotHandStrength(std::span<const CardValue> hand) {
    // The strength always comes from the planned policy's measure, whichever policy the bot plays.
    return planned::HandStrength(hand);
}

bool BotWantsToBid(std::span<const CardValue> hand, BidKind kind, std::mt19937_64& rng,
                   BotPolicy policy) {
    return StrategyOf(policy).wantsToBid(hand, kind, rng);
}

protocol::PlayMessage ChooseBotPlay(const BotView& view, std::mt19937_64& rng, BotPolicy policy) {
    return StrategyOf(policy).choosePlay(view, rng);
}

protocol::PlayMessage ChooseBotPlay(const BotView& view, BotPolicy policy) {
    // A default-constructed engine always starts from the same default seed, so for policies that
    // take the engine, the same view and policy give the same play on every call.
    std::mt19937_64 fixed;
    return ChooseBotPlay(view, fixed, policy);
}

} // namespace kesto::server
