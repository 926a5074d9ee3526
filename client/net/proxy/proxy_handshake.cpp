#include "client/net/proxy/proxy_handshake.h"

namespace kesto::net::proxy {

namespace {

// The part of every reply that is judged first: version and status.
constexpr std::size_t kReplyHead = 2;
// The connection reply up to its address type, and the fixed lengths after.
constexpr std::size_t kConnectReplyFixed = 4;
constexpr std::size_t kIPv4Length = 4;
constexpr std::size_t kIPv6Length = 16;
constexpr std::size_t kPortLength = 2;

} // namespace

Bytes ProxyHandshake::Begin(ProxyRequest request) {
    Reset();
    request_ = std::move(request);
    status_ = HandshakeStatus::Running;
    state_ = ProxyState::AboutToGreet;
    return SendRequestOfState();
}

void ProxyHandshake::Reset() {
    state_ = ProxyState::Idle;
    status_ = HandshakeStatus::NotStarted;
    failure_ = HandshakeFailure::None;
    request_ = ProxyRequest{};
    writeIndex_ = 0;
}

Bytes ProxyHandshake::SendRequestOfState() {
    writeIndex_ = 0;
    switch (state_) {
    case ProxyState::AboutToGreet:
        state_ = ProxyState::GreetingSent;
        return GreetingRequest();
    case ProxyState::AboutToAuthenticate:
        state_ = ProxyState::AuthenticationSent;
        return AuthenticationRequest(request_.userCodes, request_.passwordCodes);
    case ProxyState::AboutToRequestConnection:
        state_ = ProxyState::ConnectionRequestSent;
        return ConnectionRequest(request_.serverAddress, request_.serverPort);
    default:
        return {};
    }
}

std::size_t ProxyHandshake::BytesWanted() const {
    if (state_ != ProxyState::ConnectionRequestSent || writeIndex_ < kConnectReplyFixed) {
        // The head first; in state 6 the address type after it.
        return writeIndex_ < kReplyHead ? kReplyHead : kConnectReplyFixed;
    }
    const std::uint8_t* reply = handshakeBuffer_.data();
    switch (reply[3]) {
    case kAddressIPv4:
        return kConnectReplyFixed + kIPv4Length + kPortLength;
    case kAddressIPv6:
        return kConnectReplyFixed + kIPv6Length + kPortLength;
    case kAddressDomain:
        // The name's length byte, then the name.
        return writeIndex_ <= kConnectReplyFixed
                   ? kConnectReplyFixed + 1
                   : kConnectReplyFixed + 1 + reply[kConnectReplyFixed] + kPortLength;
    default:
        return writeIndex_; // judged now: the length is unknown
    }
}

void ProxyHandshake::Fail(HandshakeFailure failure, HandshakeStep& step) {
    status_ = HandshakeStatus::Failed;
    failure_ = failure;
    step.failed = true;
}

bool ProxyHandshake::Judge(HandshakeStep& step) {
    const std::uint8_t* reply = handshakeBuffer_.data();
    switch (state_) {
    case ProxyState::GreetingSent:
        if (reply[0] == kSocksVersion && reply[1] == kMethodUserPassword) {
            state_ = ProxyState::AboutToAuthenticate;
            step.request = SendRequestOfState();
        } else if (reply[0] == kSocksVersion && reply[1] == kMethodNone) {
            state_ = ProxyState::AboutToRequestConnection;
            step.request = SendRequestOfState();
        } else {
            Fail(HandshakeFailure::MethodsRefused, step);
        }
        return true;
    case ProxyState::AuthenticationSent:
        if (reply[0] == kAuthVersion && reply[1] == kAuthSucceeded) {
            state_ = ProxyState::AboutToRequestConnection;
            step.request = SendRequestOfState();
        } else {
            Fail(HandshakeFailure::AuthenticationRefused, step);
        }
        return true;
    case ProxyState::ConnectionRequestSent: {
        if (reply[0] != kSocksVersion || reply[1] != kReplySucceeded) {
            Fail(HandshakeFailure::ConnectionRefused, step);
            return true;
        }
        if (writeIndex_ < kConnectReplyFixed) {
            return false;
        }
        const std::uint8_t type = reply[3];
        if (type != kAddressIPv4 && type != kAddressIPv6 && type != kAddressDomain) {
            // Where the reply ends is unknown, so where the game's stream
            // would begin is too.
            Fail(HandshakeFailure::ConnectionRefused, step);
            return true;
        }
        if (writeIndex_ < BytesWanted()) {
            return false;
        }
        status_ = HandshakeStatus::Open;
        step.opened = true;
        return true;
    }
    default:
        return true;
    }
}

HandshakeStep ProxyHandshake::OnProxyReply(std::span<const std::uint8_t> arrived) {
    HandshakeStep step;
    std::size_t at = 0;
    while (status_ == HandshakeStatus::Running && at < arrived.size()) {
        const std::size_t wanted = BytesWanted();
        while (writeIndex_ < wanted && at < arrived.size()) {
            handshakeBuffer_[writeIndex_++] = arrived[at++];
        }
        if (writeIndex_ < wanted) {
            break; // the rest of this reply comes with a later arrival
        }
        if (Judge(step)) {
            // Whatever else came with this arrival was sent before the proxy
            // saw the next request (or after the last reply): not an answer
            // to anything, so it is dropped.
            break;
        }
    }
    return step;
}

} // namespace kesto::net::proxy
