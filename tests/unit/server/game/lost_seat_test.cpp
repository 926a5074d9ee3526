// A seat whose connection drops is kept for the reconnection grace whether or
// not a hand runs: the client's request a few seconds later finds it, a hand
// that starts meanwhile plays it by its time-outs and is replayed to it, and a
// grace that runs out frees it as a departure would. Time is stepped.

#include "core/protocol/message_types.h"
#include "core/protocol/messages/deal_message.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/player_info.h"
#include "core/protocol/messages/session_messages.h"
#include "tests/unit/server/game/engine_harness.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace kesto::server {
namespace {

using protocol::MessageBuffer;
using testing::EngineHarness;
using testing::FastOptions;
using testing::ReconnectionRequest;
using testing::TestPlayer;

// The client's first attempt comes 3 s after it noticed the loss.
constexpr Millis kFirstAttemptMs = 3000;

std::size_t CountOf(const std::vector<MessageBuffer>& messages, std::uint8_t type) {
    return static_cast<std::size_t>(
        std::count_if(messages.begin(), messages.end(),
                      [type](const MessageBuffer& m) { return m.Type() == type; }));
}

bool ReplyAccepts(const std::vector<MessageBuffer>& received) {
    return !received.empty() && received[0].Type() == protocol::kTypeReconnectionReply &&
           protocol::ReadReconnectionReply(received[0]).Accepted();
}

bool DepartureOf(const std::vector<MessageBuffer>& received, const std::string& account) {
    return std::any_of(received.begin(), received.end(), [&](const MessageBuffer& m) {
        return m.Type() == protocol::kTypeDeparture &&
               protocol::ReadDeparture(m).accountName == account;
    });
}

// alice (seat 0) and bob (seat 1) with two bots, nobody ready: four at the
// table and no hand yet. Then alice's connection drops.
class LostBetweenHands : public ::testing::Test {
protected:
    static constexpr ConnId kAlice = 1;
    static constexpr ConnId kBob = 2;

    void SetUp() override {
        std::istringstream keys("alice a-key\nbob b-key\n");
        ASSERT_FALSE(h.engine.AccountBook().LoadKeys(keys));
        h.Connect(kAlice, false);
        h.Login(kAlice, "alice", "a-key");
        h.Connect(kBob, false);
        h.Login(kBob, "bob", "b-key");
        ASSERT_TRUE(h.RunUntil([&] { return AtTable().FreeSeat() < 0; }));
        ASSERT_EQ(AtTable().CurrentPhase(), Phase::Waiting);
        aliceToken = h.received[kAlice].back().U16LE(260);
        h.Disconnect(kAlice);
        h.Run(kFirstAttemptMs);
    }

    const Table& AtTable() const { return *h.engine.TableById(1); }

    // Steps time with bob's client sending its keep-alives.
    void RunWithBobAlive(Millis total) {
        constexpr Millis kKeepAliveMs = 5000;
        for (Millis t = 0; t < total; t += kKeepAliveMs) {
            h.Send(kBob, protocol::BuildKeepAlive(2));
            h.Run(std::min(kKeepAliveMs, total - t));
        }
    }

    // A new connection sends alice's request; returns what it received.
    const std::vector<MessageBuffer>& Request(ConnId conn, const std::string& key,
                                              std::uint16_t token, std::uint32_t dealToken) {
        h.Connect(conn, false);
        h.Send(conn, ReconnectionRequest("alice", key, token, dealToken));
        return h.received[conn];
    }

