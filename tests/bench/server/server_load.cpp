// Load on the real kesto-server: N protocol clients on loopback, four to a
// table, every one a test player that answers at once. Measures the time
// from a play (type 7) sent to the play result (type 6) that answers it, and
// the server's resident memory per table.
//
//   server_load [--clients 200] [--hands 3] [--think-ms 0]
//
// With --think-ms 0 every client answers at once, so all tables play flat
// out and the figure includes the queueing of a saturated machine; a think
// time closer to a person's shows the server's own response time.

#include "core/protocol/messages/login_message.h"
#include "core/protocol/messages/play_result.h"
#include "tests/e2e/server/server_process.h"
#include "tests/unit/server/game/test_player.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace kesto;
using namespace kesto::server::testing;
using Clock = std::chrono::steady_clock;

namespace {

// One protocol client's state: its socket (-1 once closed or when the connect failed), bytes
// received but not yet a whole message, the test player that answers, and the timing of the play
// still waiting for its result.
struct LoadClient {
    int fd = -1;
    std::vector<std::uint8_t> in;
    TestPlayer player;
    Clock::time_point playSent{};
    bool awaitingResult = false;
    // Answers wait here for the think time, as a person (or the client's
    // 50 ms tick) would make them wait.
    std::vector<std::pair<Clock::time_point, protocol::MessageBuffer>> queued;
};

// Reads the status file word by word; at the "VmRSS:" key it takes the next number, and any other
// key has the rest of its line skipped. Returns 0 when the file can't be read or has no such line.
long RssKb(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        std::getline(status, key);
    }
    return 0;
}

// Returns -1 when the connect fails. Nagle is switched off so each small answer leaves at once
// instead of being held back, which would add to the measured latencies.
int Connect(std::uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        return -1;
    }
    int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    return fd;
}

