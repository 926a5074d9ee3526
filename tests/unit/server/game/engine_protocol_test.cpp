// The engine as its clients see it: logins, whole hands, hostile input,
// forged seats, chat relay, silence, coin shortage and reconnection into a
// running hand. Time is stepped; nothing sleeps.

#include "core/protocol/message_types.h"
#include "core/protocol/messages/bidding_messages.h"
#include "core/protocol/messages/chat_message.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/play_result.h"
#include "core/protocol/messages/player_info.h"
#include "core/protocol/messages/props_messages.h"
#include "core/protocol/messages/session_messages.h"
#include "tests/unit/server/game/engine_harness.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace kesto::server {
namespace {

using protocol::MessageBuffer;
using testing::EngineHarness;
using testing::FastOptions;
using testing::TestPlayer;

bool SameExceptToken(const MessageBuffer& a, const MessageBuffer& b) {
    for (std::size_t i = 0; i < protocol::kMessageSize; ++i) {
        // A differing byte outside the two token bytes ends the comparison at once.
        if ((i == 260 || i == 261) == false && a.U8(i) != b.U8(i)) {
            return false;
        }
    }
    return true;
}

TEST(EngineLogin, SeatsTheNewcomerFirstAndPlaysWholeHandsWithThreeBots) {
    auto options = FastOptions();
    options.hands = 3;
    EngineHarness h(options);
    // Connecting without a second argument gives a client that plays for itself; tests that pass
    // false answer by hand and must send ready themselves.
    h.Connect(1);
    h.Login(1, "alice");
    const auto types = h.TypesReceived(1);
    // The first three replies to a login come in a fixed order: the message read as the login
    // reply, then the one read as the table status, then a third kind.
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(types[0], 18);
    EXPECT_EQ(types[1], 16);
    EXPECT_EQ(types[2], 20);
    EXPECT_EQ(protocol::ReadLoginReply(h.received[1][0]).result, protocol::kLoginAccepted);
    EXPECT_EQ(protocol::ReadTableStatus(h.received[1][1]).subKind, protocol::kTableStatus);

    // RunUntil steps simulated time until the predicate holds and reports false if its limit
    // passes first, so a table that never closes fails here rather than hanging.
    ASSERT_TRUE(h.RunUntil([&] { return h.players[1].tableClosed; }));
    const TestPlayer& p = h.players[1];
    EXPECT_EQ(p.handsEnded, 3);
    // gtest evaluates the streamed text only when the expectation fails, so front() is read only
    // when faults is non-empty.
    EXPECT_TRUE(p.faults.empty()) << p.faults.front();
    EXPECT_GT(p.playsMade, 0);
    EXPECT_EQ(h.engine.Stats().illegalPlays, 0u);
    EXPECT_TRUE(h.engine.Finished());
    // One session token on everything this connection was sent.
    for (const auto& m : h.received[1]) {
        // Every message's token is compared with the first message's, the login reply, so a token
        // that changed during play fails here.
        EXPECT_EQ(m.U16LE(260), h.received[1][0].U16LE(260));
    }
}

TEST(EngineLogin, RefusesABadKeyWithoutLoggingItAndASecondLoginOfASeatedAccount) {
    EngineHarness h(FastOptions());
    // Each line is an account name and its key; the test requires LoadKeys to return false for
    // this well-formed list.
    std::istringstream keys("alice s3cret\nbob hunter2\n");
    ASSERT_FALSE(h.engine.AccountBook().LoadKeys(keys));
    h.Connect(1);
    h.Login(1, "alice", "guessed");
    // A refused login gets exactly one message and then its connection is closed.
    ASSERT_EQ(h.TypesReceived(1), std::vector<std::uint8_t>{18});
    EXPECT_EQ(protocol::ReadLoginReply(h.received[1][0]).result, protocol::kLoginValidationError);
    EXPECT_EQ(h.closed, std::vector<ConnId>{1});
    // Neither the wrong key that was tried nor the real key may appear in any log line.
    for (const auto& line : h.log) {
        EXPECT_EQ(line.find("guessed"), std::string::npos) << line;
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    }

    h.Connect(2);
    h.Login(2, "alice", "s3cret");
    EXPECT_EQ(protocol::ReadLoginReply(h.received[2][0]).result, protocol::kLoginAccepted);
    h.Connect(3);
    // The right key is not enough while the account already holds a seat: the second login gets
    // kLoginStartFailed, not a validation error.
    h.Login(3, "alice", "s3cret");
    EXPECT_EQ(protocol::ReadLoginReply(h.received[3][0]).result, protocol::kLoginStartFailed);
}

TEST(EngineLogin, RefusesABotsName) {
    EngineHarness h(FastOptions());
    h.Connect(1);
    // The name has the form the bots' accounts take, so a human may not log in under it.
    h.Login(1, "bot1");
    EXPECT_EQ(protocol::ReadLoginReply(h.received[1][0]).result, protocol::kLoginValidationError);
}

TEST(EngineHostileInput, ASeatThatLeftMidHandCanNoLongerActForIt) {
    EngineHarness h(FastOptions());
    h.Connect(1, false);
    h.Login(1, "alice");
    h.Send(1, protocol::BuildReadyMessage(1));
    // Waits until seat 0 is asked to bid; bid masks are one bit per seat, with seat 0 as 1 and
    // seat 1 as 2.
    ASSERT_TRUE(h.RunUntil([&] {
        for (const auto& m : h.received[1]) {
            if (m.Type() == protocol::kTypeBidState &&
                protocol::ReadBidState(m).NextBidderMask() == 1) {
                return true;
            }
        }
        return false;
    }));
    h.Send(1, protocol::BuildLeaveMessage(1));
    const auto before = h.received[1].size();
    // After the leave, a bid under the seat's own mask must draw no reply at all and leave no bid
    // line in the log.
    h.Send(1, protocol::BuildBid({1, true}));
    EXPECT_EQ(h.received[1].size(), before);
    bool bidCounted = false;
    for (const auto& line : h.log) {
        bidCounted = bidCounted || line.find("seat 0 bids") != std::string::npos;
    }
    EXPECT_FALSE(bidCounted);
}

TEST(EngineHostileInput, BadPlaysCountAsPassesOrLowestSinglesAndTheHandGoesOn) {
    auto options = FastOptions();
    options.hands = 1;
    EngineHarness h(options);
    int spoiled = 0;
    // Alters only play messages whose byte 15 is 2, and only the first three of them; spoiled both
    // counts them and chooses which fault each one gets.
    h.interceptor = [&](ConnId conn, const MessageBuffer& m) {
        if (m.Type() != protocol::kTypePlay || m.U8(15) != 2 || spoiled >= 3) {
            return m;
        }
        MessageBuffer bad = m;
        switch (spoiled++) {
        case 0: // more cards than a play may have
            bad.SetU8(17, 25);
            break;
        case 1: { // a card the seat does not hold
            // Finds the lowest card id the seat does not hold: if the hand holds ids 0, 1 and 2
            // but not 3, the loop stops with id 3.
            std::uint8_t id = 0;
            for (;; ++id) {
                bool held = false;
                for (auto c : h.players[conn].hand) {
                    held = held || rules::CardIdOf(c) == id;
                }
                if (!held) {
                    break;
                }
            }
            bad.SetU8(20, id);
            break;
        }
        default: // the same card twice
            // Sets the count to two and copies the first card byte into the second slot.
            bad.SetU8(17, 2);
            bad.SetU8(21, bad.U8(20));
            break;
        }
        return bad;
    };
    h.Connect(1);
    h.Login(1, "alice");
    // Unknown types and noise before the hand change nothing.
    MessageBuffer unknown = MessageBuffer::OfType(77, 1);
    // A message of a type the engine does not use, sent before the hand, must not disturb it.
    h.Send(1, unknown);
    ASSERT_TRUE(h.RunUntil([&] { return h.players[1].tableClosed; }, 1200000));
    EXPECT_GE(spoiled, 1);
    // Each spoiled play is counted once as illegal, yet the hand still reaches its end with no
    // fault seen by the client.
    EXPECT_EQ(h.engine.Stats().illegalPlays, static_cast<std::uint64_t>(spoiled));
    EXPECT_EQ(h.players[1].handsEnded, 1);
    EXPECT_TRUE(h.players[1].faults.empty());
}

TEST(EngineHostileInput, AForgedSeatMaskNeverActsForAnotherSeat) {
    EngineHarness h(FastOptions());
    h.Connect(1);
    // alice's client plays for itself, so the bidding moves past seat 0 without the test's help.
    h.Login(1, "alice"); // seat 0, bids first and passes at once
    h.Connect(2, false);
    h.Login(2, "bob"); // seat 1, answers by hand
    h.Send(2, protocol::BuildReadyMessage(2));
    // Counts the bid-state messages conn c has received; a count that does not move shows the
    // engine broadcast no bid.
    auto bidStates = [&](ConnId c) {
        int n = 0;
        for (const auto& m : h.received[c]) {
            n += m.Type() == protocol::kTypeBidState ? 1 : 0;
        }
        return n;
    };
    // Run until bob is asked to bid.
    ASSERT_TRUE(h.RunUntil([&] {
        for (const auto& m : h.received[2]) {
            if (m.Type() == protocol::kTypeBidState &&
                protocol::ReadBidState(m).NextBidderMask() == 2) {
                return true;
            }
        }
        return false;
    }));
    const int before = bidStates(2);
    // alice bids in bob's name, plays in bob's name: nothing happens.
    h.Send(1, protocol::BuildBid({2, true}));
    MessageBuffer play = MessageBuffer::OfType(protocol::kTypePlay, 2);
    play.SetU8(15, 1);
    h.Send(1, play);
    EXPECT_EQ(bidStates(2), before);
    // bob's own bid, under a forged mask, is still bob's.
    h.Send(2, protocol::BuildBid({8, true}));
    ASSERT_EQ(bidStates(2), before + 1);
    const auto state = protocol::ReadBidState(h.received[2].back());
    // Only the low four bits, one per seat, name the acting seat.
    EXPECT_EQ(state.actingSeatMask & 0x0F, 2);
    EXPECT_TRUE(state.MadeBid());
}

TEST(EngineHostileInput, RandomBytesAreDroppedAndTheServerCarriesOn) {
    EngineHarness h(FastOptions());
    // The fixed seed gives the same 500 noise messages on every run.
    std::mt19937 rng(3);
    h.Connect(1, false);
    h.Connect(2, false);
    h.Login(2, "bob");
    for (int i = 0; i < 500; ++i) {
        MessageBuffer noise;
        for (auto& b : noise.MutableBytes()) {
            b = static_cast<std::uint8_t>(rng());
        }
        // Even rounds go to conn 1, which never logged in, and odd rounds to conn 2, which did, so
        // noise is tried both before and after login.
        h.Send(1 + (i % 2), noise);
        h.Run(10);
    }
    // A login accepted after all the noise shows the engine is still serving.
    h.Connect(3);
    h.Login(3, "carol");
    EXPECT_EQ(protocol::ReadLoginReply(h.received[3][0]).result, protocol::kLoginAccepted);
}

TEST(EngineTurns, ASilentClientIsGivenItsTurnPlusGraceThenPassesOrLeadsItsLowestSingle) {
    auto options = FastOptions(); // turns of 2 s, bids of 1 s
    options.hands = 1;
    EngineHarness h(options);
    h.Connect(1, false);
    h.Login(1, "mute");
    h.Send(1, protocol::BuildReadyMessage(1));
    // Find when the silent seat's first play turn begins and when it ends.
    Millis turnStart = -1;
    Millis turnEnd = -1;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            for (const auto& m : h.received[1]) {
                if (m.Type() != protocol::kTypePlayResult) {
                    continue;
                }
                const auto r = protocol::ReadPlayResult(m);
                if (turnStart >= 0 && (r.actingSeatMask & 0x0F) == 1 && turnEnd < 0) {
                    turnEnd = h.clock.NowMs();
                }
            }
            // Only the newest message is checked, so turnStart is the step at which that result
            // arrived and not the time of an older one.
            if (turnStart < 0 && !h.received[1].empty() &&
                h.received[1].back().Type() == protocol::kTypePlayResult &&
                protocol::ReadPlayResult(h.received[1].back()).nextSeatByte == 1) {
                turnStart = h.clock.NowMs();
            }
            return turnEnd >= 0;
        },
        600000, 50));
    // The silent seat must get its whole 2000 ms turn plus kClientGraceMs, and the engine must act
    // for it no more than 100 ms after that.
    EXPECT_GE(turnEnd - turnStart, 2000 + kClientGraceMs);
    EXPECT_LE(turnEnd - turnStart, 2000 + kClientGraceMs + 100);
    // The move made for the silent seat is legal, so the hand runs to its end with no illegal play
    // counted.
    ASSERT_TRUE(h.RunUntil([&] { return h.engine.Finished(); }));
    EXPECT_EQ(h.engine.Stats().illegalPlays, 0u);
}

