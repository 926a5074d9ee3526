// An engine built with a token seed repeats a run exactly, tokens and all; a
// copy of an engine in the middle of a hand plays on exactly as the original
// would, and neither one's moves reach the other.

#include "core/protocol/messages/session_messages.h"
#include "tests/unit/server/game/engine_harness.h"

#include <gtest/gtest.h>
#include <string>

namespace kesto::server {
namespace {

using testing::FastOptions;
using testing::LoginMessage;

ServerOptions RepeatableOptions() {
    ServerOptions o = FastOptions();
    o.tokenSeed = 99;
    o.hands = 2;
    o.quiet = true;
    return o;
}

// alice and bob log in and say they are ready; bots fill the other seats.
void SeatTwoPlayers(ServerEngine& engine) {
    for (ConnId conn : {1u, 2u}) {
        engine.OnConnected(conn);
        engine.OnMessage(conn, LoginMessage(conn == 1 ? "alice" : "bob", "key"));
        engine.OnMessage(conn,
                         protocol::BuildReadyMessage(static_cast<std::uint8_t>(1u << (conn - 1))));
    }
}

// Steps the clock for `total` ms; returns everything sent and closed, in
// order, as bytes. Nobody answers, so the time-outs play the humans' seats.
std::string PlayOn(ServerEngine& engine, ManualClock& clock, Millis total) {
    std::string sent;
    for (Millis t = 0; t < total; t += 10) {
        clock.Advance(10);
        engine.Advance();
        for (const Outgoing& o : engine.TakeOutgoing()) {
            sent += "to " + std::to_string(o.conn) + ":";
            sent.append(o.message.Bytes().begin(), o.message.Bytes().end());
        }
        for (ConnId conn : engine.TakeClosing()) {
            sent += "closed " + std::to_string(conn) + ";";
        }
    }
    return sent;
}

TEST(EngineCopy, ATokenSeedRepeatsTheWholeRun) {
    std::string runs[2];
    for (std::string& run : runs) {
        ManualClock clock;
        ServerEngine engine(RepeatableOptions(), clock, nullptr);
        SeatTwoPlayers(engine);
        for (const Outgoing& o : engine.TakeOutgoing()) {
            run.append(o.message.Bytes().begin(), o.message.Bytes().end());
        }
        run += PlayOn(engine, clock, 60000);
    }
    EXPECT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
}

// Long enough for both hands with every human turn left to its time-out.
constexpr Millis kBothHandsMs = 600000;

TEST(EngineCopy, ACopyInTheMiddleOfAHandPlaysOnAsTheOriginalWould) {
    ManualClock clock;
    ServerEngine original(RepeatableOptions(), clock, nullptr);
    SeatTwoPlayers(original);
    PlayOn(original, clock, 500);
    const Table* table = original.TableById(1);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->InHand());

    ManualClock copyClock(clock.NowMs());
    ServerEngine copy(original, copyClock);
    const std::string copyRun = PlayOn(copy, copyClock, kBothHandsMs);
    EXPECT_TRUE(copy.Finished());
    EXPECT_TRUE(original.TakeOutgoing().empty());
    EXPECT_EQ(original.TableById(1)->HandsPlayed(), 0);

    EXPECT_EQ(PlayOn(original, clock, kBothHandsMs), copyRun);
    EXPECT_EQ(original.AccountBook().Find("alice")->coins, copy.AccountBook().Find("alice")->coins);
}

} // namespace
} // namespace kesto::server
