// kesto-server as a program: test clients log in over loopback, sit with
// bots and play whole hands by the rules; one of them is cut off in the
// middle of a hand and of a message, comes back with a reconnection request
// and gets what it missed, in order; another is cut by a relay between hands
// and finds its seat kept. Stopped by a signal, it tells every client that
// the table is closed before it ends.

#include "core/protocol/message_types.h"
#include "core/protocol/messages/chat_message.h"
#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/play_result.h"
#include "core/protocol/messages/props_messages.h"
#include "core/protocol/messages/session_messages.h"
#include "tests/e2e/server/server_process.h"
#include "tests/support/tcp_relay.h"
#include "tests/unit/server/game/test_player.h"

#include <QCoreApplication>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace kesto::server::testing {
namespace {

using namespace std::chrono_literals;
using protocol::MessageBuffer;

// A test player behind a socket. Whatever has arrived is read as one batch
// before the player acts, so a turn that the batch already moved on from
// (in a replay, say) is not answered.
struct SeatedClient {
    explicit SeatedClient(std::uint16_t port) : client(port) {}

    void Login(const std::string& account) {
        client.Send(*protocol::BuildLoginMessage(account, "key").message);
    }

    // One batch; returns it. With `hold`, answers are computed but not sent.
    std::vector<MessageBuffer> Step(std::chrono::milliseconds wait, bool hold = false) {
        std::vector<MessageBuffer> batch;
        if (auto first = client.Receive(wait)) {
            batch.push_back(*first);
            for (auto& m : client.Drain(1ms)) {
                batch.push_back(m);
            }
        }
        std::size_t lastTurn = 0;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (batch[i].Type() == protocol::kTypeBidState ||
                batch[i].Type() == protocol::kTypePlayResult) {
                lastTurn = i;
            }
        }
        std::vector<MessageBuffer> answers;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            seen.push_back(batch[i]);
            for (auto& a : player.OnMessage(batch[i])) {
                if ((a.Type() == protocol::kTypeBid || a.Type() == protocol::kTypePlay) &&
                    i < lastTurn) {
                    continue;
                }
                answers.push_back(a);
            }
        }
        if (!hold) {
            for (auto& a : answers) {
                client.Send(a);
            }
        }
        return batch;
    }

    ProtocolClient client;
    TestPlayer player;
    std::vector<MessageBuffer> seen;
};

bool SameExceptToken(const MessageBuffer& a, const MessageBuffer& b) {
    for (std::size_t i = 0; i < protocol::kMessageSize; ++i) {
        if (i != 260 && i != 261 && a.U8(i) != b.U8(i)) {
            return false;
        }
    }
    return true;
}

TEST(ServerProgram, ATestClientPlaysWholeHandsWithThreeBots) {
    ServerProcess server({"--seed", "11", "--turn-seconds", "2", "--bid-seconds", "1",
                          "--bot-delay-ms", "5", "--hands", "2"});
    SeatedClient alice(server.Port());
    alice.Login("alice");
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    while (!alice.player.tableClosed && std::chrono::steady_clock::now() < deadline &&
           alice.client.Open()) {
        alice.Step(200ms);
    }
    EXPECT_EQ(alice.player.loginResult, protocol::kLoginAccepted);
    EXPECT_EQ(alice.player.handsEnded, 2);
    EXPECT_TRUE(alice.player.tableClosed);
    EXPECT_GT(alice.player.playsMade, 0);
    EXPECT_TRUE(alice.player.faults.empty()) << alice.player.faults.front();
    const auto out = server.WaitForExit(10s);
    ASSERT_TRUE(out) << "the server did not end after its hands";
    EXPECT_NE(out->find("hands=2 "), std::string::npos) << *out;
    EXPECT_NE(out->find("illegal_plays=0"), std::string::npos) << *out;
    for (const auto& line : server.LogLines()) {
        EXPECT_EQ(line.find(" key"), std::string::npos) << line;
    }
}

