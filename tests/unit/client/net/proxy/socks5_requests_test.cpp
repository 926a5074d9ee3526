// The three requests byte for byte, and the settings they cannot be built
// from.

#include "client/net/proxy/socks5_requests.h"

#include <gtest/gtest.h>

namespace kesto::net::proxy {
namespace {

// The greeting is fixed: version 5, a count of two methods, then method 0 (no authentication) and
// method 2 (user name and password), so the proxy may pick either.
TEST(Socks5Requests, GreetingOffersNoAuthenticationAndUserPassword) {
    EXPECT_EQ(GreetingRequest(), (Bytes{5, 2, 0, 2}));
}

TEST(Socks5Requests, ConnectionRequestCarriesTheIPv4AddressAndThePortHighByteFirst) {
    // After version 5, command 1 and reserved byte 0, address type 1 announces four address bytes.
    // The port follows high byte first, so 3000 = 11 × 256 + 184 becomes 11, 184.
    EXPECT_EQ(ConnectionRequest({10, 1, 2, 3}, 3000), (Bytes{5, 1, 0, 1, 10, 1, 2, 3, 11, 184}));
    // 32767 splits into the high byte 0x7F and the low byte 0xFF.
    EXPECT_EQ(ConnectionRequest({127, 0, 0, 1}, 32767),
              (Bytes{5, 1, 0, 1, 127, 0, 0, 1, 0x7F, 0xFF}));
}

TEST(Socks5Requests, AuthenticationCarriesEachLengthAsOneByte) {
    // Empty values still take their length bytes: subnegotiation version 1, then length 0 for the
    // user and length 0 for the password.
    EXPECT_EQ(AuthenticationRequest("", ""), (Bytes{1, 0, 0}));
    EXPECT_EQ(AuthenticationRequest("ab", "xyz"), (Bytes{1, 2, 'a', 'b', 3, 'x', 'y', 'z'}));
    // The user and password lengths always add up to 255, so every request is 3 + 255 = 258 bytes.
    // Lengths 128 and above check that a length byte above 127 is stored unsigned.
    for (const std::size_t length :
         {std::size_t{1}, std::size_t{127}, std::size_t{128}, std::size_t{254}, std::size_t{255}}) {
        SCOPED_TRACE(length);
        const std::string user(length, 'u');
        const std::string password(255 - length, '\xE9');
        const Bytes request = AuthenticationRequest(user, password);
        ASSERT_EQ(request.size(), 3 + 255u);
        EXPECT_EQ(request[1], length);
        EXPECT_EQ(request[2 + length], 255 - length);
        // When the user takes all 255 bytes the password is empty, so the last byte is the
        // password's length byte, 0. Otherwise it is the last password byte.
        EXPECT_EQ(request.back(), length == 255 ? 255 - length : 0xE9);
    }
}

// MakeProxyRequest turns the UTF-8 settings into one byte per character and the dotted host into
// four address bytes. The port passes through unchanged.
TEST(Socks5Requests, SettingsBecomeSingleByteCodesAndAnIPv4Address) {
    // "ä" and "ö" are U+00E4 and U+00F6: one byte each on the wire.
    const ProxyRequestResult made = MakeProxyRequest("user", "pässwörd", "192.168.0.10", 3000);
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(made.request->userCodes, "user");
    EXPECT_EQ(made.request->passwordCodes, std::string("p\xE4ssw\xF6rd"));
    EXPECT_EQ(made.request->serverAddress, (IPv4Address{192, 168, 0, 10}));
    EXPECT_EQ(made.request->serverPort, 3000);
}

// Each bad setting is refused with its own error rather than cut or replaced. This covers
// characters wider than one byte, a truncated UTF-8 sequence, more than 255 bytes, and a host that
// is not a dotted IPv4 address.
TEST(Socks5Requests, RefusesWhatTheRequestsCannotCarry) {
    struct Case {
        const char* name;
        std::string user;
        std::string password;
        std::string host;
        ProxyRequestError error;
    };
    const Case cases[] = {
        {"user beyond one byte", "用户", "p", "127.0.0.1", ProxyRequestError::UserNotSingleByte},
        {"password beyond one byte", "u", "密码", "127.0.0.1",
         ProxyRequestError::PasswordNotSingleByte},
        {"broken UTF-8 in the password", "u", "\xC3", "127.0.0.1",
         ProxyRequestError::PasswordNotSingleByte},
        {"user of 256", std::string(256, 'u'), "p", "127.0.0.1", ProxyRequestError::UserTooLong},
        {"password of 256", "u", std::string(256, 'p'), "127.0.0.1",
         ProxyRequestError::PasswordTooLong},
        {"a host name", "u", "p", "localhost", ProxyRequestError::ServerHostNotIPv4},
        {"an IPv6 address", "u", "p", "::1", ProxyRequestError::ServerHostNotIPv4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProxyRequestResult made = MakeProxyRequest(c.user, c.password, c.host, 3000);
        EXPECT_FALSE(made.ok());
        EXPECT_EQ(made.error, c.error);
    }
    // Both limits are inclusive: 255 bytes each still fits a length byte, and empty values are
    // accepted.
    EXPECT_TRUE(MakeProxyRequest(std::string(255, 'u'), std::string(255, 'p'), "1.2.3.4", 1).ok());
    EXPECT_TRUE(MakeProxyRequest("", "", "1.2.3.4", 1).ok());
}

// Each of the four parts is one to three decimal digits worth at most 255. Leading zeros are read
// as decimal, so 010 is ten.
TEST(Socks5Requests, DottedIPv4IsFourDecimalPartsOfOneByte) {
    EXPECT_EQ(ParseDottedIPv4("10.1.2.3"), (IPv4Address{10, 1, 2, 3}));
    EXPECT_EQ(ParseDottedIPv4("255.255.255.255"), (IPv4Address{255, 255, 255, 255}));
    EXPECT_EQ(ParseDottedIPv4("0.0.0.0"), (IPv4Address{0, 0, 0, 0}));
    EXPECT_EQ(ParseDottedIPv4("010.001.0.7"), (IPv4Address{10, 1, 0, 7}));
    // The refused shapes are a missing or extra part, an empty part, surrounding spaces, a sign, a
    // four-digit part, letters, a port suffix and any part above 255.
    for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "1.2.3.256", "1..2.3", ".1.2.3", "1.2.3.",
                            "1.2.3.4 ", " 1.2.3.4", "1.2.3.0004", "1.2.3.-4", "1.2.3.a",
                            "example.com", "1.2.3.4:3000", "999.1.1.1"}) {
        EXPECT_FALSE(ParseDottedIPv4(bad).has_value()) << '"' << bad << '"';
    }
}

} // namespace
} // namespace kesto::net::proxy
