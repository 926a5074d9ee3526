/*
 * Reaches a listening window over a Unix stream socket. Each call opens a fresh Connection to the
 * socket path derived from the caption, bounded by one deadline computed from the caller's
 * timeout. FindWindowByCaption only connects. PostWindowMessage connects and writes one Post
 * frame, and SendWindowMessage also reads back one Answer frame. The connect, each write and the
 * read all measure their waits against that same deadline, so the timeout covers the whole call
 * rather than each step.
 */
#include "client/net/lobby_link/window_sender.h"

#include "client/net/lobby_link/window_folder.h"
#include "client/net/lobby_link/window_frame.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kesto::lobby_link {
namespace {

using Clock = std::chrono::steady_clock;

// One connection to a window's socket, closed when it goes out of scope.
class Connection {
public:
    // On any failure fd_ stays at, or is reset to, -1, so Connected() is the only sign of success;
    // a path problem from the caption is also handed to ReportProblem.
    Connection(std::string_view captionUtf8, Clock::time_point deadline) : deadline_(deadline) {
        const PathResult path = WindowSocketPath(captionUtf8);
        if (!path.Ok()) {
            ReportProblem(path.problem);
            return;
        }
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) {
            return;
        }
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.path.c_str(), path.path.size() + 1);
        // A blocking connect on a Unix socket only waits when the listener's
        // backlog is full; the send time-out bounds that wait.
        SetSendTimeout();
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~Connection() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Connected() const { return fd_ >= 0; }

    bool Write(const FrameBytes& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // The time-out is set again before each chunk, so a partial send followed by another
            // still cannot outlast the deadline.
            SetSendTimeout();
            // MSG_NOSIGNAL: a window that closed meanwhile must not kill the
            // sender with SIGPIPE.
            const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            // An interrupted send is retried only while time remains; a send returning 0 or
            // failing any other way, including on the send time-out, ends the write as failed.
            if (n < 0 && errno == EINTR && Remaining().count() > 0) {
                continue;
            }
            if (n <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Reads one frame, or fails on end of stream, on more bytes than a frame
    // or at the deadline.
    std::optional<WindowFrame> ReadFrame() {
        FrameBytes bytes{};
        std::size_t got = 0;
        while (true) {
            const auto left = Remaining();
            if (left.count() <= 0) {
                return std::nullopt;
            }
            pollfd p{fd_, POLLIN, 0};
            // poll waits at most the time left, recomputed on every pass, so an EINTR loop still
            // ends at the deadline.
            const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready <= 0) {
                return std::nullopt;
            }
            // One byte more than a frame shows an over-long answer.
            std::uint8_t buffer[kFrameSize + 1];
            const ssize_t n = ::recv(fd_, buffer, sizeof(buffer) - got, 0);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return std::nullopt;
            }
            // With a frame size F, the buffer holds F+1 and each recv asks for F+1-got bytes, so a
            // peer sending even one byte beyond the frame pushes got+n past F and the read fails.
            if (got + static_cast<std::size_t>(n) > kFrameSize) {
                return std::nullopt;
            }
            std::copy_n(buffer, n, bytes.begin() + got);
            got += static_cast<std::size_t>(n);
            if (got == kFrameSize) {
                return DecodeFrame(bytes);
            }
        }
    }

private:
    // Rounded up and clamped at zero: 0.3 ms left counts as 1 ms, and a passed deadline as 0.
    std::chrono::milliseconds Remaining() const {
        return std::max(std::chrono::milliseconds(0),
                        std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now()));
    }

    void SetSendTimeout() {
        // At least 1 ms, because an SO_SNDTIMEO of zero means no time-out at all. Example: 2500 ms
        // left gives tv_sec 2 and tv_usec 500000.
        const auto left = std::max(Remaining(), std::chrono::milliseconds(1));
        timeval tv{};
        tv.tv_sec = static_cast<time_t>(left.count() / 1000);
        tv.tv_usec = static_cast<suseconds_t>((left.count() % 1000) * 1000);
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
    }

    Clock::time_point deadline_;
    int fd_ = -1;
};

} // namespace

bool FindWindowByCaption(std::string_view captionUtf8, std::chrono::milliseconds timeout) {
    // The temporary connects and closes at once; a successful connect is the whole test.
    return Connection(captionUtf8, Clock::now() + timeout).Connected();
}

bool PostWindowMessage(std::string_view captionUtf8, std::uint32_t message, std::uint32_t wParam,
                       std::uint32_t lParam, std::chrono::milliseconds timeout) {
    Connection connection(captionUtf8, Clock::now() + timeout);
    if (!connection.Connected()) {
        return false;
    }
    // Success is judged by the connect alone.
    connection.Write(EncodeFrame({FrameKind::Post, message, wParam, lParam}));
    return true;
}

SendOutcome SendWindowMessage(std::string_view captionUtf8, std::uint32_t message,
                              std::uint32_t wParam, std::uint32_t lParam,
                              std::chrono::milliseconds timeout) {
    Connection connection(captionUtf8, Clock::now() + timeout);
    SendOutcome outcome;
    if (!connection.Connected()) {
        return outcome;
    }
    // windowFound stays true from here even if the write or read fails; result is the answer
    // frame's message field and stays 0 unless an Answer-kind frame arrives.
    outcome.windowFound = true;
    if (!connection.Write(EncodeFrame({FrameKind::Send, message, wParam, lParam}))) {
        return outcome;
    }
    const std::optional<WindowFrame> answer = connection.ReadFrame();
    if (answer && answer->kind == FrameKind::Answer) {
        outcome.answered = true;
        outcome.result = answer->message;
    }
    return outcome;
}

} // namespace kesto::lobby_link
