// Whole hands through the user interface: the client object against
// kesto-server with three bots, the local seat played by hint and play (or
// pass), the start button pressed after each settlement. Every play the
// client sends must pass the server's check, and after each settlement the
// coins the table shows must be the server's ledger.

#include "client/displays/table_displays.h"
#include "core/protocol/seats.h"
#include "tests/e2e/client/button_player.h"
#include "tests/e2e/client/client_at_server_table.h"
#include "tests/flow/client/session/session_fixture.h"
#include "tests/support/wait_for.h"

#include <QRegularExpression>
#include <array>
#include <map>

namespace kesto::testing {
namespace {

constexpr int kHands = 20;
// Deep pockets: a run of doubled hands must not send the local seat away
// short of coins before the last hand.
constexpr std::int64_t kStartCoins = 1000000;

// The server's coins per seat after each hand, read from its log: every
// account starts with the start coins, a hand moves its final scores, and a
// bot short of coins is topped up between hands.
struct Ledger {
    std::map<int, std::array<std::int64_t, 4>> afterHand; // hand number -> coins per seat
    int illegalPlays = 0;

    static Ledger From(const QString& log) {
        Ledger ledger;
        std::array<std::int64_t, 4> coins{kStartCoins, kStartCoins, kStartCoins, kStartCoins};
        std::map<QString, int> botSeat;
        const QRegularExpression taken(QStringLiteral("seat (\\d) taken by bot (\\S+)"));
        const QRegularExpression toppedUp(QStringLiteral("bot (\\S+) topped up by (\\d+)"));
        const QRegularExpression hand(QStringLiteral(
            "hand (\\d+) won by seat \\d, banker \\d, unit \\d+, scores (-?\\d+) (-?\\d+) "
            "(-?\\d+) (-?\\d+)"));
        for (const QString& line : log.split(QLatin1Char('\n'))) {
            if (line.contains(QStringLiteral("illegal play"))) {
                ++ledger.illegalPlays;
            }
            if (const auto m = taken.match(line); m.hasMatch()) {
                botSeat[m.captured(2)] = m.captured(1).toInt();
            } else if (const auto m2 = toppedUp.match(line); m2.hasMatch()) {
                const auto seat = botSeat.find(m2.captured(1));
                if (seat != botSeat.end()) {
                    coins[static_cast<std::size_t>(seat->second)] += m2.captured(2).toLongLong();
                }
            } else if (const auto m3 = hand.match(line); m3.hasMatch()) {
                for (int s = 0; s < 4; ++s) {
                    coins[static_cast<std::size_t>(s)] += m3.captured(2 + s).toLongLong();
                }
                ledger.afterHand[m3.captured(1).toInt()] = coins;
            }
        }
        return ledger;
    }
};

void PlayWholeHands();

TEST(WholeGamesWithServer, TwentyHandsThroughTheUserInterfaceWithEveryPlayAccepted) {
    FailIfTheClientEnds(PlayWholeHands);
}

void PlayWholeHands() {
    ClientAtServerTable table({"--bot-delay-ms", "10", "--turn-seconds", "30", "--seed", "7",
                               "--start-coins", QString::number(kStartCoins)});
    ASSERT_TRUE(table.Listening()) << table.Server().Log().toStdString();
    table.Start();
    app::Client& client = table.Client();
    ServerChild& server = table.Server();
    model::ClientRecords& r = client.Records();
    ASSERT_TRUE(WaitFor([&] { return r.session.seatedCount == 4; }, 15000));

    ButtonPlayer player(client);
    for (int hand = 1; hand <= kHands; ++hand) {
        SCOPED_TRACE("hand " + std::to_string(hand));
        ASSERT_TRUE(WaitFor(
            [&] {
                server.ReadLog(); // the server must never wait on a full pipe
                player.Act();
                return r.settlement.handCounter >= hand;
            },
            60000))
            << "the hand ends and is settled; server log:\n"
            << server.Log().right(3000).toStdString();
        ASSERT_TRUE(WaitFor(
            [&] {
                server.ReadLog();
                return Ledger::From(server.Log()).afterHand.count(hand) == 1;
            },
            5000));
        const Ledger ledger = Ledger::From(server.Log());
        const auto& coins = ledger.afterHand.at(hand);
        for (int p = 0; p < 4; ++p) {
            const int seat = (protocol::SeatIndexOfMask(r.table.seats[0].seatMask) + p) % 4;
            EXPECT_EQ(r.custom[static_cast<std::size_t>(p)].coins,
                      static_cast<double>(coins[static_cast<std::size_t>(seat)]))
                << "position " << p;
        }
        EXPECT_EQ(ledger.illegalPlays, 0) << server.Log().toStdString();
    }
    EXPECT_GT(player.turnsPlayed, kHands) << "the local seat played through the buttons";
}

} // namespace
} // namespace kesto::testing