TEST(ServerProgram, APluginThatSaysHelloWinsATreasureBoxAfterEveryHandRightBeforeItsEnd) {
    ServerProcess server({"--seed", "11", "--turn-seconds", "2", "--bid-seconds", "1",
                          "--bot-delay-ms", "5", "--hands", "2", "--box-every", "1"});
    SeatedClient alice(server.Port());
    alice.Login("alice");
    bool asked = false;
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    while (!alice.player.tableClosed && std::chrono::steady_clock::now() < deadline &&
           alice.client.Open()) {
        alice.Step(200ms);
        if (!asked && alice.player.seatMask != 0) {
            // As the plug-in does once it knows its seat.
            asked = true;
            alice.client.Send(protocol::BuildPropsRequest(protocol::kPropsKindHello,
                                                          alice.player.seatMask, "alice"));
            alice.client.Send(protocol::BuildPropsRequest(protocol::kPropsKindListItems,
                                                          alice.player.seatMask, "alice"));
        }
    }
    EXPECT_EQ(alice.player.handsEnded, 2);
    int lists = 0;
    int prizes = 0;
    for (std::size_t i = 0; i < alice.seen.size(); ++i) {
        const MessageBuffer& m = alice.seen[i];
        lists += protocol::ReadPropsItemList(m).has_value() ? 1 : 0;
        if (m.Type() == protocol::kTypeHandEnd) {
            ASSERT_GT(i, 0u);
            const auto outcome = protocol::ReadPropsBoxOutcome(alice.seen[i - 1]);
            ASSERT_TRUE(outcome) << "type 46 right before type 9";
            EXPECT_TRUE(outcome->round);
            EXPECT_GE(outcome->prizeCoins, 50u);
            prizes += 1;
        }
    }
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(prizes, 2);
    EXPECT_TRUE(server.WaitForExit(10s));
}

