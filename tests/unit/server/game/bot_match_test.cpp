// The duplicate match between two policies: every arrangement of the seats
// is played, identical policies come out exactly even, and no policy of the
// ladder ever has a play refused by the rules library.

#include "server/game/bot.h"
#include "server/game/bot_match.h"

#include <gtest/gtest.h>
#include <vector>

namespace kesto::server {
namespace {

constexpr std::array kAllPolicies = {BotPolicy::Random, BotPolicy::Greedy, BotPolicy::Basic,
                                     BotPolicy::Planned, BotPolicy::Beginner};

TEST(BotMatchArrangements, EachPolicySitsAloneAndAsThreeInEverySeat) {
    // [side][seat]: arrangements where the side sits alone there, and where
    // it holds that seat as one of three.
    std::array<std::array<int, 4>, kMatchSides> alone{};
    std::array<std::array<int, 4>, kMatchSides> ofThree{};
    for (int k = 0; k < kArrangements; ++k) {
        const auto seats = MatchArrangement(k);
        std::array<int, kMatchSides> count{};
        for (MatchSide s : seats) {
            ++count[static_cast<int>(s)];
        }
        ASSERT_TRUE((count == std::array<int, kMatchSides>{1, 3} ||
                     count == std::array<int, kMatchSides>{3, 1}))
            << "arrangement " << k;
        for (int seat = 0; seat < 4; ++seat) {
            const int side = static_cast<int>(seats[seat]);
            (count[side] == 1 ? alone : ofThree)[side][seat]++;
        }
    }
    for (int side = 0; side < kMatchSides; ++side) {
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(alone[side][seat], 1) << side << " " << seat;
            EXPECT_EQ(ofThree[side][seat], 3) << side << " " << seat;
        }
    }
}

TEST(BotMatch, PlaysEveryDealInEveryArrangement) {
    constexpr int kDeals = 3;
    for (bool fixedBanker : {false, true}) {
        const BotMatchResult r =
            PlayBotMatch({BotPolicy::Greedy, BotPolicy::Planned, kDeals, 5, fixedBanker});
        EXPECT_EQ(r.hands, kDeals * kArrangements);
        for (const auto& seats : r.aloneInSeat) {
            EXPECT_EQ(seats, (std::array<int, 4>{kDeals, kDeals, kDeals, kDeals}));
        }
        if (fixedBanker) {
            // The banker's seat is fixed, so each side holds it in half the hands.
            EXPECT_EQ(r.bankerHands[0], kDeals * kArrangements / 2);
        }
    }
}

TEST(BotMatch, IdenticalPoliciesComeOutExactlyEven) {
    for (BotPolicy p : kAllPolicies) {
        for (bool fixedBanker : {false, true}) {
            const BotMatchResult r = PlayBotMatch({p, p, 12, 99, fixedBanker});
            const std::string name(BotPolicyName(p));
            EXPECT_EQ(r.overall.wp.mean, 0.5) << name;
            EXPECT_EQ(r.overall.adp.mean, 0.0) << name;
            EXPECT_EQ(r.aBanker.adp.mean, 0.0) << name;
            EXPECT_EQ(r.aNotBanker.wp.mean, 0.5) << name;
            EXPECT_EQ(r.ABankerShare(), 0.5) << name;
            EXPECT_EQ(r.units[0], r.units[1]) << name;
        }
    }
}

TEST(BotMatch, TheSameSeedGivesTheSameFigures) {
    const BotMatchConfig c{BotPolicy::Beginner, BotPolicy::Random, 10, 4, false};
    const BotMatchResult a = PlayBotMatch(c);
    const BotMatchResult b = PlayBotMatch(c);
    EXPECT_EQ(a.overall.adp.mean, b.overall.adp.mean);
    EXPECT_EQ(a.overall.wp.halfWidth, b.overall.wp.halfWidth);
    EXPECT_EQ(a.units, b.units);
}

TEST(BotMatch, NoPolicyHasAPlayRefusedAgainstAnyOther) {
    constexpr int kDeals = 40;
    for (std::size_t i = 0; i < kAllPolicies.size(); ++i) {
        for (std::size_t j = i + 1; j < kAllPolicies.size(); ++j) {
            for (bool fixedBanker : {false, true}) {
                const BotMatchResult r = PlayBotMatch(
                    {kAllPolicies[i], kAllPolicies[j], kDeals, 7 + i * 10 + j, fixedBanker});
                const std::string pair = std::string(BotPolicyName(kAllPolicies[i])) + "," +
                                         std::string(BotPolicyName(kAllPolicies[j]));
                EXPECT_EQ(r.refusals, 0) << pair;
                EXPECT_EQ(r.unfinishedHands, 0) << pair;
                EXPECT_EQ(r.hands, kDeals * kArrangements) << pair;
            }
        }
    }
}

TEST(BotMatch, EachRungBeatsTheOneBelow) {
    // Whole games on a few hundred deals: the better policy of each pair wins
    // more than half its hands on the same cards.
    const std::vector<std::pair<BotPolicy, BotPolicy>> ladder = {
        {BotPolicy::Greedy, BotPolicy::Random},
        {BotPolicy::Basic, BotPolicy::Greedy},
        {BotPolicy::Planned, BotPolicy::Basic},
        {BotPolicy::Planned, BotPolicy::Beginner},
    };
    for (const auto& [better, worse] : ladder) {
        const BotMatchResult r = PlayBotMatch({better, worse, 300, 20261214, false});
        const std::string pair =
            std::string(BotPolicyName(better)) + " over " + std::string(BotPolicyName(worse));
        EXPECT_GT(r.overall.wp.mean - r.overall.wp.halfWidth, 0.5) << pair;
        EXPECT_GT(r.units[0], r.units[1]) << pair;
    }
}

} // namespace
} // namespace kesto::server
