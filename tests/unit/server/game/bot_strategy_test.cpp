// What the bots choose in situations where one choice is plainly right, and a
// match of the planned bots against the first, simpler policy.

#include "server/game/bot.h"
#include "server/game/bot_match.h"
#include "server/game/bot_plan.h"
#include "server/game/deal.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace kesto::server {
namespace {

using protocol::PlayAction;

// Short names for the ranks the case tables spell out; ranks 3 to 10 are written as plain numbers.
constexpr std::uint8_t kSJ = rules::kRankSmallJoker;
constexpr std::uint8_t kBJ = rules::kRankBigJoker;
constexpr std::uint8_t kJ = rules::kRankJack;
constexpr std::uint8_t kQ = rules::kRankQueen;
constexpr std::uint8_t kK = rules::kRankKing;
constexpr std::uint8_t kA = rules::kRankAce;
constexpr std::uint8_t k2 = rules::kRankTwo;

// Cards of the given ranks, each rank's suits in turn, as the deal makes
// them under `wildRank`.
std::vector<CardValue> HandOf(const std::vector<std::uint8_t>& ranks, std::uint8_t wildRank) {
    // used[r] counts the cards of rank r already made, so a repeated rank takes successive ids:
    // {8, 8} gives (8-3)*4 = 20, then 21. A rank named more than four times would run into the
    // next rank's ids, so no case holds more than four of a rank.
    std::array<int, 18> used{};
    std::vector<CardValue> hand;
    for (std::uint8_t r : ranks) {
        // The jokers take the fixed ids 52 and 53, whatever used holds, so each joker can appear
        // only once in a hand; rank 4, for instance, starts at id 4.
        const int id = r == kSJ ? 52 : r == kBJ ? 53 : (r - 3) * 4 + used[r];
        ++used[r];
        hand.push_back(CardForId(static_cast<std::uint8_t>(id), wildRank));
    }
    return hand;
}

// One case: the bot's hand, the table and the seat counts, and either a pass or the type and ranks
// the chosen play must read as; the defaults put the bot at seat 1, leading against banker 0 with
// 13 cards each.
struct Situation {
    std::string name;
    std::vector<std::uint8_t> hand;
    std::uint8_t wildRank = 3;
    int seat = 1;
    int banker = 0;
    TablePlay table{};   // type None: the bot leads
    int tablePlayer = 0; // the banker unless said otherwise
    // The bot's own entry is overwritten with its hand size before the call, so a case need only
    // fill in the other seats.
    std::array<int, 4> counts = {13, 13, 13, 13};
    // When set, only a Pass is expected, and type and ranks are left unchecked.
    bool pass = false;
    HandType type = HandType::None;
    std::vector<std::uint8_t> ranks{}; // what the play stands for, lowest first
};

TEST(BotChoices, TableOfSituations) {
    // The bot sits at seat 1; seat 0 is the banker unless a case says otherwise.
    const std::vector<Situation> cases = {
        {.name = "lead the low single, not a card of a pair",
         .hand = {4, 8, 8, kQ, kK, k2},
         .type = HandType::Single,
         .ranks = {4}},
        {.name = "lead a long sequence before a lower single",
         .hand = {4, 6, 7, 8, 9, 10, kQ},
         .type = HandType::Straight,
         .ranks = {6, 7, 8, 9, 10}},
        {.name = "a wild card fills the sequence it leads",
         .hand = {5, 6, 8, 9, kQ, k2, kBJ},
         .wildRank = kQ,
         .type = HandType::Straight,
         .ranks = {5, 6, 7, 8, 9}},
        {.name = "the last cards go out as one play",
         .hand = {7, 8, 9},
         .type = HandType::Straight,
         .ranks = {7, 8, 9}},
        {.name = "two plays left: the one that takes the trick first",
         .hand = {5, kBJ},
         .type = HandType::Single,
         .ranks = {kBJ}},
        {.name = "an opponent with one card gets no single to go out on",
         .hand = {4, 9, 9, kK},
         .counts = {1, 4, 13, 13},
         .type = HandType::Pair,
         .ranks = {9, 9}},
        {.name = "the next seat plays for us and holds one card: a low single for it",
         .hand = {4, 9, 9, kK, kK},
         .banker = 3,
         .counts = {13, 5, 1, 13},
         .type = HandType::Single,
         .ranks = {4}},
        {.name = "follow with the cheapest single that beats",
         .hand = {4, 9, kJ, k2, kBJ},
         .table = {HandType::Single, {8}},
         .type = HandType::Single,
         .ranks = {9}},
        {.name = "follow without breaking a long sequence when another play beats",
         .hand = {5, 6, 7, 8, 9, kQ},
         .table = {HandType::Single, {7}},
         .type = HandType::Single,
         .ranks = {kQ}},
        {.name = "follow a pair with the lowest pair above it",
         .hand = {6, 6, 9, 9, kK, kK, 4},
         .table = {HandType::Pair, {7, 7}},
         .type = HandType::Pair,
         .ranks = {9, 9}},
        {.name = "a natural single rather than a wild card of the same use",
         .hand = {kJ, kQ, 4, 5},
         .wildRank = kJ,
         .table = {HandType::Single, {10}},
         .type = HandType::Single,
         .ranks = {kQ}},
        {.name = "keep the bomb on a low single",
         .hand = {9, 9, 9, 9, 4, kK, kK},
         .table = {HandType::Single, {5}},
         .pass = true},
        {.name = "keep the top card early on a low single",
         .hand = {4, 5, 5, kBJ},
         .table = {HandType::Single, {6}},
         .pass = true},
        {.name = "use the bomb when the opponent has one card left",
         .hand = {9, 9, 9, 9, 4, kK, kK},
         .table = {HandType::Single, {k2}},
         .counts = {1, 7, 13, 13},
         .type = HandType::Bomb,
         .ranks = {9, 9, 9, 9}},
        {.name = "use the bomb when it wins the hand",
         .hand = {9, 9, 9, 9, 6, 7, 8},
         .table = {HandType::Single, {k2}},
         .type = HandType::Bomb,
         .ranks = {9, 9, 9, 9}},
        {.name = "keep a triple for a trick of its own rather than lay it on a single",
         .hand = {6, 6, 6, 4, 5},
         .table = {HandType::Single, {8}},
         .pass = true},
        {.name = "lay the triple on a single when the opponent is close to going out",
         .hand = {6, 6, 6, 4, 5},
         .table = {HandType::Single, {8}},
         .counts = {3, 5, 13, 13},
         .type = HandType::Triple,
         .ranks = {6, 6, 6}},
        {.name = "leave a fellow non-banker's play alone",
         .hand = {4, 9, kJ, k2},
         .table = {HandType::Single, {8}},
         .tablePlayer = 3,
         .pass = true},
        {.name = "overtake a fellow non-banker only to go out",
         .hand = {kJ},
         .table = {HandType::Single, {8}},
         .tablePlayer = 3,
         .type = HandType::Single,
         .ranks = {kJ}},
        {.name = "the banker beats every other seat",
         .hand = {4, 9, kJ, k2},
         .seat = 0,
         .table = {HandType::Single, {8}},
         .tablePlayer = 3,
         .counts = {4, 13, 13, 13},
         .type = HandType::Single,
         .ranks = {9}},
        {.name = "pass when nothing beats",
         .hand = {4, 5, 6},
         .table = {HandType::Pair, {kA, kA}},
         .pass = true},
    };
    for (const Situation& c : cases) {
        const std::vector<CardValue> hand = HandOf(c.hand, c.wildRank);
        BotView view;
        view.seat = c.seat;
        view.banker = c.banker;
        view.hand = hand;
        view.table = c.table;
        // An empty table means the bot leads, so tablePlayer becomes -1 and a case's tablePlayer
        // only counts once something has been played.
        view.tablePlayer = c.table.type == HandType::None ? -1 : c.tablePlayer;
        view.cardCounts = c.counts;
        view.cardCounts[c.seat] = static_cast<int>(hand.size());
        // ChooseBotPlay sees only this view, so each case is independent of the ones before it.
        const protocol::PlayMessage m = ChooseBotPlay(view);
        if (c.pass) {
            EXPECT_EQ(m.action, PlayAction::Pass) << c.name;
            continue;
        }
        // The choice goes through the same check as a client's play.
        const PlayCheck check = CheckPlay(m, hand, c.table);
        // ASSERT ends the whole test at the first choice the check refuses, so later cases go
        // unrun until it is mended.
        ASSERT_TRUE(check.ok()) << c.name << ": " << DescribePlayFault(check.fault);
        std::vector<std::uint8_t> ranks = check.play.ranks;
        // The expected ranks are listed lowest first, while the reading's order is its own;
        // sorting makes a wild card that stands for 7 compare in place, as in {5, 6, 7, 8, 9}.
        std::sort(ranks.begin(), ranks.end());
        EXPECT_EQ(check.play.type, c.type) << c.name;
        EXPECT_EQ(ranks, c.ranks) << c.name;
    }
}

TEST(BotChoices, BidWithAStrongHandPassWithAWeakOne) {
    // Every call draws from one seeded generator, so each call sees a later point of the same
    // stream, and the outcome repeats from run to run.
    std::mt19937_64 rng(1);
    // The strong hand holds both jokers, two 2s and an ace; the weak one holds none of these.
    const auto strong = HandOf({kBJ, kSJ, 3, 3, k2, k2, kA, kK, kQ, kJ, 10, 9, 6}, 7);
    const auto weak = HandOf({4, 4, 5, 6, 6, 8, 8, 9, 10, 10, kQ, kQ, kK}, 3);
    EXPECT_GT(BotHandStrength(strong), BotHandStrength(weak));
    // Each bid kind must give the same answer: yes for the strong hand, no for the weak one.
    for (BidKind kind : {BidKind::Call, BidKind::Grab, BidKind::Kick}) {
        EXPECT_TRUE(BotWantsToBid(strong, kind, rng)) << static_cast<int>(kind);
        EXPECT_FALSE(BotWantsToBid(weak, kind, rng)) << static_cast<int>(kind);
    }
    // Wild cards and a bomb make a middling hand worth a call.
    const auto bombAndWilds = HandOf({4, 4, 4, 4, 5, 6, 8, 8, 10, kJ, kQ, kQ, kK}, kQ);
    EXPECT_TRUE(BotWantsToBid(bombAndWilds, BidKind::Call, rng));
}

TEST(BotPlan, SplitsAHandIntoFewPlays) {
    // 4 5 6 7 8, 9 9, K K K, 2, both jokers: a straight, a pair, a triple, a
    // single and the joker bomb.
    const HandShape shape =
        HandShape::Of(HandOf({4, 5, 6, 7, 8, 9, 9, kK, kK, kK, k2, kSJ, kBJ}, 3));
    const HandPlan plan = PlanHand(shape);
    // Moves counts the plays the plan needs to empty the hand; five groups are named above.
    ASSERT_EQ(plan.Moves(), 5);
    int cards = 0;
    for (const PlanGroup& g : plan.Groups()) {
        cards += g.Cards();
    }
    // The group sizes add up to the 13 cards of the hand.
    EXPECT_EQ(cards, 13);
    // Wild cards close the gaps of a sequence: 5 6 _ 8 9 with one wild card
    // is one play.
    const HandShape gapped = HandShape::Of(HandOf({5, 6, 8, 9, kQ}, kQ));
    EXPECT_EQ(PlanHand(gapped).Moves(), 1);
}

TEST(BotMatch, PlannedBotsWinCoinsFromTheBasicPolicy) {
    const BotMatchResult r = PlayBotMatch(BotPolicy::Planned, BotPolicy::Basic, 400, 20261213);
    // Each of the 400 deals is played once in every one of the kArrangements seatings.
    EXPECT_EQ(r.hands, 400 * kArrangements);
    EXPECT_EQ(r.refusals, 0);
    EXPECT_EQ(r.unfinishedHands, 0);
    // A is the planned policy: it wins coins from the basic one on the same
    // cards, and more hands than it loses.
    EXPECT_GT(r.units[0], r.units[1]);
    // The low end of the interval lies above zero, so the gain holds beyond the interval's half
    // width, not only on average.
    EXPECT_GT(r.overall.adp.mean - r.overall.adp.halfWidth, 0.0);
    EXPECT_GT(r.overall.wp.mean, 0.5);
    // The figures are printed for reading only; nothing further is asserted on them.
    std::cout << "planned against basic: WP " << r.overall.wp.mean << " ± "
              << r.overall.wp.halfWidth << ", ADP " << r.overall.adp.mean << " ± "
              << r.overall.adp.halfWidth << ", banker share " << r.ABankerShare() << "\n";
}

} // namespace
} // namespace kesto::server
