// hand_soak: whole hands through the client's user interface, in process,
// against kesto-server with three bots that play at once; the local seat is
// played by the test driver (hint then play, or pass; start after each
// settlement).
//   hand_soak [--hands 200]
// Prints the client's CPU per hand (the process: client, driver and the
// loopback relay; the server is a child of its own), resident memory after 10
// hands and after the last, the longest time one dispatch held the window
// thread outside the animations' designed pauses, and the longest button
// action. The display scale is the screen's: run under
// `xvfb-run -s "-screen 0 1280x1024x24"` for scale 1, or on the offscreen
// platform (800 x 600) for the small scale.

#include "client/session/event_wait.h"
#include "client/view/table/table_view.h"
#include "tests/e2e/client/button_player.h"
#include "tests/e2e/client/client_at_server_table.h"
#include "tests/support/process_figures.h"
#include "tests/support/route_wrapping.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

namespace {

using namespace kesto;
using namespace kesto::testing;

constexpr qint64 kFrameNs = 16'000'000;

// Work on the window thread, timed without the designed pauses inside it:
// each timed piece opens a frame, and a pause adds its length to the
// innermost open frame (messages dispatched during a pause are timed as
// pieces of their own).
struct WindowThreadClock {
    std::vector<qint64> pausedNs;
    std::map<int, qint64> longestByType; // message type -> ns
    qint64 longestActionNs = 0;
    long dispatches = 0;
    long overOneFrame = 0;

    template <typename Work> qint64 Time(Work&& work) {
        pausedNs.push_back(0);
        QElapsedTimer t;
        t.start();
        try {
            work();
        } catch (...) {
            pausedNs.pop_back();
            throw;
        }
        const qint64 own = t.nsecsElapsed() - pausedNs.back();
        pausedNs.pop_back();
        return own;
    }
};

class TimedPauses final : public session::EventWait {
public:
    explicit TimedPauses(WindowThreadClock& clock) : clock_(clock) {}
    void Wait(int ms, const std::function<bool()>& done) override {
        QElapsedTimer t;
        t.start();
        inner_.Wait(ms, done);
        if (!clock_.pausedNs.empty()) {
            clock_.pausedNs.back() += t.nsecsElapsed();
        }
    }

private:
    session::EventLoopWait inner_;
    WindowThreadClock& clock_;
};

void TimeEveryDispatch(session::MessageRoutes& routes, WindowThreadClock& clock) {
    WrapEveryRoute(routes, [&clock, &routes](std::uint8_t type, session::MessageHandler inner) {
        return [inner, &clock, &routes, type](session::ClientContext& ctx,
                                              const protocol::MessageBuffer& message) {
            if (!inner) {
                routes.NoteUnrouted(type);
                return;
            }
            const qint64 ns = clock.Time([&] { inner(ctx, message); });
            ++clock.dispatches;
            clock.overOneFrame += ns > kFrameNs ? 1 : 0;
            qint64& longest = clock.longestByType[type];
            longest = std::max(longest, ns);
        };
    });
}

int Soak(int hands) {
    WindowThreadClock clock;
    TimedPauses pauses(clock);
    ClientAtServerTable table({"--bot-delay-ms", "0", "--turn-seconds", "30", "--seed", "5",
                               "--start-coins", "100000000"},
                              &pauses);
    if (!table.Listening()) {
        std::fprintf(stderr, "the server did not start: %s\n", qPrintable(table.Server().Log()));
        return 1;
    }
    app::Client& client = table.Client();
    table.Start();
    TimeEveryDispatch(client.Routes(), clock);
    client.View().window.show();
    model::ClientRecords& r = client.Records();
    ButtonPlayer player(client);

    QTimer wake; // the driver looks at the table at least this often
    wake.start(50);
    int illegalPlays = 0;
    int serverHands = 0;
    auto runUntil = [&](const std::function<bool()>& done, int limitMs) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < limitMs) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const qint64 ns = clock.Time([&] { player.Act(); });
            clock.longestActionNs = std::max(clock.longestActionNs, ns);
            const QString lines = table.Server().TakeLogLines();
            illegalPlays += static_cast<int>(lines.count(QStringLiteral("illegal play")));
            serverHands += static_cast<int>(lines.count(QStringLiteral(" won by seat ")));
        }
        return done();
    };
    if (!runUntil([&] { return r.session.seatedCount == 4; }, 15000)) {
        std::fprintf(stderr, "the table did not fill\n");
        return 1;
    }

    QElapsedTimer wall;
    wall.start();
    double cpuAfterTen = 0;
    long kbAfterTen = 0;
    const double cpuStart = CpuSeconds();
    for (int hand = 1; hand <= hands; ++hand) {
        if (!runUntil([&] { return r.settlement.handCounter >= hand; }, 120000)) {
            std::fprintf(stderr, "hand %d did not end\n", hand);
            return 1;
        }
        if (hand == 10) {
            cpuAfterTen = CpuSeconds();
            kbAfterTen = ResidentKb();
        }
        if (hand % 25 == 0) {
            std::fprintf(stderr, "%d hands, %ld KB\n", hand, ResidentKb());
        }
    }
    const double cpuEnd = CpuSeconds();
    const long kbEnd = ResidentKb();
    std::printf("scale %.5f, %d hands in %.0f s (server: %d hands, %d illegal plays)\n",
                client.View().scale, hands, static_cast<double>(wall.elapsed()) / 1000.0,
                serverHands, illegalPlays);
    std::printf("client CPU per hand: %.1f ms (all hands), %.1f ms (hands 11..%d)\n",
                (cpuEnd - cpuStart) * 1000.0 / hands,
                hands > 10 ? (cpuEnd - cpuAfterTen) * 1000.0 / (hands - 10) : 0.0, hands);
    std::printf("resident memory: %ld KB after 10 hands, %ld KB after %d, growth %ld KB\n",
                kbAfterTen, kbEnd, hands, kbEnd - kbAfterTen);
    std::printf("dispatches: %ld, %ld over 16 ms; longest per type (ms):", clock.dispatches,
                clock.overOneFrame);
    for (const auto& [type, ns] : clock.longestByType) {
        if (ns > 0) {
            std::printf(" %d:%.2f", type, static_cast<double>(ns) / 1e6);
        }
    }
    std::printf("\nlongest button action: %.2f ms; turns played %d, passes %d\n",
                static_cast<double>(clock.longestActionNs) / 1e6, player.turnsPlayed,
                player.passes);
    return illegalPlays == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int at = static_cast<int>(args.indexOf(QStringLiteral("--hands")));
    const int hands = at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : 200;
    if (hands < 1) {
        std::fprintf(stderr, "usage: hand_soak [--hands N]\n");
        return 2;
    }
    return Soak(hands);
}
