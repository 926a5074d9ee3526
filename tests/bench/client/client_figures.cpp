// client_figures: measures the real kesto program.
//   client_figures startup [--runs 20]   process start to the login on the wire, against a
//                                        local listener; prints every run and the median
//   client_figures seated [--idle-seconds 60]
//                                        kesto + kesto-server with three bots: resident memory
//                                        once four players sit, then CPU over the idle period
// Offscreen, in a private runtime folder, beside a lobby window of its own.

#include "client/net/lobby_link/window_listener.h"
#include "client/net/lobby_link/window_messages.h"
#include "tests/support/process_figures.h"
#include "tests/support/server_child.h"
#include "tests/support/tcp_relay.h"
#include "tests/support/wait_for.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

using namespace kesto;
using kesto::testing::ResidentKb;
using kesto::testing::WaitFor;

// The child gets the bench's private runtime folder, the test-mode variable and the offscreen
// platform, so no real display is needed.
QProcessEnvironment ClientEnvironment(const QString& runtime) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("KESTO_TEST_MODE", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// The client's single start argument, with the given port in place of %1.
QString Argument(std::uint16_t port) {
    return QStringLiteral("bench$k1$127.0.0.1$%1$桌1$0$$$$$0$$$0$0$").arg(port);
}

// Answers every frame the client sends to the lobby window with 0 and counts minimize commands.
// Seated takes the first such command as its signal that the table is full.
struct Lobby {
    lobby_link::WindowListener listener;
    int minimizes = 0;
    Lobby() {
        listener.SetSendHandler([this](const lobby_link::WindowFrame& frame) -> std::uint32_t {
            if (frame.message == lobby_link::kMsgSystemCommand &&
                frame.wParam == lobby_link::kCommandMinimize) {
                ++minimizes;
            }
            return 0;
        });
    }
};

int Startup(int runs) {
    QTemporaryDir runtime;
    // The bench's own environment gets the same runtime folder the child receives, set before the
    // lobby listener is opened.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    Lobby lobby;
    if (!lobby.listener.Listen(QStringLiteral("Vorla山庄"))) {
        std::fprintf(stderr, "cannot open the lobby window\n");
        return 1;
    }
    QTcpServer server;
    std::uint16_t port = 0;
    // Tries up to 200 random ports from 20000 to 32767 until one can be listened on.
    for (int i = 0; i < 200 && port == 0; ++i) {
        const auto candidate =
            static_cast<std::uint16_t>(QRandomGenerator::global()->bounded(20000, 32768));
        if (server.listen(QHostAddress::LocalHost, candidate)) {
            port = candidate;
        }
    }
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QByteArray received;
        QTcpSocket* peer = nullptr;
        // Connected anew each run and disconnected after it, because the lambda captures this
        // run's peer by reference.
        QObject::connect(&server, &QTcpServer::newConnection, &server,
                         [&] { peer = server.nextPendingConnection(); });
        QProcess kesto;
        kesto.setProcessEnvironment(ClientEnvironment(runtime.path()));
        QElapsedTimer clock;
        // The timer starts before the process is launched, so the figure includes process start.
        clock.start();
        kesto.start(QStringLiteral(KESTO_CLIENT_PROGRAM), {Argument(port)});
        // Polls for up to 10 s until 272 bytes, one whole message, have arrived from the client.
        const bool got = WaitFor(
            [&] {
                if (peer != nullptr) {
                    received += peer->readAll();
                }
                return received.size() >= 272;
            },
            10000);
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        // Each run's client is killed, so every run is a fresh start.
        kesto.kill();
        kesto.waitForFinished(3000);
        QObject::disconnect(&server, &QTcpServer::newConnection, nullptr, nullptr);
        delete peer;
        // A run counts only if a full message arrived and its fourth byte holds the value checked
        // here; otherwise the bench stops with status 1.
        if (!got || static_cast<unsigned char>(received[3]) != 18) {
            std::fprintf(stderr, "run %d: no login on the wire\n", run + 1);
            return 1;
        }
        times.push_back(ms);
        std::printf("run %2d: %.1f ms\n", run + 1, ms);
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // For an odd count the middle value is used. For 4 runs sorted as 10, 12, 14, 20 the median is
    // (12 + 14) / 2 = 13.
    const double median = sorted.size() % 2
                              ? sorted[sorted.size() / 2]
                              : (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2;
    std::printf("start to login on the wire: median %.1f ms over %zu runs (min %.1f, max %.1f)\n",
                median, sorted.size(), sorted.front(), sorted.back());
    return 0;
}

// User plus system time of the process, in clock ticks.
long long CpuTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray text = stat.readAll();
    // Fields after the command name (which may hold spaces) start after ')'.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // After the ')' the first field is the state, field 3 in proc(5), so index 11 is field 14
    // (utime) and index 12 is field 15 (stime).
    return fields.value(11).toLongLong() + fields.value(12).toLongLong(); // utime, stime
}

int Seated(int idleSeconds) {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    testing::ServerChild server(QStringLiteral(KESTO_SERVER_PROGRAM),
                                {"--bot-delay-ms", "100", "--quiet"});
    // The client reaches the server through a local relay, whose port is the one given to the
    // client.
    testing::TcpRelay relay(server.Port());
    const std::uint16_t port = relay.Listen();
    Lobby lobby;
    // A port of 0 means the server child or the relay did not come up.
    if (server.Port() == 0 || port == 0 || !lobby.listener.Listen(QStringLiteral("Vorla山庄"))) {
        std::fprintf(stderr, "cannot set up the server, the relay or the lobby\n");
        return 1;
    }
    QProcess kesto;
    kesto.setProcessEnvironment(ClientEnvironment(runtime.path()));
    kesto.start(QStringLiteral(KESTO_CLIENT_PROGRAM), {Argument(port)});
    if (!WaitFor([&] { return lobby.minimizes >= 1; }, 20000)) {
        std::fprintf(stderr, "the four players did not sit\n");
        return 1;
    }
    WaitFor([] { return false; }, 1000); // let the seat panels settle
    const qint64 pid = kesto.processId();
    std::printf("resident memory with four players seated: %.1f MB\n",
                ResidentKb(QString::number(pid)) / 1024.0);
    // Ticks are sampled before and after the idle wait. The difference divided by the tick rate
    // gives CPU seconds.
    const long long before = CpuTicks(pid);
    QElapsedTimer idle;
    idle.start();
    // The relay keeps forwarding: the bench's own event loop runs meanwhile.
    WaitFor([] { return false; }, idleSeconds * 1000);
    const long long after = CpuTicks(pid);
    // Example: 30 ticks at 100 ticks per second is 0.30 s, which over 60 s is 0.50% of a core.
    const double cpuSeconds =
        static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK));
    const double wallSeconds = static_cast<double>(idle.elapsed()) / 1000.0;
    std::printf("CPU while seated and idle: %.2f s over %.1f s = %.2f%% of a core\n", cpuSeconds,
                wallSeconds, 100.0 * cpuSeconds / wallSeconds);
    // Compared with the first figure, this shows how much resident memory grew while idle.
    std::printf("resident memory after the idle period: %.1f MB\n",
                ResidentKb(QString::number(pid)) / 1024.0);
    kesto.kill();
    kesto.waitForFinished(3000);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    auto option = [&](const QString& name, int fallback) {
        const int at = static_cast<int>(args.indexOf(name));
        // Index 0 is the program name, so only later positions count. A missing or non-numeric
        // value gives 0, not the fallback.
        return at > 0 ? args.value(at + 1).toInt() : fallback;
    };
    if (mode == QLatin1String("startup")) {
        return Startup(option(QStringLiteral("--runs"), 20));
    }
    if (mode == QLatin1String("seated")) {
        return Seated(option(QStringLiteral("--idle-seconds"), 60));
    }
    std::fprintf(stderr,
                 "usage: client_figures startup [--runs 20] | seated [--idle-seconds 60]\n");
    // Any other mode prints the usage and exits with 64.
    return 64;
}
