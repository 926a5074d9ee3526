/*
 * Runs kesto-server as a child process and talks to it over loopback for the end-to-end tests. The
 * constructor forks and points the child's standard error and output into two pipes. It reads the
 * error pipe until a log line reports the listening port, then hands the rest of that pipe to a
 * background thread that appends lines to a mutex-guarded list, which LogLines copies. Standard
 * output is read only by WaitForExit, after the child has been reaped. ProtocolClient exchanges
 * fixed-size protocol messages over TCP and keeps any bytes past a whole message for the next
 * Receive.
 */
#include "tests/e2e/server/server_process.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kesto::server::testing {

using Clock = std::chrono::steady_clock;

ServerProcess::ServerProcess(const std::vector<std::string>& args) {
    int errPipe[2];
    int outPipe[2];
    if (pipe(errPipe) != 0 || pipe(outPipe) != 0) {
        throw std::runtime_error("pipe failed");
    }
    pid_ = fork();
    if (pid_ == 0) {
        // In the child, fds 2 and 1 become the pipe write ends and the read ends are closed, so
        // only the parent reads them.
        dup2(errPipe[1], 2);
        dup2(outPipe[1], 1);
        close(errPipe[0]);
        close(outPipe[0]);
        // The address is always loopback with port 0, so the server picks a free port; the
        // caller's options come after it.
        std::vector<std::string> all = {KESTO_SERVER_PROGRAM, "--listen", "127.0.0.1:0"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit ends the child without running the parent's exit
        // handlers. The parent then sees the error pipe close and throws.
        _exit(127);
    }
    // The parent closes its write ends so that a read returns end of file once the child's copies
    // are closed too.
    close(errPipe[1]);
    close(outPipe[1]);
    errFd_ = errPipe[0];
    outFd_ = outPipe[0];

    // Read the log until the port shows, then keep reading in the background
    // so the pipe never fills.
    std::string pending;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    // lines_ is filled here without the lock because the reader thread does not exist yet.
    while (port_ == 0 && Clock::now() < deadline) {
        pollfd p{errFd_, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) {
            continue;
        }
        char buf[4096];
        const ssize_t n = read(errFd_, buf, sizeof buf);
        // End of file or an error before the port appeared means the child has ended, so the check
        // below throws.
        if (n <= 0) {
            break;
        }
        pending.append(buf, static_cast<std::size_t>(n));
        std::size_t eol;
        while ((eol = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, eol);
            pending.erase(0, eol + 1);
            lines_.push_back(line);
            const auto at = line.find("listening on 127.0.0.1:");
            if (at != std::string::npos) {
                port_ = static_cast<std::uint16_t>(std::stoi(line.substr(at + 23)));
            }
        }
    }
    if (port_ == 0) {
        throw std::runtime_error("kesto-server did not report its port");
    }
    // The thread takes over any partial line left in pending, so a line split across two reads is
    // not lost. It ends when read reports end of file, once the child has exited.
    reader_ = std::thread([this, pending]() mutable {
        char buf[4096];
        ssize_t n;
        while ((n = read(errFd_, buf, sizeof buf)) > 0) {
            pending.append(buf, static_cast<std::size_t>(n));
            std::size_t eol;
            while ((eol = pending.find('\n')) != std::string::npos) {
                std::lock_guard lock(mutex_);
                lines_.push_back(pending.substr(0, eol));
                pending.erase(0, eol + 1);
            }
        }
    });
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        // pid_ is -1 when WaitForExit has already reaped the child, so a reaped pid is never
        // signalled.
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    // The join comes after waitpid because only a finished child lets the error pipe reach end of
    // file, which ends the reader's loop.
    if (reader_.joinable()) {
        reader_.join();
    }
    close(errFd_);
    close(outFd_);
}

std::vector<std::string> ServerProcess::LogLines() {
    std::lock_guard lock(mutex_);
    // The copy is taken under the lock because the reader thread may be appending.
    return lines_;
}

std::optional<std::string> ServerProcess::WaitForExit(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            // exitCode_ stays empty when a signal ended the child.
            if (WIFEXITED(status)) {
                exitCode_ = WEXITSTATUS(status);
            }
            std::string out;
            char buf[4096];
            ssize_t n;
            // The child has ended, so this reads to end of file and collects all it wrote to
            // standard output.
            while ((n = read(outFd_, buf, sizeof buf)) > 0) {
                out.append(buf, static_cast<std::size_t>(n));
            }
            return out;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

ProtocolClient::ProtocolClient(std::uint16_t port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        throw std::runtime_error("cannot connect to kesto-server");
    }
    int yes = 1;
    // TCP_NODELAY sends each small message at once, without holding it back to join later writes.
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
}

ProtocolClient::~ProtocolClient() {
    Close();
}

void ProtocolClient::Close() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

void ProtocolClient::SendRaw(const std::uint8_t* bytes, std::size_t n) {
    while (n > 0 && fd_ >= 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // ending the test. Any error stops quietly, and a short send resumes from where it
        // stopped.
        const ssize_t sent = send(fd_, bytes, n, MSG_NOSIGNAL);
        if (sent <= 0) {
            return;
        }
        bytes += sent;
        n -= static_cast<std::size_t>(sent);
    }
}

void ProtocolClient::Send(const protocol::MessageBuffer& m) {
    SendRaw(m.data(), protocol::kMessageSize);
}

std::optional<protocol::MessageBuffer> ProtocolClient::Receive(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    // Bytes accumulate in buffer_ until one whole message is there. A poll timeout loops back to
    // recompute the time left.
    while (buffer_.size() < protocol::kMessageSize && fd_ >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        std::uint8_t buf[4096];
        const ssize_t n = recv(fd_, buf, sizeof buf, 0);
        // When the peer closes or recv fails, the socket is closed, so Open() turns false and a
        // partial message in buffer_ is never returned.
        if (n <= 0) {
            Close();
            break;
        }
        buffer_.insert(buffer_.end(), buf, buf + n);
    }
    if (buffer_.size() < protocol::kMessageSize) {
        return std::nullopt;
    }
    protocol::MessageBuffer m(
        std::span<const std::uint8_t>(buffer_.data(), protocol::kMessageSize));
    // Bytes beyond the first message stay in buffer_ for the next call.
    buffer_.erase(buffer_.begin(), buffer_.begin() + protocol::kMessageSize);
    return m;
}

std::vector<protocol::MessageBuffer> ProtocolClient::Drain(std::chrono::milliseconds quiet) {
    std::vector<protocol::MessageBuffer> all;
    // The loop stops at the first Receive that waits `quiet` without a whole message, or when the
    // connection closes.
    while (auto m = Receive(quiet)) {
        all.push_back(*m);
    }
    return all;
}

} // namespace kesto::server::testing