TEST(EngineChat, RelaysWithTheSendersRealSeatToTheRightSeats) {
    EngineHarness h(FastOptions());
    // Three hand-driven clients take seats 0, 1 and 2, with masks 1, 2 and 4.
    for (ConnId c : {1, 2, 3}) {
        h.Connect(c, false);
        h.Login(c, "p" + std::to_string(c)); // seats 0, 1, 2
    }
    auto chats = [&](ConnId c) {
        std::vector<MessageBuffer> out;
        for (const auto& m : h.received[c]) {
            if (m.Type() == protocol::kTypeChat) {
                out.push_back(m);
            }
        }
        return out;
    };
    h.Send(1, protocol::BuildChatMessage({8, 0, 0, 0, "p1说道： hi"})); // forged mask 8
    for (ConnId c : {1, 2, 3}) {
        // The chat goes to all three connections, the sender included, and carries mask 1, the
        // sender's real seat, not the forged 8.
        ASSERT_EQ(chats(c).size(), 1u) << c;
        EXPECT_EQ(chats(c)[0].SeatMask(), 1);
        EXPECT_EQ(protocol::ReadChatMessage(chats(c)[0]).text, "p1说道： hi");
    }
    // A whisper addressed to mask 4 reaches seat 2 and comes back to the sender; seat 1 on conn 2
    // does not get it, so its count stays at 1.
    h.Send(1, protocol::BuildChatMessage({1, 0, 4, 0, "secret"})); // whisper to seat 2
    EXPECT_EQ(chats(1).size(), 2u);
    EXPECT_EQ(chats(2).size(), 1u);
    EXPECT_EQ(chats(3).size(), 2u);
    h.Send(1, protocol::BuildPropsItemShow(8, "记牌器")); // an item p1 holds, forged mask
    // The item show is not echoed to its sender, so conn 1 stays at 2 while conns 2 and 3 each
    // gain one, again marked with the sender's real mask.
    EXPECT_EQ(chats(1).size(), 2u);
    EXPECT_EQ(chats(2).size(), 2u);
    EXPECT_EQ(chats(3).size(), 3u);
    EXPECT_EQ(chats(3).back().SeatMask(), 1);
    h.Send(2, protocol::BuildDialectAnnouncement(2, 7));
    // The dialect announcement reaches every seat, the sender's included, as its newest chat-type
    // message.
    for (ConnId c : {1, 2, 3}) {
        EXPECT_EQ(protocol::ReadDialectAnnouncement(chats(c).back()), 7u) << c;
    }
}

