// A hand against kesto-server through a bad network: every byte handed on in
// pieces of a few bytes and late, a cut in the middle of a message while the
// hand runs, and a stall with the sockets open. The client reconnects into
// the hand, the hands end and are settled, and what the client dispatched is
// exactly what the server sent its session: nothing lost, nothing twice.

#include "tests/e2e/client/button_player.h"
#include "tests/e2e/client/client_at_server_table.h"
#include "tests/support/stream_check.h"
#include "tests/support/wait_for.h"

#include <QElapsedTimer>

namespace kesto::testing {
namespace {

constexpr int kHands = 2;

void PlayThroughABadNetwork();

TEST(ClientWithServer, ThroughSlicedDelayedCutAndStalledBytesNothingIsLostOrRepeated) {
    FailIfTheClientEnds(PlayThroughABadNetwork);
}

void PlayThroughABadNetwork() {
    ClientAtServerTable table({"--bot-delay-ms", "20", "--turn-seconds", "30", "--seed", "3",
                               "--start-coins", "1000000", "--trace-streams"});
    ASSERT_TRUE(table.Listening()) << table.Server().Log().toStdString();
    TcpRelay& relay = table.Relay();
    relay.SetPieceSize(7);
    relay.SetDelayMs(15);
    table.Start();
    app::Client& client = table.Client();
    model::ClientRecords& r = client.Records();
    ClientStreamRecorder dispatched;
    dispatched.Attach(client.Routes());
    ServerStreamTrace sent(QStringLiteral("alice"));
    ButtonPlayer player(client);
    QString log;
    auto playOn = [&](const std::function<bool()>& until, int limitMs) {
        return WaitFor(
            [&] {
                const QString lines = table.Server().TakeLogLines();
                log += lines;
                sent.Read(lines);
                player.Act();
                return until();
            },
            limitMs);
    };
    ASSERT_TRUE(playOn([&] { return r.session.seatedCount == 4; }, 20000));

    ASSERT_TRUE(playOn([&] { return r.table.handInProgress && player.turnsPlayed >= 2; }, 60000))
        << log.right(3000).toStdString();
    relay.CutAfterServerBytes(300); // lands inside a message: 300 is no multiple of 272
    ASSERT_TRUE(playOn([&] { return dispatched.CountOfType(29) >= 1; }, 30000))
        << "the client comes back into the hand\n"
        << log.right(3000).toStdString();
    EXPECT_EQ(relay.Cuts(), 1);

    relay.SetSilent(true);
    QElapsedTimer stalled;
    stalled.start();
    playOn([&] { return stalled.elapsed() >= 1500; }, 3000);
    relay.SetSilent(false);

    ASSERT_TRUE(playOn([&] { return r.settlement.handCounter >= kHands; }, 120000))
        << log.right(3000).toStdString();
    // Let what is on its way arrive before comparing.
    QElapsedTimer settle;
    settle.start();
    playOn([&] { return settle.elapsed() >= 1000; }, 2000);

    const StreamComparison c = CompareStreams(sent.Digests(), dispatched.Digests());
    EXPECT_EQ(c.lost, 0u) << c.Describe();
    EXPECT_EQ(c.duplicated, 0u) << c.Describe();
    EXPECT_GT(c.matching, 100u) << c.Describe();
    EXPECT_EQ(sent.Rewinds(), 1) << "the cut lost bytes in flight; the server sent them again";
    EXPECT_FALSE(log.contains(QStringLiteral("illegal play"))) << log.toStdString();
}

} // namespace
} // namespace kesto::testing
