// The props ledger and the treasure-box rounds as the plug-in sees them:
// which requests are answered, which are refused, a prize every N hands
// credited to the account's coins, coins conserved, and the outcome (type
// 46) right before every end of hand (type 9). Time is stepped on the
// harness clock.

#include "core/protocol/message_types.h"
#include "core/protocol/messages/chat_message.h"
#include "core/protocol/messages/props_messages.h"
#include "tests/unit/server/game/engine_harness.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kesto::server {
namespace {

using testing::EngineHarness;
using testing::FastOptions;

// Counts log lines that contain piece anywhere. Callers compare the count before and after one
// step, so earlier lines with the same text do not matter.
std::size_t LogLines(const EngineHarness& h, const std::string& piece) {
    return static_cast<std::size_t>(
        std::count_if(h.log.begin(), h.log.end(), [&](const std::string& line) {
            return line.find(piece) != std::string::npos;
        }));
}

// Every request goes out on alice's connection. A case passes when bob receives nothing, exactly
// one matching log line appears, and alice gets a reply only when answered is set.
TEST(PropsRequests, OnlyTheSeatsOwnWellFormedRequestsAreAnswered) {
    // alice sits on seat 0 (mask 1), bob on seat 1; nobody gets ready.
    EngineHarness h(FastOptions());
    h.Connect(1, false);
    h.Login(1, "alice");
    h.Connect(2, false);
    h.Login(2, "bob");
    struct Case {
        const char* what;
        protocol::MessageBuffer message;
        bool answered;   // alice gets a type-44 item list
        const char* log; // a piece of the line the server logs
    };
    // Builds a request body for the given kind, seat mask and account, then overwrites its type,
    // so the same body can arrive as 45 or as the server's own types 44 and 46.
    auto request = [](std::uint8_t type, std::uint8_t mask, std::uint16_t kind,
                      const std::string& account) {
        protocol::MessageBuffer m = protocol::BuildPropsRequest(kind, mask, account);
        m.SetType(type);
        return m;
    };
    // Only a list request with alice's own seat mask and account is answered. Mask 2 names the
    // other seat and mask 3 names both. An empty account is refused like another account's, and
    // kind 0 like kind 99.
    const Case cases[] = {
        {"hello", request(45, 1, protocol::kPropsKindHello, "alice"), false, "plug-in loaded"},
        {"own items", request(45, 1, protocol::kPropsKindListItems, "alice"), true,
         "item list sent"},
        {"forged seat mask", request(45, 2, protocol::kPropsKindListItems, "alice"), false,
         "not its own"},
        {"two seats in the mask", request(45, 3, protocol::kPropsKindListItems, "alice"), false,
         "not its own"},
        {"another account's items", request(45, 1, protocol::kPropsKindListItems, "bob"), false,
         "another account"},
        {"no account", request(45, 1, protocol::kPropsKindListItems, ""), false, "another account"},
        {"unknown kind", request(45, 1, 99, "alice"), false, "unknown kind"},
        {"kind 0", request(45, 1, 0, "alice"), false, "unknown kind"},
        {"the server's own type 44", request(44, 1, protocol::kPropsKindListItems, "alice"), false,
         "server's own"},
        {"the server's own type 46", request(46, 1, protocol::kPropsKindBoxOutcome, "alice"), false,
         "server's own"},
    };
    for (const Case& c : cases) {
        // The harness keeps everything received across cases, so counts are taken before each send
        // and compared after it.
        const std::size_t before = h.received[1].size();
        const std::size_t bobBefore = h.received[2].size();
        const std::size_t logBefore = LogLines(h, c.log);
        h.Send(1, c.message);
        // Checked for every case, answered or not: a request never produces a message to the other
        // seat.
        EXPECT_EQ(h.received[2].size(), bobBefore) << c.what;
        EXPECT_EQ(LogLines(h, c.log), logBefore + 1) << c.what;
        if (!c.answered) {
            EXPECT_EQ(h.received[1].size(), before) << c.what;
            continue;
        }
        // An answered request yields exactly one new message, so the reply is the last one
        // received.
        ASSERT_EQ(h.received[1].size(), before + 1) << c.what;
        const protocol::MessageBuffer& reply = h.received[1].back();
        EXPECT_EQ(reply.SeatMask(), 1) << c.what;
        // The little-endian 16-bit value at offset 260 must be non-zero; only its presence is
        // checked, not its value.
        EXPECT_NE(reply.U16LE(260), 0) << "the session token is written";
        const auto items = protocol::ReadPropsItemList(reply);
        ASSERT_TRUE(items) << c.what;
        // A fresh account's list must equal StartingItems().
        EXPECT_EQ(*items, StartingItems()) << c.what;
    }
}

// With boxEvery 3 over 6 hands, boxes follow hands 3 and 6; with 1, a box follows every hand; with
// 0, none do. Only alice's plug-in says hello, and only her connection is expected to get rounds.
// Both connections get an outcome before every hand end.
TEST(PropsRounds, APrizeEveryNHandsIsCreditedAndTheOutcomeFollowsEveryEndOfHand) {
    struct Case {
        int boxEvery;
        int hands;
    };
    for (const Case& c : {Case{3, 6}, Case{1, 3}, Case{0, 3}}) {
        SCOPED_TRACE("box every " + std::to_string(c.boxEvery));
        auto options = FastOptions();
        options.boxEvery = c.boxEvery;
        options.hands = c.hands;
        EngineHarness h(options);
        // alice's plug-in says hello; bob has none.
        h.Connect(1);
        h.Login(1, "alice");
        h.Send(1, protocol::BuildPropsRequest(protocol::kPropsKindHello, 1, "alice"));
        h.Connect(2);
        h.Login(2, "bob");
        std::vector<std::int64_t> aliceAfterHand;
        // Records alice's coins (seat 0) as each hand ends. The outcome's coinsAfter is expected
        // to equal this value plus the prize, so the value excludes the prize.
        h.engine.onHand = [&](const HandRecord& r) { aliceAfterHand.push_back(r.coinsAfter[0]); };
        // Runs until alice's table closes, then requires exactly one onHand call per hand.
        ASSERT_TRUE(h.RunUntil([&] { return h.players[1].tableClosed; }));
        ASSERT_EQ(static_cast<int>(aliceAfterHand.size()), c.hands);

        std::int64_t prizes = 0;
        std::vector<std::uint64_t> alicePrizes;
        for (ConnId conn : {1u, 2u}) {
            const auto& got = h.received[conn];
            int outcomes = 0;
            // Each type-46 outcome must be followed directly by a type-9 hand end, and outcomes
            // must be numbered 1, 2, … in the order they arrive.
            for (std::size_t i = 0; i < got.size(); ++i) {
                if (got[i].Type() != protocol::kTypePropsScore) {
                    continue;
                }
                ++outcomes;
                // Makes a trailing 46 fail the test instead of reading past the end.
                ASSERT_LT(i + 1, got.size());
                EXPECT_EQ(got[i + 1].Type(), protocol::kTypeHandEnd) << "46 right before 9";
                EXPECT_EQ(got[i].SeatMask(), conn == 1 ? 1 : 2);
                const auto o = protocol::ReadPropsBoxOutcome(got[i]);
                ASSERT_TRUE(o);
                EXPECT_EQ(o->handNumber, static_cast<std::uint32_t>(outcomes));
                // With boxEvery 3, outcomes 3 and 6 are box hands. The boxEvery > 0 test also
                // keeps the modulo from dividing by zero.
                const bool boxHand = c.boxEvery > 0 && outcomes % c.boxEvery == 0;
                EXPECT_EQ(o->round, boxHand && conn == 1) << "hand " << outcomes;
                // An outcome without a round must carry no coins and no item.
                if (!o->round) {
                    EXPECT_EQ(o->prizeCoins, 0u);
                    EXPECT_TRUE(o->prizeItem.empty());
                    continue;
                }
                EXPECT_GE(o->prizeCoins, kPrizeCoinsMin);
                EXPECT_LE(o->prizeCoins, kPrizeCoinsMax);
                // Credited at once: the hand's own result plus the prize.
                EXPECT_EQ(static_cast<std::int64_t>(o->coinsAfter),
                          aliceAfterHand[outcomes - 1] + static_cast<std::int64_t>(o->prizeCoins));
                // Only alice's rounds add here, because a round is expected only on connection 1.
                prizes += static_cast<std::int64_t>(o->prizeCoins);
                alicePrizes.push_back(o->prizeCoins);
            }
            EXPECT_EQ(outcomes, c.hands) << "connection " << conn;
        }
        // bob's plug-in hears of each of alice's prizes from the server.
        std::vector<std::uint64_t> news;
        // Each prize news carries seat mask 1, alice's seat. The amounts must match alice's prizes
        // in the same order, with none missing or extra.
        for (const protocol::MessageBuffer& m : h.received[2]) {
            if (const auto n = protocol::ReadPropsPrizeNews(m)) {
                EXPECT_EQ(m.SeatMask(), 1);
                news.push_back(n->prizeCoins);
            }
        }
        EXPECT_EQ(news, alicePrizes);
        EXPECT_TRUE(std::none_of(h.received[1].begin(), h.received[1].end(), [](const auto& m) {
            return protocol::ReadPropsPrizeNews(m).has_value();
        })) << "no news of one's own prize";
        // The engine's own prize total must match the sum read from the outcomes.
        EXPECT_EQ(h.engine.Stats().prizeCoins, prizes);
        // One log line per box: 6 / 3 = 2 and 3 / 1 = 3. The division is skipped when boxEvery is
        // 0.
        EXPECT_EQ(LogLines(h, "treasure box after hand"),
                  static_cast<std::size_t>(c.boxEvery == 0 ? 0 : c.hands / c.boxEvery));
        // Requires a run with boxes to pay something and a run without boxes to pay nothing.
        EXPECT_EQ(c.boxEvery == 0, prizes == 0);
        // Coins conserved: start coins of every account, bot top-ups and the
        // house's prizes are all there is.
        const Accounts& book = h.engine.AccountBook();
        // Any coin created or lost outside start coins, top-ups and prizes breaks this equality.
        EXPECT_EQ(book.TotalCoins(), book.StartCoins() * static_cast<std::int64_t>(book.Count()) +
                                         h.engine.Stats().coinsGranted + prizes);
        for (ConnId conn : {1u, 2u}) {
            // The message after << is built only when the expectation fails, and faults then has a
            // first entry.
            EXPECT_TRUE(h.players[conn].faults.empty()) << h.players[conn].faults.front();
        }
    }
}

// Nothing differs between the two calls, so the prize coins and items drawn must come out the same
// and in the same order. Four hands with a box after each give four rounds.
TEST(PropsRounds, TheSameSeedDrawsTheSamePrizes) {
    auto run = [] {
        auto options = FastOptions();
        options.boxEvery = 1;
        options.hands = 4;
        EngineHarness h(options);
        h.Connect(1);
        h.Login(1, "alice");
        h.Send(1, protocol::BuildPropsRequest(protocol::kPropsKindHello, 1, "alice"));
        h.RunUntil([&] { return h.players[1].tableClosed; });
        std::vector<std::pair<std::uint64_t, std::string>> prizes;
        for (const auto& m : h.received[1]) {
            if (const auto o = protocol::ReadPropsBoxOutcome(m); o && o->round) {
                prizes.emplace_back(o->prizeCoins, o->prizeItem);
            }
        }
        return prizes;
    };
    const auto first = run();
    EXPECT_EQ(first.size(), 4u);
    EXPECT_EQ(first, run());
}

// With no arguments, boxEvery is 3, and 0 is accepted. A negative value, a non-number or a missing
// value refuses the whole option set, so options is empty.
TEST(PropsOptions, BoxEveryDefaultsToThreeAndTakesZeroForNever) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> boxEvery; // empty: refused
    };
    const Case cases[] = {
        {{}, 3},
        {{"--box-every", "0"}, 0},
        {{"--box-every", "7"}, 7},
        {{"--box-every", "-1"}, std::nullopt},
        {{"--box-every", "x"}, std::nullopt},
        {{"--box-every"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseServerOptions(c.args);
        // The presence of options must match before the value is read.
        ASSERT_EQ(parsed.options.has_value(), c.boxEvery.has_value())
            << ::testing::PrintToString(c.args);
        if (c.boxEvery) {
            EXPECT_EQ(parsed.options->boxEvery, *c.boxEvery);
        }
    }
}

// A plug-in may show the table an item its account holds, nothing else; the
// others hear it from the server with the sender's real seat and nothing but
// the item's name.
TEST(PropsRelays, OnlyAnItemTheAccountHoldsIsShownToTheOthers) {
    EngineHarness h(FastOptions());
    h.Connect(1, false);
    h.Login(1, "alice");
    h.Connect(2, false);
    h.Login(2, "bob");
    // Counts the messages on a connection that IsPropsRelay accepts.
    auto relays = [&](ConnId c) {
        return std::count_if(
            h.received[c].begin(), h.received[c].end(),
            [](const protocol::MessageBuffer& m) { return protocol::IsPropsRelay(m); });
    };
    // A valid item show with a stray non-zero byte at offset 100. It is still relayed, but the
    // copy bob gets has zero there.
    protocol::MessageBuffer withExtra = protocol::BuildPropsItemShow(1, "双倍卡");
    withExtra.SetU8(100, 0x41);
    struct Case {
        const char* what;
        protocol::MessageBuffer message;
        bool relayed;
        const char* log;
    };
    // The first name is held by alice's account and the third is not. An empty name and a prize
    // news are both refused as not an item shown.
    const Case cases[] = {
        {"an item it holds", protocol::BuildPropsItemShow(1, "记牌器"), true, "props relay from"},
        {"more bytes than the name", withExtra, true, "props relay from"},
        {"an item it does not hold", protocol::BuildPropsItemShow(1, "金砖"), false,
         "does not hold"},
        {"no item", protocol::BuildPropsItemShow(1, ""), false, "not an item shown"},
        {"prize news", protocol::BuildPropsPrizeNews(1, {500, "改名卡"}), false,
         "not an item shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case first lets time pass so that earlier sends do not use up the allowance.
        h.Run(3000); // the chat allowance is full again
        const auto aliceBefore = relays(1);
        const auto bobBefore = relays(2);
        const std::size_t logBefore = LogLines(h, c.log);
        h.Send(1, c.message);
        EXPECT_EQ(relays(1), aliceBefore) << "never back to the sender";
        EXPECT_EQ(LogLines(h, c.log), logBefore + 1);
        // Exactly one relay reaches bob when the case is relayed, and none otherwise.
        ASSERT_EQ(relays(2), bobBefore + (c.relayed ? 1 : 0));
        if (c.relayed) {
            const protocol::MessageBuffer& got = h.received[2].back();
            EXPECT_EQ(got.SeatMask(), 1);
            EXPECT_EQ(got.U8(100), 0) << "rebuilt from the name";
            // The relayed message must read back as the same item as the one sent.
            EXPECT_EQ(protocol::ReadPropsItemShow(got), protocol::ReadPropsItemShow(c.message));
        }
    }
    // Items shown count against the chat allowance: a burst passes, the
    // rest is dropped.
    h.Run(3000);
    const auto bobBefore = relays(2);
    // Ten shows in a row after a refill: kChatBurstLines of them reach bob, and the excess is
    // logged once, not once per dropped message.
    for (int i = 0; i < 10; ++i) {
        h.Send(1, protocol::BuildPropsItemShow(1, "双倍卡"));
    }
    EXPECT_EQ(relays(2), bobBefore + static_cast<long>(kChatBurstLines));
    EXPECT_EQ(LogLines(h, "chat faster than"), 1u);
}

TEST(PropsMessages, ReadBackWhatIsBuiltAndRefuseOddInput) {
    const std::vector<protocol::PropsItem> items = {{"双倍卡", 2}, {"一个很长很长很长的名字", 7}};
    // A list built with mask 4 reads back with the first item unchanged.
    const auto list = protocol::ReadPropsItemList(protocol::BuildPropsItemList(4, items));
    ASSERT_TRUE(list);
    EXPECT_EQ((*list)[0], items[0]);
    EXPECT_EQ((*list)[1].name, "一个很长很长很长的"); // cut whole characters to 19 bytes
    protocol::MessageBuffer tooMany = protocol::BuildPropsItemList(1, items);
    // Writing 9 into byte 10 makes both the list reader and the outcome reader refuse the message.
    tooMany.SetU8(10, 9);
    EXPECT_FALSE(protocol::ReadPropsItemList(tooMany));
    EXPECT_FALSE(protocol::ReadPropsBoxOutcome(tooMany));
    // The account written into a request reads back unchanged.
    EXPECT_EQ(protocol::ReadPropsRequestAccount(
                  protocol::BuildPropsRequest(protocol::kPropsKindHello, 1, "alice")),
              "alice");
    const auto news =
        protocol::ReadPropsPrizeNews(protocol::BuildPropsPrizeNews(2, {90, "记牌器"}));
    ASSERT_TRUE(news);
    EXPECT_EQ(news->prizeCoins, 90u);
    EXPECT_EQ(news->prizeItem, "记牌器");
    // Each relay reads only as itself.
    EXPECT_FALSE(protocol::ReadPropsPrizeNews(protocol::BuildPropsItemShow(2, "记牌器")));
    EXPECT_FALSE(protocol::ReadPropsItemShow(protocol::BuildPropsPrizeNews(2, {90, "记牌器"})));
    // An item list does not read as an item show either.
    EXPECT_FALSE(protocol::ReadPropsItemShow(protocol::BuildPropsItemList(2, items)));
}

} // namespace
} // namespace kesto::server