    EngineHarness h{FastOptions()};
    std::uint16_t aliceToken = 0;
};

TEST_F(LostBetweenHands, TheClientsRequestAFewSecondsLaterGetsTheSeatBack) {
    // Before any deal the client carries the deal token 0.
    const auto& got = Request(3, "a-key", aliceToken, 0);
    ASSERT_TRUE(ReplyAccepts(got));
    EXPECT_EQ(AtTable().SeatAt(0).conn, 3u);
    EXPECT_EQ(AtTable().SeatAt(0).account, "alice");
    EXPECT_FALSE(DepartureOf(h.received[kBob], "alice"));

    // Seated again: when both are ready the table deals to her new connection.
    h.Send(3, protocol::BuildReadyMessage(1));
    h.Send(kBob, protocol::BuildReadyMessage(2));
    ASSERT_EQ(CountOf(h.received[3], protocol::kTypeDeal), 1u);
    EXPECT_EQ(CountOf(h.received[kBob], protocol::kTypeDeal), 1u);
}

TEST_F(LostBetweenHands, RefusesAWrongKeySessionTokenOrDealTokenWithoutSpoilingTheSeat) {
    struct Case {
        const char* what;
        std::string key;
        std::uint16_t token;
        std::uint32_t dealToken;
    };
    const Case cases[] = {
        {"wrong key", "guessed", aliceToken, 0},
        {"wrong session token", "a-key", static_cast<std::uint16_t>(aliceToken + 1), 0},
        {"a deal token never dealt", "a-key", aliceToken, 0x5EED5EEDu},
    };
    ConnId conn = 10;
    for (const Case& c : cases) {
        const auto& got = Request(conn, c.key, c.token, c.dealToken);
        ASSERT_EQ(got.size(), 1u) << c.what;
        EXPECT_EQ(protocol::ReadReconnectionReply(got[0]).result, 0) << c.what;
        EXPECT_EQ(h.closed.back(), conn) << c.what;
        ++conn;
    }
    EXPECT_TRUE(ReplyAccepts(Request(conn, "a-key", aliceToken, 0)));
}

// A player whose client (or lobby) ended starts a new one: its fresh login
// takes the held seat over at once, and only with the account's key.
TEST_F(LostBetweenHands, AFreshLoginWithTheRightKeyTakesTheHeldSeatOverAtOnce) {
    struct Case {
        const char* what;
        std::string key;
        int result;
    };
    const Case cases[] = {
        {"wrong key", "guessed", protocol::kLoginValidationError},
        {"the account's key", "a-key", protocol::kLoginAccepted},
    };
    ConnId conn = 10;
    for (const Case& c : cases) {
        h.Connect(conn, false);
        h.Send(conn, testing::LoginMessage("alice", c.key));
        const auto& got = h.received[conn];
        ASSERT_FALSE(got.empty()) << c.what;
        EXPECT_EQ(got[0].Type(), protocol::kTypeLogin) << c.what;
        EXPECT_EQ(protocol::ReadLoginReply(got[0]).result, c.result) << c.what;
        ++conn;
    }
    EXPECT_EQ(h.closed, std::vector<ConnId>{10});
    // Her old seat, with bob and the two bots around her as before; bob hears
    // of no departure and of no newcomer.
    EXPECT_EQ(AtTable().SeatAt(0).conn, 11u);
    EXPECT_EQ(AtTable().SeatAt(0).account, "alice");
    EXPECT_FALSE(DepartureOf(h.received[kBob], "alice"));
    const auto& got = h.received[11];
    ASSERT_EQ(CountOf(got, protocol::kTypePlayerInfo), 4u);
    const auto first = std::find_if(got.begin(), got.end(), [](const MessageBuffer& m) {
        return m.Type() == protocol::kTypePlayerInfo;
    });
    EXPECT_EQ(protocol::ReadPlayerInfo(*first).describedSeatMask, 1u);
    EXPECT_EQ(protocol::ReadPlayerInfo(*first).accountName, "alice");

    h.Send(11, protocol::BuildReadyMessage(1));
    h.Send(kBob, protocol::BuildReadyMessage(2));
    EXPECT_EQ(CountOf(h.received[11], protocol::kTypeDeal), 1u);
}

TEST_F(LostBetweenHands, AGraceThatRunsOutFreesTheSeatAsADeparture) {
    RunWithBobAlive(kReconnectWindowMs - kFirstAttemptMs - 100);
    EXPECT_FALSE(DepartureOf(h.received[kBob], "alice"));
    RunWithBobAlive(200);
    EXPECT_TRUE(DepartureOf(h.received[kBob], "alice"));
    EXPECT_NE(AtTable().SeatAt(0).account, "alice");
    EXPECT_EQ(protocol::ReadReconnectionReply(Request(3, "a-key", aliceToken, 0)[0]).result, 0);
    // The freed seat is taken again, by a bot.
    ASSERT_TRUE(h.RunUntil([&] { return AtTable().FreeSeat() < 0; }));
    EXPECT_EQ(AtTable().SeatAt(0).occupant, Occupant::Bot);
}

TEST(LostSeat, ATableWhoseLastPlayerDoesNotComeBackCloses) {
    EngineHarness h(FastOptions());
    h.Connect(1, false);
    h.Login(1, "alice");
    ASSERT_TRUE(h.RunUntil([&] { return h.engine.TableById(1)->FreeSeat() < 0; }));
    h.Disconnect(1);
    h.Run(kReconnectWindowMs - 100);
    EXPECT_EQ(h.engine.OpenTables(), 1u) << "closed within the grace";
    h.Run(200);
    EXPECT_EQ(h.engine.OpenTables(), 0u);
}

// alice plays a hand with three bots and sends ready; her connection drops
// at once, so the next hand starts while her seat is lost.
class LostAfterAHand : public ::testing::Test {
protected:
    void SetUp() override {
        h.Connect(1);
        h.Login(1, "alice");
        ASSERT_TRUE(h.RunUntil([&] { return h.players[1].handsEnded == 1; }));
        alice = h.players[1];
        ASSERT_NE(alice.dealToken, 0u);
        h.Disconnect(1);
    }

    // Nothing once the table has closed.
    const Table* AtTable() const { return h.engine.TableById(1); }
    bool InHand() const { return AtTable() != nullptr && AtTable()->InHand(); }
    int HandsPlayed() const { return AtTable() != nullptr ? AtTable()->HandsPlayed() : -1; }