TEST(EngineConnections, DropsAConnectionSilentFor30Seconds) {
    EngineHarness h(FastOptions());
    h.Connect(1, false);
    h.Connect(2, false);
    // Both connections stay silent for 25 s in 1 s steps; conn 2 then sends a keep-alive. After 6
    // s more, conn 1 has been silent for 31 s and is closed, while conn 2 has been silent for only
    // 6 s and stays open.
    h.Run(25000, 1000);
    h.Send(2, protocol::BuildKeepAlive(0));
    h.Run(6000, 1000);
    EXPECT_EQ(h.closed, std::vector<ConnId>{1});
}

TEST(EngineConnections, KeepsASilentClientWhileItsHandRunsAndCountsAgainAfterIt) {
    // Clients stop their keep-alives when a hand is dealt.
    auto options = FastOptions();
    // Slower turns, bids and bots stretch the hand, which the client spends silent.
    options.turnSeconds = 20;
    options.bidSeconds = 10;
    options.botDelayMs = 1000;
    EngineHarness h(options);
    h.Connect(1, false);
    h.Login(1, "quiet");
    h.Send(1, protocol::BuildReadyMessage(1));
    auto handEnded = [&] {
        for (const auto& m : h.received[1]) {
            if (m.Type() == protocol::kTypeHandEnd) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(h.RunUntil(handEnded, 3600000, 500));
    EXPECT_TRUE(h.closed.empty()) << "dropped in the middle of the hand";
    // Once the hand has ended, silence counts again: 31 s with no keep-alive closes the
    // connection.
    h.Run(31000, 500);
    EXPECT_EQ(h.closed, std::vector<ConnId>{1});
}

TEST(EngineConnections, TellsTheOthersOfADepartureAndEveryoneOfAShutdown) {
    EngineHarness h(FastOptions());
    for (ConnId c : {1, 2, 3}) {
        h.Connect(c, false);
        h.Login(c, "p" + std::to_string(c));
    }
    // Between hands, the two who stay get a departure naming p3 as their newest message.
    h.Send(3, protocol::BuildLeaveMessage(4)); // between hands: the seat is freed at once
    for (ConnId c : {1, 2}) {
        ASSERT_EQ(h.received[c].back().Type(), 21) << c;
        EXPECT_EQ(protocol::ReadDeparture(h.received[c].back()).accountName, "p3");
    }
    h.engine.Shutdown("服务器维护");
    // Pump delivers the shutdown notice; conn 3 had already left, so no table-closed message
    // reaches it.
    h.Pump();
    for (ConnId c : {1, 2}) {
        ASSERT_EQ(h.received[c].back().Type(), 22) << c;
        EXPECT_EQ(protocol::ReadTableClosed(h.received[c].back()).notice, "服务器维护");
    }
    EXPECT_NE(h.received[3].back().Type(), 22);
}

TEST(EngineCoins, ASeatShortOfCoinsIsToldAndLeavesTheTable) {
    auto options = FastOptions();
    // A balance below the stake stops the deal before it starts.
    options.startCoins = 50; // below the base stake of 100
    EngineHarness h(options);
    h.Connect(1);
    h.Login(1, "poor");
    ASSERT_TRUE(h.RunUntil([&] {
        for (const auto& m : h.received[1]) {
            if (m.Type() == protocol::kTypeTableStatus &&
                protocol::ReadTableStatus(m).IsCoinShortage()) {
                return true;
            }
        }
        return false;
    }));
    for (const auto& m : h.received[1]) {
        if (m.Type() == protocol::kTypeTableStatus &&
            protocol::ReadTableStatus(m).IsCoinShortage()) {
            // Bit 1 is seat 0, the only seat held by a human here.
            EXPECT_TRUE(protocol::ReadTableStatus(m).ShortOfCoinsMasks() & 1);
        }
        // Type 1 is the deal, so no message of that type may have arrived at all.
        EXPECT_NE(m.Type(), 1) << "no hand may be dealt";
    }
}

class EngineReconnection : public ::testing::Test {
protected:
    // alice (seat 0) and bob (seat 1) with two bots, in the middle of a hand.
    void SetUp() override {
        h.Connect(1);
        h.Login(1, "alice");
        h.Connect(2);
        h.Login(2, "bob");
        // Waits for at least four play results, so that alice is cut off in the middle of a hand.
        ASSERT_TRUE(h.RunUntil([&] {
            int results = 0;
            for (const auto& m : h.received[1]) {
                results += m.Type() == protocol::kTypePlayResult ? 1 : 0;
            }
            return results >= 4;
        }));
        // alice's client state, with her tokens and hand, is kept before the disconnect; bobSeen
        // marks where bob's later messages begin, and the tests take those as what alice missed.
        alice = h.players[1];
        bobSeen = h.received[2].size();
        h.Disconnect(1);
        // During these 2500 ms the bots play on and alice's turns are played for her by time-out.
        h.Run(2500); // bots play, alice's turns time out
    }

    // Builds alice's reconnection request with the key "key"; kept is the number of messages the
    // client says it kept, 0 unless given.
    MessageBuffer Request(std::uint16_t token, std::uint32_t dealToken, std::uint32_t kept = 0) {
        MessageBuffer m = testing::ReconnectionRequest("alice", "key", token, dealToken);
        protocol::SetReconnectionKeptCount(m, kept);
        return m;
    }

    EngineHarness h{FastOptions()};
    TestPlayer alice;
    std::size_t bobSeen = 0;
};

TEST_F(EngineReconnection, RefusesAWrongDealTokenOrSessionToken) {
    h.Connect(3, false);
    // A deal token one off from alice's is refused with a single reply whose result is 0.
    h.Send(3, Request(alice.sessionToken, alice.dealToken + 1));
    ASSERT_EQ(h.TypesReceived(3), std::vector<std::uint8_t>{29});
    EXPECT_EQ(protocol::ReadReconnectionReply(h.received[3][0]).result, 0);
    h.Connect(4, false);
    h.Send(4, Request(static_cast<std::uint16_t>(alice.sessionToken + 1), alice.dealToken));
    EXPECT_EQ(protocol::ReadReconnectionReply(h.received[4][0]).result, 0);
}

TEST_F(EngineReconnection, ReplaysTheMissedMessagesInOrderAndTheHandFinishes) {
    const int handsBefore = alice.handsEnded;
    // A refused attempt first must not spoil the seat.
    h.Connect(4, false);
    // A request with a deal token nobody was dealt is refused first; the accepted request below
    // shows the seat survives it.
    h.Send(4, Request(alice.sessionToken, 12345));
    h.Connect(3, false);
    // The harness client on conn 3 carries on from alice's state, so it can play the rest of her
    // hand.
    h.players[3] = alice;
    h.Send(3, Request(alice.sessionToken, alice.dealToken));
    const auto& got = h.received[3];
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].Type(), 29);
    EXPECT_EQ(protocol::ReadReconnectionReply(got[0]).result, protocol::kReconnectionAccepted);
    // What bob was sent meanwhile is what alice missed: the same messages in
    // the same order (only the session token differs).
    const std::vector<MessageBuffer> bobMeanwhile(h.received[2].begin() + bobSeen,
                                                  h.received[2].end());
    ASSERT_GE(got.size(), 1 + bobMeanwhile.size());
    ASSERT_GT(bobMeanwhile.size(), 3u);
    // got[0] is the reply; from got[1] on, the i-th replayed message must equal bob's i-th message
    // since the cut, apart from the token.
    for (std::size_t i = 0; i < bobMeanwhile.size(); ++i) {
        EXPECT_TRUE(SameExceptToken(got[1 + i], bobMeanwhile[i])) << "message " << i;
    }
    ASSERT_TRUE(h.RunUntil([&] { return h.players[3].handsEnded > handsBefore; }));
    EXPECT_TRUE(h.players[3].faults.empty());
    EXPECT_EQ(h.engine.Stats().illegalPlays, 0u);
}

