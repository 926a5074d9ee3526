// The handshake's judgement of every reply: in one piece, byte by byte, with
// bytes after it, with a wrong version, refused, and not at all.

#include "client/net/proxy/proxy_handshake.h"

#include <gtest/gtest.h>

namespace kesto::net::proxy {
namespace {

const Bytes kGreeting = {5, 2, 0, 2};
const Bytes kConnect = {5, 1, 0, 1, 10, 1, 2, 3, 11, 184}; // 10.1.2.3:3000
const Bytes kAuthReplyOk = {1, 0};
const Bytes kIPv4ConnectReply = {5, 0, 0, 1, 127, 0, 0, 1, 0x9C, 0x41};

ProxyRequest Request(std::string user = "u", std::string password = "pw") {
    return ProxyRequest{std::move(user), std::move(password), {10, 1, 2, 3}, 3000};
}

// Feeds a reply in pieces of `piece` bytes (0: in one piece) and gathers
// what the handshake asks to send and how it ends.
struct Outcome {
    Bytes sent;
    bool opened = false;
    bool failed = false;
};
Outcome Feed(ProxyHandshake& h, const Bytes& reply, std::size_t piece = 0) {
    Outcome out;
    const std::size_t step = piece == 0 ? reply.size() : piece;
    for (std::size_t at = 0; at < reply.size(); at += step) {
        const std::size_t n = std::min(step, reply.size() - at);
        const HandshakeStep s = h.OnProxyReply(std::span(reply).subspan(at, n));
        out.sent.insert(out.sent.end(), s.request.begin(), s.request.end());
        out.opened = out.opened || s.opened;
        out.failed = out.failed || s.failed;
    }
    return out;
}

TEST(ProxyHandshake, BeginGreetsFromIdle) {
    ProxyHandshake h;
    EXPECT_EQ(h.State(), ProxyState::Idle);
    EXPECT_EQ(h.Status(), HandshakeStatus::NotStarted);
    EXPECT_EQ(h.Begin(Request()), kGreeting);
    EXPECT_EQ(h.State(), ProxyState::GreetingSent);
    EXPECT_EQ(h.Status(), HandshakeStatus::Running);
}

// Both ways through, every reply in one piece and cut into single bytes: the
// requests go out byte for byte and the tunnel opens only on the last byte
// of the connection reply.
TEST(ProxyHandshake, OpensWithAndWithoutAuthenticationHoweverTheRepliesAreCut) {
    for (const std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
        SCOPED_TRACE(piece);
        ProxyHandshake h;
        h.Begin(Request("alice", "secret"));
        Outcome o = Feed(h, {5, 2}, piece);
        EXPECT_EQ(o.sent, (Bytes{1, 5, 'a', 'l', 'i', 'c', 'e', 6, 's', 'e', 'c', 'r', 'e', 't'}));
        EXPECT_EQ(h.State(), ProxyState::AuthenticationSent);
        o = Feed(h, kAuthReplyOk, piece);
        EXPECT_EQ(o.sent, kConnect);
        EXPECT_EQ(h.State(), ProxyState::ConnectionRequestSent);
        o = Feed(h, Bytes(kIPv4ConnectReply.begin(), kIPv4ConnectReply.end() - 1), piece);
        EXPECT_FALSE(o.opened) << "judged before the reply was whole";
        EXPECT_EQ(h.Status(), HandshakeStatus::Running);
        o = Feed(h, {kIPv4ConnectReply.back()});
        EXPECT_TRUE(o.opened);
        EXPECT_TRUE(o.sent.empty());
        EXPECT_EQ(h.Status(), HandshakeStatus::Open);

        ProxyHandshake plain;
        plain.Begin(Request());
        EXPECT_EQ(Feed(plain, {5, 0}, piece).sent, kConnect) << "no authentication asked for";
        EXPECT_TRUE(Feed(plain, kIPv4ConnectReply, piece).opened);
    }
}

TEST(ProxyHandshake, EmptyCredentialsAuthenticateWithTwoZeroLengths) {
    ProxyHandshake h;
    h.Begin(Request("", ""));
    EXPECT_EQ(Feed(h, {5, 2}).sent, (Bytes{1, 0, 0}));
}

// Bytes behind a reply in the same arrival answer nothing that was asked:
// behind the greeting's they are not the authentication's reply, and behind
// the connection reply the game server has not spoken yet.
TEST(ProxyHandshake, DropsBytesBehindACompleteReply) {
    ProxyHandshake h;
    h.Begin(Request());
    EXPECT_EQ(Feed(h, {5, 2, 1, 0}).sent.size(), 3u + 1 + 2);
    EXPECT_EQ(h.State(), ProxyState::AuthenticationSent);
    EXPECT_EQ(h.Buffered(), 0u) << "the stray 1, 0 is no answer to the authentication";
    Feed(h, kAuthReplyOk);

    Bytes coalesced = kIPv4ConnectReply;
    coalesced.resize(coalesced.size() + 2000, 0x55); // far more than handshakeBuffer holds
    EXPECT_TRUE(Feed(h, coalesced).opened);
    EXPECT_EQ(h.Buffered(), kIPv4ConnectReply.size());
    EXPECT_FALSE(Feed(h, {1, 2, 3}).opened) << "after opening, bytes are not the handshake's";
    EXPECT_EQ(h.Buffered(), kIPv4ConnectReply.size());
}

TEST(ProxyHandshake, ConnectionRepliesOfEveryAddressTypeAreReadToTheirEnd) {
    struct Case {
        const char* name;
        Bytes reply;
    };
    Bytes ipv6 = {5, 0, 0, 4};
    ipv6.resize(4 + 16 + 2, 0);
    const Case cases[] = {
        {"IPv4", kIPv4ConnectReply},
        {"IPv6", ipv6},
        {"domain", {5, 0, 0, 3, 3, 'a', '.', 'b', 0x0B, 0xB8}},
        {"empty domain", {5, 0, 0, 3, 0, 0x0B, 0xB8}},
    };
    for (const Case& c : cases) {
        for (const std::size_t piece : {std::size_t{0}, std::size_t{1}}) {
            SCOPED_TRACE(std::string(c.name) + " in pieces of " + std::to_string(piece));
            ProxyHandshake h;
            h.Begin(Request());
            Feed(h, {5, 0});
            Bytes shorter(c.reply.begin(), c.reply.end() - 1);
            EXPECT_FALSE(Feed(h, shorter, piece).opened);
            Bytes rest = {c.reply.back(), 0x77, 0x77};
            EXPECT_TRUE(Feed(h, rest).opened);
            EXPECT_EQ(h.Buffered(), c.reply.size());
        }
    }
}

// Every refusal, judged on the reply's first two bytes whichever way they
// arrive; the state stays where the handshake failed.
TEST(ProxyHandshake, RefusalsOfEveryStep) {
    struct Case {
        const char* name;
        std::vector<Bytes> before; // replies that bring it to the step
        Bytes reply;
        HandshakeFailure failure;
        ProxyState state;
    };
    const Bytes toAuth = {5, 2};
    const Bytes toConnect = {5, 0};
    const Case cases[] = {
        {"no acceptable method",
         {},
         {5, 255},
         HandshakeFailure::MethodsRefused,
         ProxyState::GreetingSent},
        {"greeting: wrong version",
         {},
         {4, 0},
         HandshakeFailure::MethodsRefused,
         ProxyState::GreetingSent},
        {"greeting: a method not offered",
         {},
         {5, 1},
         HandshakeFailure::MethodsRefused,
         ProxyState::GreetingSent},
        {"wrong password",
         {toAuth},
         {1, 1},
         HandshakeFailure::AuthenticationRefused,
         ProxyState::AuthenticationSent},
        {"authentication: wrong version",
         {toAuth},
         {5, 0},
         HandshakeFailure::AuthenticationRefused,
         ProxyState::AuthenticationSent},
        {"connection: general failure",
         {toConnect},
         {5, 1, 0, 1},
         HandshakeFailure::ConnectionRefused,
         ProxyState::ConnectionRequestSent},
        {"connection: not allowed",
         {toConnect},
         {5, 2},
         HandshakeFailure::ConnectionRefused,
         ProxyState::ConnectionRequestSent},
        {"connection: refused by the server",
         {toConnect},
         {5, 5, 0, 1, 0, 0, 0, 0, 0, 0},
         HandshakeFailure::ConnectionRefused,
         ProxyState::ConnectionRequestSent},
        {"connection: TTL expired",
         {toConnect},
         {5, 6},
         HandshakeFailure::ConnectionRefused,
         ProxyState::ConnectionRequestSent},
        {"connection: wrong version",
         {toConnect},
         {4, 0},
         HandshakeFailure::ConnectionRefused,
         ProxyState::ConnectionRequestSent},
        {"connection: unknown address type",
         {toConnect},
         {5, 0, 0, 9, 1, 2, 3, 4, 5, 6},
         HandshakeFailure::ConnectionRefused,
         ProxyState::ConnectionRequestSent},
        {"authenticated, then refused",
         {toAuth, {1, 0}},
         {5, 5},
         HandshakeFailure::ConnectionRefused,
         ProxyState::ConnectionRequestSent},
    };
    for (const Case& c : cases) {
        for (const std::size_t piece : {std::size_t{0}, std::size_t{1}}) {
            SCOPED_TRACE(std::string(c.name) + " in pieces of " + std::to_string(piece));
            ProxyHandshake h;
            h.Begin(Request());
            for (const Bytes& reply : c.before) {
                Feed(h, reply);
            }
            const Outcome o = Feed(h, c.reply, piece);
            EXPECT_TRUE(o.failed);
            EXPECT_FALSE(o.opened);
            EXPECT_TRUE(o.sent.empty());
            EXPECT_EQ(h.Status(), HandshakeStatus::Failed);
            EXPECT_EQ(h.Failure(), c.failure);
            EXPECT_EQ(h.State(), c.state);
            EXPECT_FALSE(Feed(h, {5, 0, 0, 1}).failed) << "judged once";
        }
    }
}

// The first byte alone is no reply yet: it is not judged against a second
// byte that has not arrived (nor against one left from an earlier reply).
TEST(ProxyHandshake, HalfAReplyWaitsForItsSecondByte) {
    ProxyHandshake h;
    h.Begin(Request());
    Feed(h, {5, 2});                   // the buffer held 5, 2 ...
    EXPECT_FALSE(Feed(h, {1}).failed); // ... and now holds 1 of the next reply
    EXPECT_TRUE(Feed(h, {1}).failed);  // 1, 1: the password is refused
    EXPECT_EQ(h.Failure(), HandshakeFailure::AuthenticationRefused);
}

// The handshake itself has no clock: silence leaves it waiting, sending
// nothing, and the connection check above it decides when to give up.
TEST(ProxyHandshake, SilenceLeavesItWaitingInItsState) {
    ProxyHandshake h;
    h.Begin(Request());
    const HandshakeStep nothing = h.OnProxyReply({});
    EXPECT_TRUE(nothing.request.empty());
    EXPECT_FALSE(nothing.opened || nothing.failed);
    EXPECT_EQ(h.Status(), HandshakeStatus::Running);
    EXPECT_EQ(h.State(), ProxyState::GreetingSent);
}

TEST(ProxyHandshake, IgnoresBytesWhenNotRunningAndStartsAfreshOnBegin) {
    ProxyHandshake h;
    EXPECT_FALSE(Feed(h, {5, 0}).opened) << "idle";
    EXPECT_EQ(h.Buffered(), 0u);
    h.Begin(Request());
    Feed(h, {5, 255});
    ASSERT_EQ(h.Status(), HandshakeStatus::Failed);
    EXPECT_EQ(h.Begin(Request()), kGreeting);
    EXPECT_EQ(h.Failure(), HandshakeFailure::None);
    EXPECT_EQ(Feed(h, {5, 0}).sent, kConnect);
    h.Reset();
    EXPECT_EQ(h.State(), ProxyState::Idle);
    EXPECT_EQ(h.Status(), HandshakeStatus::NotStarted);
}

} // namespace
} // namespace kesto::net::proxy
