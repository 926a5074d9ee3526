#pragma once
// The SOCKS5 handshake as a state machine over bytes: it says what to send
// and judges what the proxy answers; the caller owns the socket.
//
//   0 idle
//   1 about to greet             -> greeting sent, 2
//   2 greeting sent:             5,2 -> 3 (authenticate); 5,0 -> 5 (connect);
//                                else the methods are refused
//   3 about to authenticate      -> authentication sent, 4
//   4 authentication sent:       1,0 -> 5; else the authentication is refused
//   5 about to request the connection -> connection request sent, 6
//   6 connection request sent:   5,0 and the whole reply -> the tunnel is open;
//                                else the connection is refused
//
// A reply is judged only once all the bytes it is judged on have arrived, so
// a reply split over any number of arrivals reads the same as one in one
// piece. Bytes after a complete reply are dropped: the proxy answers only
// what was asked, and behind the connection reply the game server has not
// spoken yet (it never speaks first), so they cannot be the game's bytes.
// Only the current reply is kept, so handshakeBuffer cannot overflow.

#include "client/net/proxy/socks5_requests.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kesto::net::proxy {

enum class ProxyState : int {
    Idle = 0,
    AboutToGreet = 1,
    GreetingSent = 2,
    AboutToAuthenticate = 3,
    AuthenticationSent = 4,
    AboutToRequestConnection = 5,
    ConnectionRequestSent = 6,
};

enum class HandshakeStatus {
    NotStarted, // idle
    Running,    // a request is out, its reply awaited
    Open,       // the connection reply succeeded: the stream is the game's
    Failed,     // the proxy refused; the state stays where it failed
};

enum class HandshakeFailure {
    None,
    MethodsRefused,        // the greeting's reply: wrong version or no usable method
    AuthenticationRefused, // the authentication's reply: wrong version or a failure status
    ConnectionRefused,     // the connection reply: wrong version, a failure status or
                           // an address type whose length is unknown
};

struct HandshakeStep {
    Bytes request; // to send now; empty when nothing is to be sent
    bool opened = false;
    bool failed = false;
};

class ProxyHandshake {
public:
    static constexpr std::size_t kBufferSize = 1024;

    // A new handshake on a socket that has just reached the proxy: forgets
    // the previous one, greets (state 1 to 2) and returns the greeting.
    Bytes Begin(ProxyRequest request);

    // One arrival of bytes. Returns the next request when a reply moved the
    // handshake on, and whether the tunnel opened or the proxy refused.
    // Bytes in any state but 2, 4 and 6 of a running handshake are ignored.
    HandshakeStep OnProxyReply(std::span<const std::uint8_t> arrived);

    // Back to idle, the request forgotten.
    void Reset();

    ProxyState State() const { return state_; }
    HandshakeStatus Status() const { return status_; }
    HandshakeFailure Failure() const { return failure_; }
    // Bytes of the current reply received so far.
    std::size_t Buffered() const { return writeIndex_; }

private:
    // Builds the request of the current "about to" state, moves to its
    // "sent" state and empties handshakeBuffer for the reply.
    Bytes SendRequestOfState();
    // How many bytes of the current reply the next judgement needs.
    std::size_t BytesWanted() const;
    // Judges the reply once BytesWanted() bytes are there; true when the
    // reply is finished with (judged or moved on).
    bool Judge(HandshakeStep& step);
    void Fail(HandshakeFailure failure, HandshakeStep& step);

    ProxyState state_ = ProxyState::Idle;
    HandshakeStatus status_ = HandshakeStatus::NotStarted;
    HandshakeFailure failure_ = HandshakeFailure::None;
    ProxyRequest request_;
    std::array<std::uint8_t, kBufferSize> handshakeBuffer_{};
    std::size_t writeIndex_ = 0;
};

} // namespace kesto::net::proxy
