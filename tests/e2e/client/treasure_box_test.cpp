// The sample props plug-in in the client object at a kesto-server table
// whose every hand ends with a treasure box: the plug-in loads with boxes,
// the hand is played through the table's buttons, the round runs before the
// settlement (the own box opens by itself when its countdown ends), the
// tally shows the prize the server drew, and the coins after the settlement
// are the server's ledger: the hand's score plus the prize.

#include "client/chat/table_chat.h"
#include "tests/e2e/client/button_player.h"
#include "tests/e2e/client/client_at_server_table.h"
#include "tests/support/wait_for.h"

#include <QListWidget>
#include <QRegularExpression>

namespace kesto::testing {
namespace {

void PlayAHandWithATreasureBox();

TEST(TreasureBoxWithServer, TheSamplePlugInOpensABoxBeforeTheSettlementAndTheServerPaysIt) {
    FailIfTheClientEnds(PlayAHandWithATreasureBox);
}

// The first number the pattern's group catches in the log, or -1.
long long LoggedNumber(const QString& log, const QString& pattern, int group = 1) {
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(log);
    return m.hasMatch() ? m.captured(group).toLongLong() : -1;
}

void PlayAHandWithATreasureBox() {
    constexpr double kStartCoins = 10000;
    ClientAtServerTable table({"--bot-delay-ms", "50", "--turn-seconds", "30", "--bid-seconds",
                               "10", "--seed", "5", "--box-every", "1"});
    ASSERT_TRUE(table.Listening()) << table.Server().Log().toStdString();
    table.ProgramFolder().AddPlugin();
    table.Start();
    app::Client& client = table.Client();
    ServerChild& server = table.Server();
    model::ClientRecords& r = client.Records();
    ASSERT_TRUE(WaitFor([&] { return r.session.seatedCount == 4; }, 15000));
    ASSERT_TRUE(WaitFor([&] { return r.props.propsState == model::kPropsWithBoxes; }, 10000))
        << "propsState " << r.props.propsState;

    ButtonPlayer player(client);
    bool boxesShown = false;
    const bool settled = WaitFor(
        [&] {
            server.ReadLog();
            boxesShown = boxesShown || r.props.round.boxCountdownRunning;
            if (!r.props.round.boxCountdownRunning && !r.props.round.tallyRunning) {
                player.Act();
            }
            return r.settlement.handCounter >= 1;
        },
        180000);
    server.ReadLog();
    const QString log = server.Log();
    ASSERT_TRUE(settled) << log.toStdString();
    EXPECT_TRUE(boxesShown) << "the round ran before the settlement";

    const long long prize = LoggedNumber(log, QStringLiteral("alice wins (\\d+) coins"));
    ASSERT_GT(prize, 0) << log.toStdString();
    const int seat = static_cast<int>(
        LoggedNumber(log, QStringLiteral("login accepted for alice, table \\d+ seat (\\d)")));
    const QRegularExpressionMatch scores =
        QRegularExpression(
            QStringLiteral("hand 1 won by seat .* scores (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)"))
            .match(log);
    ASSERT_TRUE(scores.hasMatch() && seat >= 0) << log.toStdString();
    const double score = scores.captured(1 + seat).toDouble();

    // The tally named the prize in the chat window.
    QListWidget* history = client.View().dialogs.Talk.Text1;
    QString lines;
    for (int i = 0; i < history->count(); ++i) {
        lines += history->item(i)->text() + QLatin1Char('\n');
    }
    EXPECT_TRUE(lines.contains(QString::number(prize) + QStringLiteral("金币")))
        << lines.toStdString();
    // The coins are the ledger's: the hand and the prize.
    EXPECT_EQ(r.custom[0].coins, kStartCoins + score + static_cast<double>(prize));
}

} // namespace
} // namespace kesto::testing