TEST(ServerProgram, ASeatCutMidHandComesBackWithWhatItMissedAndFinishesTheHand) {
    ServerProcess server({"--seed", "12", "--turn-seconds", "2", "--bid-seconds", "1",
                          "--bot-delay-ms", "100", "--hands", "1"});
    auto alice = std::make_unique<SeatedClient>(server.Port());
    SeatedClient bob(server.Port());
    alice->Login("alice");
    bob.Login("bob"); // the same table, before the bots sit down

    // Play until it is alice's turn a few plays into the hand; then she goes
    // silent, sends half a message and her connection is cut.
    int resultsThisHand = 0;
    bool cut = false;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!cut && std::chrono::steady_clock::now() < deadline) {
        const bool wouldCut = resultsThisHand >= 3;
        const auto batch = alice->Step(5ms, wouldCut);
        for (const auto& m : batch) {
            resultsThisHand =
                m.Type() == protocol::kTypeDeal
                    ? 0
                    : resultsThisHand + (m.Type() == protocol::kTypePlayResult ? 1 : 0);
        }
        if (wouldCut && !batch.empty() && batch.back().Type() == protocol::kTypePlayResult &&
            protocol::ReadPlayResult(batch.back()).nextSeatByte == alice->player.seatMask) {
            const auto half =
                protocol::MessageBuffer::OfType(protocol::kTypeTableStatus, alice->player.seatMask);
            alice->client.SendRaw(half.data(), 100);
            alice->client.Close();
            cut = true;
        }
        bob.Step(5ms);
    }
    ASSERT_TRUE(cut);
    const TestPlayer before = alice->player;
    const std::size_t bobMark = bob.seen.size();
    alice.reset();

    // The table goes on without her: her turn times out, the others play,
    // until it is her turn again.
    bool herTurnAgain = false;
    while (!herTurnAgain && std::chrono::steady_clock::now() < deadline) {
        for (const auto& m : bob.Step(50ms)) {
            ASSERT_NE(m.Type(), 9) << "the hand ended before alice could come back";
            herTurnAgain = m.Type() == protocol::kTypePlayResult &&
                           protocol::ReadPlayResult(m).nextSeatByte == before.seatMask;
        }
    }
    ASSERT_TRUE(herTurnAgain);
    const std::vector<MessageBuffer> missed(bob.seen.begin() + static_cast<std::ptrdiff_t>(bobMark),
                                            bob.seen.end());
    ASSERT_GE(missed.size(), 4u);

    SeatedClient back(server.Port());
    back.player = before;
    MessageBuffer request = *protocol::BuildLoginMessage("alice", "key").message;
    protocol::SessionToken token;
    token.bytes = {static_cast<std::uint8_t>(before.sessionToken & 0xFF),
                   static_cast<std::uint8_t>(before.sessionToken >> 8)};
    protocol::TurnIntoReconnectionRequest(request, token, before.dealToken);
    back.client.Send(request);
    while (back.seen.size() < 1 + missed.size() && std::chrono::steady_clock::now() < deadline) {
        back.Step(200ms);
    }
    ASSERT_GE(back.seen.size(), 1 + missed.size());
    EXPECT_EQ(back.seen[0].Type(), 29);
    EXPECT_EQ(back.player.reconnectResult, protocol::kReconnectionAccepted);
    for (std::size_t i = 0; i < missed.size(); ++i) {
        EXPECT_TRUE(SameExceptToken(back.seen[1 + i], missed[i]))
            << "missed message " << i << " of type " << int(missed[i].Type());
    }

    // Both play the hand out.
    while (back.player.handsEnded == before.handsEnded &&
           std::chrono::steady_clock::now() < deadline) {
        back.Step(5ms);
        bob.Step(5ms);
    }
    EXPECT_EQ(back.player.handsEnded, before.handsEnded + 1);
    EXPECT_TRUE(back.player.faults.empty()) << back.player.faults.front();
    EXPECT_TRUE(bob.player.faults.empty()) << bob.player.faults.front();
    while (!bob.player.tableClosed && std::chrono::steady_clock::now() < deadline) {
        back.Step(5ms);
        bob.Step(5ms);
    }
    const auto out = server.WaitForExit(10s);
    ASSERT_TRUE(out);
    EXPECT_NE(out->find("illegal_plays=0"), std::string::npos) << *out;
    bool sawPartial = false;
    for (const auto& line : server.LogLines()) {
        sawPartial = sawPartial || line.find("in the middle of a message") != std::string::npos;
    }
    EXPECT_TRUE(sawPartial);
}

// Waits for alice's next message while the relay in front of her runs: the
// relay lives on this thread's event loop.
std::optional<MessageBuffer> ReceiveThroughRelay(ProtocolClient& client,
                                                 std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (client.Open() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (auto m = client.Receive(2ms)) {
            return m;
        }
    }
    return std::nullopt;
}

