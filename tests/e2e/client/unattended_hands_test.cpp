// The client left alone at a table against kesto-server with three bots and
// two-second turns: it acts only by its time-outs (a pass on a play, the last
// card alone on a lead, then unattended play once the time-outs hand the table
// over) through whole hands, and the server refuses none of what it sends.
// Between hands the start button is pressed whenever it is free, as a player
// coming back to the table would.

#include "tests/e2e/client/button_player.h"
#include "tests/e2e/client/client_at_server_table.h"
#include "tests/support/wait_for.h"

namespace kesto::testing {
namespace {

constexpr int kHands = 2;
constexpr int kLimitMs = 240000;

void PlayHandsByTimeOuts();

TEST(ClientWithServer, AClientLeftAloneActsByItsTimeOutsThroughWholeHands) {
    FailIfTheClientEnds(PlayHandsByTimeOuts);
}

void PlayHandsByTimeOuts() {
    ClientAtServerTable table(
        {"--bot-delay-ms", "50", "--turn-seconds", "2", "--bid-seconds", "2", "--seed", "11"});
    ASSERT_TRUE(table.Listening()) << table.Server().Log().toStdString();
    table.Start();
    app::Client& client = table.Client();
    ServerChild& server = table.Server();
    model::ClientRecords& r = client.Records();
    ASSERT_TRUE(WaitFor([&] { return r.session.seatedCount == 4; }, 15000));

    auto handsWon = [&] {
        server.ReadLog(); // the server must never wait on a full pipe
        return static_cast<int>(server.Log().count(QStringLiteral(" won by seat ")));
    };
    // Nobody plays: only the start button is pressed between hands.
    ButtonPlayer returningPlayer(client);
    const bool played = WaitFor(
        [&] {
            returningPlayer.PressStartWhenFree();
            return handsWon() >= kHands;
        },
        kLimitMs);
    const QString log = server.Log();
    ASSERT_TRUE(played) << "hands ended: " << handsWon() << "\n" << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("illegal play"))) << log.toStdString();
    EXPECT_TRUE(r.table.hiddenMode) << "repeated time-outs hand the table over";
}

} // namespace
} // namespace kesto::testing
