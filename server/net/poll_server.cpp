/*
 * Runs a single-threaded network adapter between TCP sockets and ServerEngine. Run alternates two
 * steps. Pump lets the engine advance, appends its outgoing messages to each client's byte queue,
 * writes what the sockets accept and closes clients that failed or were marked for closing. Then
 * poll() waits on the listening socket and the client sockets, with a timeout taken from the
 * engine's next wake. A readable listener triggers Accept; a readable client triggers ReadFrom,
 * which cuts the byte stream into fixed-size messages for the engine. Clients live in a map keyed
 * by ConnId, counted from 1, and Close is the one place that removes them and tells the engine.
 */
#include "server/net/poll_server.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kesto::server {
namespace {

// A client that does not read what it is sent is dropped before its queue
// grows without bound.
constexpr std::size_t kMaxQueuedBytes = 1 << 20;

// Adds O_NONBLOCK to the flags already set rather than replacing them.
void SetNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}

} // namespace

PollServer::PollServer(ServerEngine& engine, const Clock& clock,
                       std::function<void(const std::string&)> log)
    : engine_(engine), clock_(clock), log_(std::move(log)) {}

// Sockets are closed without telling the engine, which may already be gone.
PollServer::~PollServer() {
    for (auto& [id, c] : clients_) {
        ::close(c.fd);
    }
    if (listenFd_ >= 0) {
        ::close(listenFd_);
    }
}

std::string PollServer::Listen(const std::string& host, std::uint16_t port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) {
        return "not an IPv4 address: " + host;
    }
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) {
        return std::string("socket: ") + std::strerror(errno);
    }
    int yes = 1;
    // SO_REUSEADDR lets a restarted server bind the port again while old connections linger.
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 128) != 0) {
        return "cannot listen on " + host + ":" + std::to_string(port) + ": " +
               std::strerror(errno);
    }
    socklen_t len = sizeof addr;
    // Reads back the bound address, so port_ holds the kernel's choice when port 0 was asked for.
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // The listener must not block: Accept loops until accept() fails.
    SetNonBlocking(listenFd_);
    return "";
}

// Accepts every pending connection in one pass and stops at the first accept() failure, usually
// EAGAIN.
void PollServer::Accept() {
    for (;;) {
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) {
            return;
        }
        SetNonBlocking(fd);
        int yes = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        // Ids start at 1 because Run uses 0 to mark the listener's entry in its poll table.
        const ConnId id = nextId_++;
        clients_[id].fd = fd;
        engine_.OnConnected(id);
    }
}

