// The table's own rules: bidding order and doublings, the settlement, the
// options of the program.

#include "server/game/bidding.h"
#include "server/game/bot.h"
#include "server/game/deal.h"
#include "server/game/scoring.h"
#include "server/game/server_options.h"

#include <gtest/gtest.h>

namespace kesto::server {
namespace {

// Answers in order; returns the offers as (seat, kind) pairs.
std::vector<std::pair<int, int>> Bid(Bidding& b, std::vector<bool> answers) {
    // Each offer is recorded before it is answered, and the loop stops once Current() is empty, so
    // answers left over after the bidding ends are ignored.
    std::vector<std::pair<int, int>> offers;
    for (bool a : answers) {
        auto offer = b.Current();
        if (!offer) {
            break;
        }
        offers.emplace_back(offer->seat, static_cast<int>(offer->kind));
        b.Answer(a);
    }
    return offers;
}

// Bidding(2) offers the first call to seat 2. After ten refusals the bidding is over and the
// banker falls back to that first seat, with nothing called and no doublings.
TEST(Bidding, NobodyCallsSoTheFirstSeatIsBankerWithoutTheCallDoubling) {
    Bidding b(2);
    const auto offers =
        Bid(b, {false, false, false, false, false, false, false, false, false, false});
    EXPECT_TRUE(b.Finished());
    EXPECT_EQ(b.Banker(), 2);
    EXPECT_FALSE(b.Called());
    EXPECT_EQ(b.Doublings(), 0);
    // Calls from seat 2 round, then grabs and kicks by the three others.
    const std::vector<std::pair<int, int>> expected = {{2, 1}, {3, 1}, {0, 1}, {1, 1}, {3, 2},
                                                       {0, 2}, {1, 2}, {3, 3}, {0, 3}, {1, 3}};
    EXPECT_EQ(offers, expected);
}

// Trace: seat 0 refuses and seat 1 calls, so grabs go to 2, 3 and 0, never back to the caller.
// Seat 2 grabs and becomes banker, so kicks go to 3, 0 and 1 but not to seat 2. Three yes answers
// give Doublings() of 3.
TEST(Bidding, AGrabTakesTheBankersPlaceAndGrabbersAreNotOfferedAKick) {
    Bidding b(0);
    // seat 0 passes, seat 1 calls; grabs: 2 grabs, 3 passes, 0 passes;
    // kicks: after banker 2: seat 3 kicks, 0 passes, 1 passes.
    const auto offers = Bid(b, {false, true, true, false, false, true, false, false});
    EXPECT_TRUE(b.Finished());
    EXPECT_EQ(b.Banker(), 2);
    EXPECT_TRUE(b.Called());
    EXPECT_EQ(b.DoublingCodes(), (std::array<std::uint8_t, 4>{0, 0, 1, 2}));
    EXPECT_EQ(b.Doublings(), 3);
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 1}, {2, 2}, {3, 2},
                                                       {0, 2}, {3, 3}, {0, 3}, {1, 3}};
    EXPECT_EQ(offers, expected);
}

// Subtotals and finals are taken from the settlement as reported, and they differ only in the
// cases where a seat's coins run short; caps holds each seat's expected cap code.
struct SettleCase {
    const char* name;
    SettlementInput in;
    std::array<std::int64_t, 4> subtotals;
    std::array<std::int64_t, 4> finals;
    std::array<int, 4> caps;
};