// The connection died with messages in flight: the client kept fewer than
// the server sent. Those it lacks come again first, then what the seat missed
// while it was away; a count the server cannot honour sends nothing again.
TEST_F(EngineReconnection, SendsAgainWhatTheClientDidNotKeepAheadOfWhatItMissed) {
    const std::vector<MessageBuffer> bobMeanwhile(h.received[2].begin() + bobSeen,
                                                  h.received[2].end());
    ASSERT_GT(bobMeanwhile.size(), 3u);
    const std::vector<MessageBuffer>& aliceGot = h.received[1];
    ASSERT_GT(aliceGot.size(), 3u);
    // The client claims all but the last three messages alice was sent; with 40 received, kept is
    // 37, so got[1..3] must be aliceGot[37..39] and bob's messages begin at got[4].
    const auto kept = static_cast<std::uint32_t>(aliceGot.size() - 3);

    h.Connect(3, false);
    h.Send(3, Request(alice.sessionToken, alice.dealToken, kept));
    const auto& got = h.received[3];
    ASSERT_GE(got.size(), 1 + 3 + bobMeanwhile.size());
    EXPECT_EQ(protocol::ReadReconnectionReply(got[0]).result, protocol::kReconnectionAccepted);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(SameExceptToken(got[1 + i], aliceGot[kept + i])) << "sent again " << i;
        // The messages sent again carry the token of the new connection, the same as its last
        // message, not alice's old one.
        EXPECT_EQ(protocol::ReadSessionToken(got[1 + i]).bytes,
                  protocol::ReadSessionToken(got.back()).bytes)
            << "sent again with the new connection's token";
    }
    for (std::size_t i = 0; i < bobMeanwhile.size(); ++i) {
        EXPECT_TRUE(SameExceptToken(got[4 + i], bobMeanwhile[i])) << "missed " << i;
    }
}