// Loops because send may take only part of a message; it gives up quietly on an error or a zero
// return. MSG_NOSIGNAL stops a closed peer from raising SIGPIPE.
void SendAll(int fd, const protocol::MessageBuffer& m) {
    std::size_t sent = 0;
    while (sent < protocol::kMessageSize) {
        const ssize_t n = send(fd, m.data() + sent, protocol::kMessageSize - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

// Takes the vector by value, so sorting leaves the caller's copy untouched. The index is p times
// the size, clamped to the last element: with 200 values p=0.99 picks index 198, and p=1.0 gives
// 200, which is clamped to 199, the maximum.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

} // namespace

int main(int argc, char** argv) {
    int clients = 200;
    int hands = 3;
    int thinkMs = 0;
    // Flags are read as name and value pairs. An unknown name is skipped along with its value, and
    // a last flag with no value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--clients") {
            clients = std::stoi(argv[i + 1]);
        } else if (flag == "--hands") {
            hands = std::stoi(argv[i + 1]);
        } else if (flag == "--think-ms") {
            thinkMs = std::stoi(argv[i + 1]);
        }
    }
    ServerProcess server({"--seed", "1", "--turn-seconds", "20", "--bot-delay-ms", "600000",
                          "--hands", std::to_string(hands), "--quiet"});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const long rssIdle = RssKb(server.Pid());

    // Each client connects and logs in straight away, one after another, before the loop starts
    // reading.
    std::vector<LoadClient> all(static_cast<std::size_t>(clients));
    for (int i = 0; i < clients; ++i) {
        all[i].fd = Connect(server.Port());
        SendAll(all[i].fd, *protocol::BuildLoginMessage("load" + std::to_string(i), "k").message);
    }

    std::vector<double> latenciesMs;
    long rssPeak = rssIdle;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::minutes(5);
    auto nextSample = start;
    std::vector<pollfd> fds(all.size());
    // The poll set is rebuilt on every pass. The run ends at the deadline, or once no client still
    // has an open socket at a table that hasn't closed.
    while (Clock::now() < deadline) {
        int open = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            fds[i] = {all[i].fd, POLLIN, 0};
            open += all[i].fd >= 0 && !all[i].player.tableClosed ? 1 : 0;
        }
        if (open == 0) {
            break;
        }
        // The server's memory is sampled at most every 100 ms, and only the peak is kept.
        if (Clock::now() >= nextSample) {
            rssPeak = std::max(rssPeak, RssKb(server.Pid()));
            nextSample = Clock::now() + std::chrono::milliseconds(100);
        }
        const auto now0 = Clock::now();
        // Each answer is queued at its arrival time plus the same think time, so a queue is in due
        // order and the scan stops at the first answer not yet due. A play starts its latency
        // clock when it is actually sent.
        for (auto& c : all) {
            std::size_t k = 0;
            for (; k < c.queued.size() && c.queued[k].first <= now0; ++k) {
                if (c.queued[k].second.Type() == 7) {
                    c.playSent = Clock::now();
                    c.awaitingResult = true;
                }
                if (c.fd >= 0) {
                    SendAll(c.fd, c.queued[k].second);
                }
            }
            c.queued.erase(c.queued.begin(), c.queued.begin() + static_cast<std::ptrdiff_t>(k));
        }
        // The short timeout lets queued answers go out close to their due time. A timeout or an
        // error just starts the next pass.
        if (poll(fds.data(), fds.size(), thinkMs > 0 ? 5 : 100) <= 0) {
            continue;
        }
        for (std::size_t i = 0; i < all.size(); ++i) {
            LoadClient& c = all[i];
            if (c.fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                continue;
            }
            std::uint8_t buf[16384];
            const ssize_t n = recv(c.fd, buf, sizeof buf, 0);
            if (n <= 0) {
                close(c.fd);
                c.fd = -1;
                continue;
            }
            const auto now = Clock::now();
            // A partial message stays in the buffer for the next read. If kMessageSize is 272, 600
            // bytes give two messages and leave 56.
            c.in.insert(c.in.end(), buf, buf + n);
            std::vector<protocol::MessageBuffer> batch;
            while (c.in.size() >= protocol::kMessageSize) {
                batch.emplace_back(
                    std::span<const std::uint8_t>(c.in.data(), protocol::kMessageSize));
                c.in.erase(c.in.begin(), c.in.begin() + protocol::kMessageSize);
            }
            // Every message still reaches the player, but only messages from the last type 2 or
            // type 6 onward have their type 3 or type 7 answers sent.
            std::size_t lastTurn = 0;
            for (std::size_t k = 0; k < batch.size(); ++k) {
                if (batch[k].Type() == 2 || batch[k].Type() == 6) {
                    lastTurn = k;
                }
            }
            for (std::size_t k = 0; k < batch.size(); ++k) {
                const auto& m = batch[k];
                // Only a type 6 whose low nibble at byte 6 matches this player's seat, while a
                // play is outstanding, counts. The time is taken from when the whole batch was
                // read.
                if (m.Type() == 6 && c.awaitingResult && (m.U8(6) & 0x0F) == c.player.seatMask) {
                    latenciesMs.push_back(
                        std::chrono::duration<double, std::milli>(now - c.playSent).count());
                    c.awaitingResult = false;
                }
                for (auto& answer : c.player.OnMessage(m)) {
                    if ((answer.Type() == 3 || answer.Type() == 7) && k < lastTurn) {
                        continue;
                    }
                    // With a think time, answers are left for the due-time scan at the top of the
                    // loop to send.
                    if (thinkMs > 0) {
                        c.queued.emplace_back(now + std::chrono::milliseconds(thinkMs), answer);
                        continue;
                    }
                    if (answer.Type() == 7) {
                        c.playSent = Clock::now();
                        c.awaitingResult = true;
                    }
                    SendAll(c.fd, answer);
                }
            }
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    int handsSeen = 0;
    int faults = 0;
    for (auto& c : all) {
        handsSeen += c.player.handsEnded;
        faults += static_cast<int>(c.player.faults.size());
        if (c.fd >= 0) {
            close(c.fd);
        }
    }
    // Rounds up: 201 clients make 51 tables.
    const int tables = (clients + 3) / 4;
    std::printf("think_ms=%d ", thinkMs);
    // hands_per_table is the integer average of the hands each client saw.
    std::printf("clients=%d tables=%d hands_per_table=%d seconds=%.2f plays_timed=%zu "
                "p50_ms=%.3f p99_ms=%.3f max_ms=%.3f faults=%d\n",
                clients, tables, handsSeen / std::max(1, clients), seconds, latenciesMs.size(),
                Percentile(latenciesMs, 0.50), Percentile(latenciesMs, 0.99),
                Percentile(latenciesMs, 1.0), faults);
    std::printf("rss_idle_kb=%ld rss_peak_kb=%ld kb_per_table=%.1f\n", rssIdle, rssPeak,
                static_cast<double>(rssPeak - rssIdle) / tables);
    // The exit status is 1 when any test player recorded a fault.
    return faults == 0 ? 0 : 1;
}