// Worked numbers: in the fourth case seat 1 holds 150 and seat 3 holds 0, so they pay 150 and 0
// instead of 200, and seat 0 gets 200+150+0 = 350. In the last case seat 2 owes 300 but holds 200;
// 200 = 3×66 + 2, and the two spare coins go to seats 3 and 0, the first two after seat 2.
TEST(SettleHand, BankerAgainstTheThreeWithTableAndCoinCaps) {
    const std::vector<SettleCase> cases = {
        {"banker goes out first",
         {100, 1, 1, 2, {5000, 5000, 5000, 5000}},
         {-400, 1200, -400, -400},
         {-400, 1200, -400, -400},
         {0, 0, 0, 0}},
        {"another seat goes out first",
         {100, 1, 3, 0, {5000, 5000, 5000, 5000}},
         {100, -300, 100, 100},
         {100, -300, 100, 100},
         {0, 0, 0, 0}},
        {"more doublings than the table cap",
         {100, 0, 0, 9, {1000000, 1000000, 1000000, 1000000}},
         {19200, -6400, -6400, -6400},
         {19200, -6400, -6400, -6400},
         {1, 1, 1, 1}},
        {"a loser pays what it has",
         {100, 0, 0, 1, {5000, 150, 5000, 0}},
         {600, -200, -200, -200},
         {350, -150, -200, 0},
         {0, 2, 0, 2}},
        {"a short banker's coins are shared, odd coins nearest first",
         {100, 2, 0, 0, {0, 0, 200, 0}},
         {100, 100, -300, 100},
         {67, 66, -200, 67},
         {0, 0, 2, 0}},
    };
    // Each seat is checked with the case name in the failure message, and the finals must sum to
    // zero, so the coins paid equal the coins received even after capping.
    for (const auto& c : cases) {
        const Settlement s = SettleHand(c.in);
        std::int64_t sum = 0;
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(s.rows[seat].subtotal, c.subtotals[seat]) << c.name << " seat " << seat;
            EXPECT_EQ(s.rows[seat].finalScore, c.finals[seat]) << c.name << " seat " << seat;
            EXPECT_EQ(s.rows[seat].capCode, c.caps[seat]) << c.name << " seat " << seat;
            sum += s.rows[seat].finalScore;
        }
        EXPECT_EQ(sum, 0) << c.name;
    }
}

// The check is made against an empty TablePlay, so the chosen single must be legal as a lead.
TEST(Bot, LeadsItsLowestSingleWhenTimeRunsOut) {
    // 3 stands above the 2, so the 4 is the lowest: 3, wild 5, 2, 4.
    const std::vector<CardValue> hand = {CardForId(0, 5), CardForId(8, 5), CardForId(48, 5),
                                         CardForId(4, 5)};
    const auto m = LowestSingle(1, hand);
    ASSERT_EQ(m.cardCount, 1);
    const auto check = CheckPlay(m, hand, TablePlay{});
    ASSERT_TRUE(check.ok());
    EXPECT_EQ(check.play.ranks, (std::vector<std::uint8_t>{4}));
}

// The hand and the table single of 10 stay the same, and only the player who made the table play
// changes between the two calls.
TEST(Bot, LeavesATeammatesPlayAloneAndBeatsAnOpponents) {
    std::vector<CardValue> hand;
    for (std::uint8_t id : {20, 21, 36, 48}) { // 8 8 Q 2
        hand.push_back(CardForId(id, 3));
    }
    BotView view;
    view.seat = 1;
    view.banker = 0;
    view.hand = hand;
    view.table = {HandType::Single, {10}};
    view.cardCounts = {10, 4, 10, 10};
    view.tablePlayer = 2; // a teammate
    EXPECT_EQ(ChooseBotPlay(view).action, protocol::PlayAction::Pass);
    view.tablePlayer = 0; // the banker
    const auto m = ChooseBotPlay(view);
    const auto check = CheckPlay(m, hand, view.table);
    ASSERT_TRUE(check.ok());
    EXPECT_EQ(check.play.ranks, (std::vector<std::uint8_t>{12})); // the cheapest that wins
}

TEST(ServerOptions, ReadsTheCommandLineAndRefusesNonsense) {
    auto ok = ParseServerOptions({"--listen", "127.0.0.1:0", "--seed", "5", "--turn-seconds", "0",
                                  "--hands", "500", "--bot-tables", "4", "--quiet"});
    ASSERT_TRUE(ok.options);
    EXPECT_EQ(ok.options->listenPort, 0);
    EXPECT_EQ(ok.options->seed, 5u);
    EXPECT_EQ(ok.options->hands, 500);
    EXPECT_EQ(ok.options->botTables, 4);
    EXPECT_TRUE(ok.options->quiet);
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--listen", "nowhere"},
                                                                 {"--turn-seconds", "-1"},
                                                                 {"--hands"},
                                                                 {"--frobnicate"},
                                                                 {"--bot-tables", "101"},
                                                                 {"--base-stake", "0"}}) {
        EXPECT_FALSE(ParseServerOptions(bad).options) << bad[0];
    }
}

} // namespace
} // namespace kesto::server