// The cut took the deal itself: the client still holds the token from
// before it (0 at a first table), and the deal comes again.
TEST_F(EngineReconnection, AClientThatLostTheDealInFlightShowsTheTokenItHeldBefore) {
    const std::vector<MessageBuffer>& aliceGot = h.received[1];
    const auto deal = std::find_if(aliceGot.begin(), aliceGot.end(),
                                   [](const MessageBuffer& m) { return m.Type() == 1; });
    ASSERT_NE(deal, aliceGot.end());
    // kept is the deal's index, so the client claims everything before the deal and nothing from
    // it on.
    const auto kept = static_cast<std::uint32_t>(deal - aliceGot.begin());
    h.Connect(3, false);
    h.Send(3, Request(alice.sessionToken, alice.dealToken, kept));
    EXPECT_EQ(protocol::ReadReconnectionReply(h.received[3][0]).result, 0)
        << "the lost deal's token is one the client cannot hold";
    h.Connect(4, false);
    // Deal token 0 is what the client holds at a first table before its first deal; this request
    // is accepted, and the deal is resent first.
    h.Send(4, Request(alice.sessionToken, 0, kept));
    const auto& got = h.received[4];
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(protocol::ReadReconnectionReply(got[0]).result, protocol::kReconnectionAccepted);
    EXPECT_TRUE(SameExceptToken(got[1], *deal)) << "the deal comes again first";
}