// Reads until the socket would block, so one readiness report drains the kernel buffer.
void PollServer::ReadFrom(ConnId id, Client& c) {
    std::uint8_t buf[8192];
    for (;;) {
        const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
        if (n > 0) {
            c.in.insert(c.in.end(), buf, buf + n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Closed or failed. Whole messages that arrived first still count;
        // a piece of a message does not.
        std::size_t whole = c.in.size() / protocol::kMessageSize * protocol::kMessageSize;
        for (std::size_t at = 0; at < whole; at += protocol::kMessageSize) {
            engine_.OnMessage(id, protocol::MessageBuffer(std::span<const std::uint8_t>(
                                      c.in.data() + at, protocol::kMessageSize)));
        }
        const std::size_t partial = c.in.size() - whole;
        Close(id,
              partial != 0 ? "closed in the middle of a message (" + std::to_string(partial) +
                                 " bytes dropped)"
                           : "closed by the peer",
              true);
        return;
    }
    std::size_t at = 0;
    while (c.in.size() - at >= protocol::kMessageSize) {
        engine_.OnMessage(id, protocol::MessageBuffer(std::span<const std::uint8_t>(
                                  c.in.data() + at, protocol::kMessageSize)));
        at += protocol::kMessageSize;
        // The engine may close this client inside OnMessage, which erases c. It must not be
        // touched after that.
        if (clients_.find(id) == clients_.end()) {
            return;
        }
    }
    // Only consumed bytes are removed. For example, 300 bytes yield one message and leave 28 bytes
    // for the next read.
    c.in.erase(c.in.begin(), c.in.begin() + static_cast<std::ptrdiff_t>(at));
}

// outSent marks how far the queue has been sent, so partial sends do not shift the vector each
// time.
bool PollServer::WriteTo(Client& c) {
    while (c.outSent < c.out.size()) {
        const ssize_t n =
            ::send(c.fd, c.out.data() + c.outSent, c.out.size() - c.outSent, MSG_NOSIGNAL);
        if (n > 0) {
            c.outSent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        // A zero return or any other error counts as a failed socket.
        return false;
    }
    // The queue is reset only once fully sent; otherwise its size still reflects the backlog that
    // Pump checks.
    if (c.outSent == c.out.size()) {
        c.out.clear();
        c.outSent = 0;
    }
    return true;
}

// Does nothing for an unknown id, so closing twice is harmless. The entry is erased before the
// engine hears of it.
void PollServer::Close(ConnId id, const std::string& why, bool tellEngine) {
    auto it = clients_.find(id);
    if (it == clients_.end()) {
        return;
    }
    ::close(it->second.fd);
    clients_.erase(it);
    if (log_) {
        log_("connection " + std::to_string(id) + " " + why);
    }
    if (tellEngine) {
        engine_.OnDisconnected(id);
    }
}

void PollServer::Pump() {
    engine_.Advance();
    for (auto& o : engine_.TakeOutgoing()) {
        auto it = clients_.find(o.conn);
        // Messages for connections already closed are dropped.
        if (it == clients_.end()) {
            continue;
        }
        const auto& bytes = o.message.Bytes();
        it->second.out.insert(it->second.out.end(), bytes.begin(), bytes.end());
    }
    // Clients the engine wants closed stay open until their queue has drained, so a last message
    // still leaves.
    for (ConnId id : engine_.TakeClosing()) {
        auto it = clients_.find(id);
        if (it != clients_.end()) {
            it->second.closeAfterFlush = true;
        }
    }
    // Closes are collected first because Close erases from clients_, which the loop is iterating.
    std::vector<std::pair<ConnId, std::string>> failed;
    for (auto& [id, c] : clients_) {
        if (!WriteTo(c)) {
            failed.emplace_back(id, "failed while sending");
        } else if (c.out.size() - c.outSent > kMaxQueuedBytes) {
            failed.emplace_back(id, "dropped: not reading what it is sent");
        } else if (c.closeAfterFlush && c.out.empty()) {
            failed.emplace_back(id, "closed by the server");
        }
    }
    for (auto& [id, why] : failed) {
        Close(id, why, true);
    }
}

void PollServer::Run(const std::atomic<bool>& stop) {
    std::vector<pollfd> fds;
    std::vector<ConnId> ids;
    bool shuttingDown = false;
    for (;;) {
        Pump();
        // Shutdown runs once. The second Pump queues and starts sending the messages it produced.
        if (stop.load() && !shuttingDown) {
            shuttingDown = true;
            engine_.Shutdown("服务器已关闭，请稍后再来！");
            Pump();
        }
        if (engine_.Finished() || shuttingDown) {
            // Give the last messages a moment to leave.
            for (int i = 0; i < 50; ++i) {
                bool pending = false;
                for (auto& [id, c] : clients_) {
                    WriteTo(c);
                    pending = pending || !c.out.empty();
                }
                if (!pending) {
                    break;
                }
                ::usleep(10000);
            }
            return;
        }

        fds.clear();
        ids.clear();
        if (listenFd_ >= 0) {
            fds.push_back({listenFd_, POLLIN, 0});
            ids.push_back(0);
        }
        for (auto& [id, c] : clients_) {
            short events = POLLIN;
            // POLLOUT is asked for only when bytes are queued; otherwise every idle writable
            // socket would wake poll at once. Writes themselves happen in Pump.
            if (!c.out.empty()) {
                events |= POLLOUT;
            }
            fds.push_back({c.fd, events, 0});
            ids.push_back(id);
        }
        const Millis wake = engine_.NextWake();
        const Millis now = clock_.NowMs();
        int timeout = 200; // also how soon a stop request is noticed
        if (wake != kNever) {
            // Examples: a wake 30 ms ahead gives 30, a wake already past gives 0, and one 5 s away
            // gives 200.
            timeout = static_cast<int>(std::clamp<Millis>(wake - now, 0, 200));
        }
        const int ready = ::poll(fds.data(), fds.size(), timeout);
        // On a timeout or an interrupted poll the loop goes back to Pump, which runs engine
        // timers.
        if (ready <= 0) {
            continue;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            if (ids[i] == 0) {
                Accept();
                continue;
            }
            // A client may have been closed earlier in this same pass.
            auto it = clients_.find(ids[i]);
            if (it == clients_.end()) {
                continue;
            }
            // Hang-ups and errors also go to ReadFrom, where recv returns 0 or fails and the
            // client is closed.
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                ReadFrom(ids[i], it->second);
            }
        }
    }
}

} // namespace kesto::server
