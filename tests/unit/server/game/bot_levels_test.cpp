// Every policy of the ladder in a few thousand positions: its play is one the
// rules library accepts, the beginner makes its mistakes without breaking a
// rule, a bot is shown nothing of the other hands, and the command line
// names the policies and levels.

#include "server/game/bot.h"
#include "server/game/bot_turns.h"
#include "server/game/deal.h"
#include "server/game/server_engine.h"
#include "server/game/server_options.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace kesto::server {
namespace {

constexpr std::array kAllPolicies = {BotPolicy::Random, BotPolicy::Greedy, BotPolicy::Basic,
                                     BotPolicy::Planned, BotPolicy::Beginner};

// The view holds the seat's own hand and public facts: six members, the only
// cards among them the seat's own. A seventh member (another hand) would stop
// this binding from compiling.
static_assert(std::is_same_v<decltype(BotView::hand), std::span<const CardValue>>);
static_assert(std::is_same_v<decltype(BotView::cardCounts), std::array<int, 4>>);
[[maybe_unused]] void ViewHasSixMembers(const BotView& v) {
    const auto& [seat, banker, hand, table, tablePlayer, counts] = v;
    (void)seat, (void)banker, (void)hand, (void)table, (void)tablePlayer, (void)counts;
}

void RemoveCards(std::vector<CardValue>& hand, const std::vector<CardValue>& played) {
    for (CardValue c : played) {
        const auto id = rules::CardIdOf(c);
        std::erase_if(hand, [id](CardValue h) { return rules::CardIdOf(h) == id; });
    }
}

struct PositionTally {
    int positions = 0;
    std::array<int, kAllPolicies.size()> refused{};
    int beginnerDiffers = 0;
};

// Hands driven by random plays; in every position each policy is asked for
// its play (from a fresh copy of the same view), which must pass the table's
// check, or be a pass where one is allowed.
PositionTally VisitPositions(int hands, std::uint64_t seed) {
    PositionTally tally;
    std::mt19937_64 rng(seed);
    for (int h = 0; h < hands; ++h) {
        const Deal deal = DealHand(rng);
        auto seats = deal.hands;
        const int banker = h & 3;
        seats[banker].push_back(deal.bottom[0]);
        seats[banker].push_back(deal.bottom[1]);
        BotTurns turns(banker);
        for (int guard = 0; guard < 1000; ++guard) {
            const int turn = turns.turn;
            const BotView view = turns.View(banker, seats);
            ++tally.positions;
            const bool lead = turns.table.type == HandType::None;
            for (std::size_t p = 0; p < kAllPolicies.size(); ++p) {
                std::mt19937_64 own(rng());
                const auto m = ChooseBotPlay(view, own, kAllPolicies[p]);
                const bool pass = m.action == protocol::PlayAction::Pass;
                if (pass ? lead : !CheckPlay(m, seats[turn], turns.table).ok()) {
                    ++tally.refused[p];
                }
            }
            std::mt19937_64 same(rng());
            std::mt19937_64 copy = same;
            if (ChooseBotPlay(view, same, BotPolicy::Beginner) !=
                ChooseBotPlay(view, copy, BotPolicy::Planned)) {
                ++tally.beginnerDiffers;
            }
            // The hand goes on by a random play.
            const auto m = ChooseBotPlay(view, rng, BotPolicy::Random);
            const PlayCheck check = m.action == protocol::PlayAction::Pass
                                        ? PlayCheck{}
                                        : CheckPlay(m, seats[turn], turns.table);
            if (m.action == protocol::PlayAction::Pass || !check.ok()) {
                turns.Pass();
                continue;
            }
            RemoveCards(seats[turn], check.play.cards);
            turns.Play(check.play);
            if (seats[turn].empty()) {
                break;
            }
        }
    }
    return tally;
}

TEST(BotPolicies, EveryPlayInThousandsOfPositionsPassesTheRules) {
    const PositionTally t = VisitPositions(120, 20261214);
    ASSERT_GT(t.positions, 3000);
    for (std::size_t p = 0; p < kAllPolicies.size(); ++p) {
        EXPECT_EQ(t.refused[p], 0) << BotPolicyName(kAllPolicies[p]);
    }
    // The beginner's mistakes are a share of its decisions, not all of them.
    EXPECT_GT(t.beginnerDiffers, 0);
    EXPECT_LT(t.beginnerDiffers, t.positions / 2);
}

TEST(BotPolicies, NamesRoundTripAndLevelsMapToPolicies) {
    for (BotPolicy p : kAllPolicies) {
        EXPECT_EQ(BotPolicyNamed(BotPolicyName(p)), p);
    }
    EXPECT_FALSE(BotPolicyNamed("expert"));
    EXPECT_EQ(PolicyOfLevel(*BotLevelNamed("beginner")), BotPolicy::Beginner);
    EXPECT_EQ(PolicyOfLevel(*BotLevelNamed("casual")), BotPolicy::Basic);
    EXPECT_EQ(PolicyOfLevel(*BotLevelNamed("strong")), BotPolicy::Planned);
    EXPECT_EQ(ServerOptions{}.botLevel, BotLevel::Strong);
}

TEST(BotOptions, ReadsAMatchAndALevel) {
    const auto m = ParseServerOptions(
        {"--bot-match", "random,planned", "--deals", "12", "--seed", "3", "--fixed-banker"});
    ASSERT_TRUE(m.options && m.options->botMatch) << m.error;
    EXPECT_EQ(m.options->botMatch->a, BotPolicy::Random);
    EXPECT_EQ(m.options->botMatch->b, BotPolicy::Planned);
    EXPECT_EQ(m.options->botMatch->deals, 12);
    EXPECT_EQ(m.options->botMatch->seed, 3u);
    EXPECT_TRUE(m.options->botMatch->fixedBanker);
    const auto l = ParseServerOptions({"--bot-level", "beginner"});
    ASSERT_TRUE(l.options) << l.error;
    EXPECT_EQ(l.options->botLevel, BotLevel::Beginner);
    EXPECT_FALSE(l.options->botMatch);
}

TEST(BotOptions, RefusesBadMatchesAndLevels) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bot-match", "planned,wizard", "--deals", "5"},
        {"--bot-match", "planned", "--deals", "5"},
        {"--bot-match", "planned,basic", "--deals", "0"},
        {"--bot-match", "planned,basic", "--deals", "-3"},
        {"--bot-match", "planned,basic"},
        {"--deals", "5"},
        {"--fixed-banker"},
        {"--bot-level", "expert"},
        {"--bot-level", "hard"},
    };
    for (const auto& args : bad) {
        const auto parsed = ParseServerOptions(args);
        EXPECT_FALSE(parsed.options) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(parsed.error.empty());
    }
    EXPECT_NE(ParseServerOptions({"--bot-level", "expert"}).error.find("not available"),
              std::string::npos);
}

TEST(BotLevels, EveryLevelPlaysBotTablesWithoutARefusedPlay) {
    for (const char* level : {"beginner", "casual", "strong"}) {
        ServerOptions o;
        o.seed = 11;
        o.seedGiven = true;
        o.turnSeconds = 0;
        o.botDelayMs = 0;
        o.hands = 40;
        o.quiet = true;
        o.botLevel = *BotLevelNamed(level);
        ManualClock clock;
        ServerEngine engine(o, clock, nullptr);
        engine.OpenBotTables(2);
        for (int guard = 0; guard < 1000000 && !engine.Finished(); ++guard) {
            engine.Advance();
            clock.Advance(1);
        }
        EXPECT_TRUE(engine.Finished()) << level;
        EXPECT_EQ(engine.Stats().hands, 80u) << level;
        EXPECT_EQ(engine.Stats().illegalPlays, 0u) << level;
    }
}

} // namespace
} // namespace kesto::server
