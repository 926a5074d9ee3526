// cut_soak: whole hands through the user interface against kesto-server while
// the relay between them cuts the connection again and again, at random
// moments and inside messages; the test driver plays the local seat.
//   cut_soak [--cuts 100] [--proxy] [--seed N]
// --proxy puts danted (no authentication) between the client and the relay,
// so every reconnection runs the SOCKS5 handshake again.
// Prints the hands completed and lost, the messages lost or duplicated at
// the client (the server's traced session stream against what the client
// dispatched), and the longest reconnection (from the cut to the
// reconnection reply's dispatch).

#include "tests/e2e/client/button_player.h"
#include "tests/e2e/client/client_at_server_table.h"
#include "tests/e2e/client/proxy/dante_proxy.h"
#include "tests/support/stream_check.h"
#include "tests/support/wait_for.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QRegularExpression>
#include <cstdio>
#include <deque>
#include <random>

namespace {

using namespace kesto;
using namespace kesto::testing;

// Defaults: 100 cuts, a direct connection and seed 1. The seed feeds both the server and the
// bench's own cut choices.
struct Options {
    int cuts = 100;
    bool proxy = false;
    unsigned seed = 1;
};

int Soak(const Options& o) {
    std::unique_ptr<DanteProxy> dante;
    if (o.proxy) {
        // The constructor's argument is passed as it stands; a port of 0 afterwards means the
        // proxy did not start.
        dante = std::make_unique<DanteProxy>(false);
        if (dante->Port() == 0) {
            std::fprintf(stderr, "danted did not start: %s\n", qPrintable(dante->Log()));
            return 1;
        }
    }
    // --trace-streams makes the server log what it sends to each session; ServerStreamTrace reads
    // those lines back.
    ClientAtServerTable table({"--bot-delay-ms", "20", "--turn-seconds", "8", "--seed",
                               QString::number(o.seed), "--start-coins", "100000000",
                               "--trace-streams"});
    if (!table.Listening()) {
        std::fprintf(stderr, "the server did not start: %s\n", qPrintable(table.Server().Log()));
        return 1;
    }
    if (dante) {
        table.StartThroughProxy(dante->Port());
    } else {
        table.Start();
    }
    app::Client& client = table.Client();
    model::ClientRecords& r = client.Records();
    TcpRelay& relay = table.Relay();
    ClientStreamRecorder dispatched;
    dispatched.Attach(client.Routes());
    // Collects the server's traced stream for alice's session, which is compared with what the
    // client dispatched.
    ServerStreamTrace sent(QStringLiteral("alice"));
    ButtonPlayer player(client);
    int tableId = -1;
    // Holds at most 60 of the server's latest non-trace lines, printed when something fails.
    std::deque<QString> recentLog; // the server's latest lines, for a failure
    auto printRecentLog = [&] {
        for (const QString& line : recentLog) {
            std::fprintf(stderr, "  %s\n", qPrintable(line));
        }
        std::fprintf(stderr, "  client: %s | %s\n",
                     qPrintable(client.View().window.Elements().chat.Sysmsg[0]->text()),
                     qPrintable(client.View().window.Elements().chat.Sysmsg[1]->text()));
    };
    int serverHands = 0;
    int illegalPlays = 0;
    const QRegularExpression seated(QStringLiteral("login accepted for alice, table (\\d+)"));
    const QRegularExpression won(QStringLiteral("table (\\d+): hand \\d+ won"));
    // On every poll this takes new server log lines and feeds them to the trace. It also picks up
    // the table id from the login line, counts hands won at that table and illegal plays, and lets
    // the player press whatever button is due.
    auto playOnQuietly = [&](const std::function<bool()>& until, int limitMs) {
        return WaitFor(
            [&] {
                const QString lines = table.Server().TakeLogLines();
                sent.Read(lines);
                for (const QString& line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                    if (!line.contains(QStringLiteral(" #"))) { // not a stream trace line
                        recentLog.push_back(line);
                    }
                }
                while (recentLog.size() > 60) {
                    recentLog.pop_front();
                }
                if (const auto m = seated.match(lines); m.hasMatch()) {
                    tableId = m.captured(1).toInt();
                }
                for (auto it = won.globalMatch(lines); it.hasNext();) {
                    serverHands += it.next().captured(1).toInt() == tableId ? 1 : 0;
                }
                illegalPlays += static_cast<int>(lines.count(QStringLiteral("illegal play")));
                player.Act();
                return until();
            },
            limitMs);
    };
    // If the client process ends, the recent server log is printed and the exception is rethrown
    // so main reports the exit code.
    auto playOn = [&](const std::function<bool()>& until, int limitMs) {
        try {
            return playOnQuietly(until, limitMs);
        } catch (const Terminated& t) {
            std::fprintf(stderr, "the client ended with code %d\n", static_cast<int>(t.code));
            printRecentLog();
            throw;
        }
    };
    // The table must fill with four players within 30 s before any cut.
    if (!playOn([&] { return r.session.seatedCount == 4; }, 30000)) {
        std::fprintf(stderr, "the table did not fill\n");
        return 1;
    }

    std::mt19937 random(o.seed);
    QElapsedTimer wall;
    wall.start();
    qint64 longestReconnectMs = 0;
    int midMessageCuts = 0;
    for (int cut = 1; cut <= o.cuts; ++cut) {
        QElapsedTimer playing;
        playing.start();
        // Plays for a random 1 to 5 s; the wait limit is one second longer, so the wait ends by
        // elapsed time, not by timeout.
        const int playMs = std::uniform_int_distribution<int>(1000, 5000)(random);
        playOn([&] { return playing.elapsed() >= playMs; }, playMs + 1000);

        const int cutsBefore = relay.Cuts();
        const int repliesBefore = dispatched.CountOfType(29);
        // Half the cuts drop every connection at once. The rest cut after a random count of server
        // bytes.
        if (random() % 2 == 0) {
            relay.CutAll();
        } else {
            // Most byte counts land inside a message.
            const int bytes = std::uniform_int_distribution<int>(1, 1500)(random);
            // Counted by arithmetic only. For example, 544 bytes is a whole number of messages and
            // is not counted; 300 is counted.
            midMessageCuts += bytes % 272 != 0 ? 1 : 0;
            relay.CutAfterServerBytes(bytes);
            // If the byte cut does not happen within 60 s, it is cancelled with -1 and this cut is
            // skipped without a reconnection check.
            if (!playOn([&] { return relay.Cuts() > cutsBefore; }, 60000)) {
                relay.CutAfterServerBytes(-1);
                continue;
            }
        }
        // Reconnection time runs from the moment the cut is seen, not from the start of play.
        QElapsedTimer reconnecting;
        reconnecting.start();
        // The reconnection counts as done when one more message of type 29 has been dispatched
        // than before the cut.
        if (!playOn([&] { return dispatched.CountOfType(29) > repliesBefore; }, 120000)) {
            std::fprintf(stderr, "cut %d: no reconnection within 120 s\n", cut);
            printRecentLog();
            return 1;
        }
        longestReconnectMs = std::max(longestReconnectMs, reconnecting.elapsed());
        if (cut % 10 == 0) {
            std::fprintf(stderr, "%d cuts, %d hands\n", cut, r.settlement.handCounter);
        }
    }
    // Finish the hand in progress, then let what is on its way arrive.
    const int handsAtLastCut = r.settlement.handCounter;
    // Waits up to 180 s for the hand in progress to end.
    playOn([&] { return r.settlement.handCounter > handsAtLastCut; }, 180000);
    QElapsedTimer quiet;
    quiet.start();
    // Six quiet seconds let messages still in flight reach both records before the streams are
    // compared.
    playOn([&] { return quiet.elapsed() >= 6000; }, 7000);

    const StreamComparison c = CompareStreams(sent.Digests(), dispatched.Digests());
    std::printf("%s: %d cuts (%d inside a message by count) in %.0f s\n",
                o.proxy ? "through danted" : "direct", relay.Cuts(), midMessageCuts,
                static_cast<double>(wall.elapsed()) / 1000.0);
    // Lost hands are those the server logged as won at alice's table minus those the client
    // counted.
    std::printf("hands: %d completed at the client, %d ended at the server, %d lost\n",
                r.settlement.handCounter, serverHands, serverHands - r.settlement.handCounter);
    std::printf("messages: %zu sent to the session, %zu dispatched; %s\n", sent.Digests().size(),
                dispatched.Digests().size(), c.Describe().c_str());
    std::printf("server: %d rewinds, %d messages sent again; %d illegal plays\n", sent.Rewinds(),
                sent.SentAgain(), illegalPlays);
    std::printf("longest reconnection: %.1f s\n", static_cast<double>(longestReconnectMs) / 1000.0);
    // The run passes only with no lost or duplicated messages, no illegal plays and equal hand
    // counts on both sides.
    const bool clean = c.lost == 0 && c.duplicated == 0 && illegalPlays == 0 &&
                       serverHands == r.settlement.handCounter;
    return clean ? 0 : 1;
}

} // namespace

// Any unknown argument, or --cuts or --seed without a value, prints the usage and exits with 2.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--proxy")) {
            o.proxy = true;
        } else if (args[i] == QLatin1String("--cuts") && i + 1 < args.size()) {
            o.cuts = args[++i].toInt();
        } else if (args[i] == QLatin1String("--seed") && i + 1 < args.size()) {
            o.seed = args[++i].toUInt();
        } else {
            std::fprintf(stderr, "usage: cut_soak [--cuts N] [--proxy] [--seed N]\n");
            return 2;
        }
    }
    // Catches a client exit outside playOn, such as during setup, and turns it into status 1.
    try {
        return Soak(o);
    } catch (const Terminated& t) {
        std::fprintf(stderr, "the client ended with code %d\n", static_cast<int>(t.code));
        return 1;
    }
}