    // Reconnects on `conn` with alice's player behind it.
    const std::vector<MessageBuffer>& Reconnect(ConnId conn, std::uint32_t dealToken) {
        h.Connect(conn);
        h.players[conn] = alice;
        h.Send(conn, ReconnectionRequest("alice", "key", alice.sessionToken, dealToken));
        return h.received[conn];
    }

    EngineHarness h{FastOptions()};
    TestPlayer alice;
};

TEST_F(LostAfterAHand, AHandThatStartsMeanwhileIsPlayedByTimeOutsAndReplayed) {
    ASSERT_TRUE(h.RunUntil([&] { return InHand(); }));
    h.Run(kFirstAttemptMs);
    ASSERT_TRUE(InHand());
    const bool timedOut = std::any_of(h.log.begin(), h.log.end(), [](const std::string& line) {
        return line.find("seat 0 bid timed out") != std::string::npos ||
               line.find("seat 0 turn timed out") != std::string::npos;
    });
    EXPECT_TRUE(timedOut);

    // Her client still holds the last hand's token; 0 is no longer what it has.
    EXPECT_FALSE(ReplyAccepts(Reconnect(3, 0)));
    const auto& got = Reconnect(4, alice.dealToken);
    ASSERT_TRUE(ReplyAccepts(got));
    const std::vector<MessageBuffer> replay(got.begin() + 1, got.end());
    ASSERT_EQ(CountOf(replay, protocol::kTypeDeal), 1u);
    const auto deal = std::find_if(replay.begin(), replay.end(), [](const MessageBuffer& m) {
        return m.Type() == protocol::kTypeDeal;
    });
    EXPECT_EQ(protocol::ReadDeal(*deal).seatMask, alice.seatMask);
    EXPECT_EQ(protocol::ReadDeal(*deal).dealToken, AtTable()->DealToken());
    EXPECT_GT(CountOf(replay, protocol::kTypePlayResult) + CountOf(replay, protocol::kTypeBidState),
              1u);

    // Her client takes over from the replay and the hand ends by the rules.
    ASSERT_TRUE(h.RunUntil([&] { return h.players[4].handsEnded == 2; }));
    EXPECT_TRUE(h.players[4].faults.empty()) << h.players[4].faults.front();
    EXPECT_EQ(h.engine.Stats().illegalPlays, 0u);
}

TEST_F(LostAfterAHand, AFreshLoginInTheHandTakesTheSeatOverAndPlaysTheHandOn) {
    ASSERT_TRUE(h.RunUntil([&] { return InHand(); }));
    h.Run(kFirstAttemptMs);
    ASSERT_TRUE(InHand());
    const int handsBefore = HandsPlayed();

    // A new client: it logs in as a newcomer would, holding nothing.
    h.Connect(3);
    h.Login(3, "alice");
    const auto& got = h.received[3];
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(protocol::ReadLoginReply(got[0]).result, protocol::kLoginAccepted);
    EXPECT_EQ(AtTable()->SeatAt(0).conn, 3u);
    EXPECT_EQ(HandsPlayed(), handsBefore) << "the running hand goes on";
    // Who sits where, then the hand from its deal: her cards, the bids and the
    // plays so far.
    ASSERT_EQ(CountOf(got, protocol::kTypeDeal), 1u);
    const auto deal = std::find_if(got.begin(), got.end(), [](const MessageBuffer& m) {
        return m.Type() == protocol::kTypeDeal;
    });
    EXPECT_EQ(
        std::count_if(got.begin(), deal,
                      [](const MessageBuffer& m) { return m.Type() == protocol::kTypePlayerInfo; }),
        4);
    EXPECT_EQ(protocol::ReadDeal(*deal).seatMask, alice.seatMask);
    EXPECT_EQ(protocol::ReadDeal(*deal).dealToken, AtTable()->DealToken());
    EXPECT_GT(CountOf(got, protocol::kTypePlayResult) + CountOf(got, protocol::kTypeBidState), 1u);

    // Her new client plays the hand out by the rules, and the next one.
    ASSERT_TRUE(h.RunUntil([&] { return h.players[3].handsEnded == 2; }));
    EXPECT_TRUE(h.players[3].faults.empty()) << h.players[3].faults.front();
    EXPECT_EQ(h.engine.Stats().illegalPlays, 0u);
    EXPECT_TRUE(std::none_of(h.closed.begin(), h.closed.end(), [](ConnId c) { return c == 3; }));
}

TEST_F(LostAfterAHand, ASeatLostThroughAWholeHandStaysWithinTheGrace) {
    ASSERT_TRUE(h.RunUntil([&] { return HandsPlayed() == 2; }, kReconnectWindowMs - 1000));
    ASSERT_EQ(AtTable()->SeatAt(0).account, "alice");
    const auto& got = Reconnect(3, alice.dealToken);
    ASSERT_TRUE(ReplyAccepts(got));
    EXPECT_EQ(CountOf(got, protocol::kTypeHandEnd), 1u);
    // Her client answers the end of the hand with ready and the next hand deals.
    ASSERT_TRUE(h.RunUntil([&] { return CountOf(h.received[3], protocol::kTypeDeal) == 2; }));
}

} // namespace
} // namespace kesto::server