// A reconnection whose connection died before any message carrying its
// token reached the client: the client still holds the earlier token, the
// one in the last message it kept, and that is the token it must show.
TEST_F(EngineReconnection, AConnectionThatBroughtNothingLeavesTheEarlierTokenValid) {
    // The client claims every message the first connection ever delivered.
    const auto keptFirst = static_cast<std::uint32_t>(h.received[1].size());
    h.Connect(3, false);
    h.Send(3, Request(alice.sessionToken, alice.dealToken, keptFirst));
    ASSERT_EQ(protocol::ReadReconnectionReply(h.received[3][0]).result,
              protocol::kReconnectionAccepted);
    // Only the reply (which carries no token) reached the client before this
    // connection died too.
    h.Disconnect(3);
    h.Connect(4, false);
    // keptFirst + 1 counts the reply from conn 3 as kept; a token one off from alice's is refused.
    h.Send(4, Request(static_cast<std::uint16_t>(alice.sessionToken + 1), alice.dealToken,
                      keptFirst + 1));
    EXPECT_EQ(protocol::ReadReconnectionReply(h.received[4][0]).result, 0)
        << "a token the client never held";
    h.Connect(5, false);
    // The original token, together with the larger kept count, is accepted.
    h.Send(5, Request(alice.sessionToken, alice.dealToken, keptFirst + 1));
    EXPECT_EQ(protocol::ReadReconnectionReply(h.received[5][0]).result,
              protocol::kReconnectionAccepted)
        << "the token of the last kept message, from the first connection";
}

TEST_F(EngineReconnection, ACountItCannotHonourSendsNothingAgain) {
    const std::vector<MessageBuffer> bobMeanwhile(h.received[2].begin() + bobSeen,
                                                  h.received[2].end());
    ASSERT_FALSE(bobMeanwhile.empty());
    h.Connect(3, false);
    // A count far beyond what was ever sent resends nothing, so bob's first missed message follows
    // the reply directly.
    h.Send(3, Request(alice.sessionToken, alice.dealToken, 1000000));
    const auto& got = h.received[3];
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(protocol::ReadReconnectionReply(got[0]).result, protocol::kReconnectionAccepted);
    EXPECT_TRUE(SameExceptToken(got[1], bobMeanwhile[0]));
}

} // namespace
} // namespace kesto::server