TEST(ServerProgram, ASeatCutBetweenHandsIsKeptForTheClientsReconnection) {
    ServerProcess server(
        {"--seed", "13", "--turn-seconds", "2", "--bid-seconds", "1", "--bot-delay-ms", "100"});
    kesto::testing::TcpRelay relay(server.Port());
    const std::uint16_t relayPort = relay.Listen();
    ASSERT_NE(relayPort, 0);
    const auto deadline = std::chrono::steady_clock::now() + 30s;

    // alice through the relay, bob straight to the server; nobody sends
    // ready, so no hand starts.
    ProtocolClient alice(relayPort);
    alice.Send(*protocol::BuildLoginMessage("alice", "key").message);
    ProtocolClient bob(server.Port());
    bob.Send(*protocol::BuildLoginMessage("bob", "key").message);
    int seated = 0;
    std::uint16_t aliceToken = 0;
    while (seated < 4 && std::chrono::steady_clock::now() < deadline) {
        if (auto m = ReceiveThroughRelay(alice, 100ms)) {
            seated += m->Type() == protocol::kTypePlayerInfo ? 1 : 0;
            aliceToken = m->U16LE(260);
        }
    }
    ASSERT_EQ(seated, 4) << "alice, bob and two bots";

    // bob's public line is the next message to alice; it is cut in the middle.
    relay.CutAfterServerBytes(100);
    bob.Send(protocol::BuildChatMessage({2, 0, 0, 0, "bob说道： hi"}));
    while (alice.Open() && std::chrono::steady_clock::now() < deadline) {
        ASSERT_FALSE(ReceiveThroughRelay(alice, 100ms)) << "a whole message came through";
    }
    ASSERT_FALSE(alice.Open());

    // The client's first attempt comes 3 s after it noticed the loss.
    std::this_thread::sleep_for(3s);
    ProtocolClient back(relayPort);
    MessageBuffer request = *protocol::BuildLoginMessage("alice", "key").message;
    protocol::SessionToken token;
    token.bytes = {static_cast<std::uint8_t>(aliceToken & 0xFF),
                   static_cast<std::uint8_t>(aliceToken >> 8)};
    protocol::TurnIntoReconnectionRequest(request, token, 0); // no deal yet
    back.Send(request);
    const auto reply = ReceiveThroughRelay(back, 5s);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->Type(), protocol::kTypeReconnectionReply);
    EXPECT_TRUE(protocol::ReadReconnectionReply(*reply).Accepted());

    // Seated again: bob's next line reaches her new connection, and bob was
    // never told that she left.
    bob.Send(protocol::BuildChatMessage({2, 0, 0, 0, "bob说道： back?"}));
    bool heard = false;
    while (!heard && std::chrono::steady_clock::now() < deadline) {
        if (auto m = ReceiveThroughRelay(back, 100ms); m && m->Type() == protocol::kTypeChat) {
            heard = protocol::ReadChatMessage(*m).text == "bob说道： back?";
        }
    }
    EXPECT_TRUE(heard);
    for (const auto& m : bob.Drain(200ms)) {
        EXPECT_NE(m.Type(), protocol::kTypeDeparture);
    }
}

TEST(ServerProgram, StoppedBySigtermOrSigintItTellsEveryClientTheTableClosedThenEndsWith0) {
    for (const int signal : {SIGTERM, SIGINT}) {
        ServerProcess server(
            {"--seed", "17", "--turn-seconds", "2", "--bid-seconds", "1", "--bot-delay-ms", "5"});
        SeatedClient alice(server.Port());
        SeatedClient bob(server.Port());
        alice.Login("alice");
        bob.Login("bob");
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!(alice.player.inHand && bob.player.inHand) &&
               std::chrono::steady_clock::now() < deadline) {
            alice.Step(20ms);
            bob.Step(20ms);
        }
        ASSERT_TRUE(alice.player.inHand && bob.player.inHand) << "no hand dealt";

        ASSERT_EQ(kill(server.Pid(), signal), 0);
        for (SeatedClient* seated : {&alice, &bob}) {
            std::optional<MessageBuffer> closed;
            while (!closed && seated->client.Open() &&
                   std::chrono::steady_clock::now() < deadline) {
                if (auto m = seated->client.Receive(100ms);
                    m && m->Type() == protocol::kTypeTableClosed) {
                    closed = m;
                }
            }
            ASSERT_TRUE(closed) << "signal " << signal;
            EXPECT_EQ(protocol::ReadTableClosed(*closed).notice, "服务器已关闭，请稍后再来！");
            // Then the line ends.
            while (seated->client.Open() && std::chrono::steady_clock::now() < deadline) {
                seated->client.Receive(100ms);
            }
            EXPECT_FALSE(seated->client.Open());
        }
        ASSERT_TRUE(server.WaitForExit(10s)) << "signal " << signal;
        EXPECT_EQ(server.ExitCode(), 0) << "signal " << signal;
    }
}

} // namespace
} // namespace kesto::server::testing
