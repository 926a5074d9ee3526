#pragma once
// The three requests the client sends a SOCKS5 proxy, byte for byte, and the
// settings they are built from.
//
//   greeting        5, 2, 0, 2                 version 5; methods "none" and
//                                              "user name and password"
//   authentication  1, u, user..., p, password...   (u, p at most 255)
//   connection      5, 1, 0, 1, a, b, c, d, port high, port low
//                                              CONNECT to the IPv4 a.b.c.d
//
// Replies: the greeting's and the authentication's are two bytes (version or
// sub-negotiation version, then the method or the status); the connection's
// is 5, status, 0, address type, the bound address, the bound port.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesto::net::proxy {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kSocksVersion = 5;
inline constexpr std::uint8_t kMethodNone = 0;
inline constexpr std::uint8_t kMethodUserPassword = 2;
inline constexpr std::uint8_t kMethodNoneAcceptable = 0xFF;
inline constexpr std::uint8_t kAuthVersion = 1;
inline constexpr std::uint8_t kAuthSucceeded = 0;
inline constexpr std::uint8_t kCommandConnect = 1;
inline constexpr std::uint8_t kReplySucceeded = 0;
inline constexpr std::uint8_t kAddressIPv4 = 1;
inline constexpr std::uint8_t kAddressDomain = 3;
inline constexpr std::uint8_t kAddressIPv6 = 4;
// The user name's and the password's lengths travel as one byte each.
inline constexpr std::size_t kCredentialMaxLength = 255;

using IPv4Address = std::array<std::uint8_t, 4>;

// What the handshake sends: the credentials as single-byte codes and the game
// server as an IPv4 address and port. The password is a secret: nothing
// prints it.
struct ProxyRequest {
    std::string userCodes;
    std::string passwordCodes;
    IPv4Address serverAddress{};
    std::uint16_t serverPort = 0;
};

enum class ProxyRequestError {
    UserNotSingleByte,     // a character of the user name needs more than one byte
    PasswordNotSingleByte, // the same in the password
    UserTooLong,           // more than 255 characters
    PasswordTooLong,
    ServerHostNotIPv4, // the connection request carries only a dotted IPv4 address
};

struct ProxyRequestResult {
    std::optional<ProxyRequest> request;
    ProxyRequestError error = ProxyRequestError::UserNotSingleByte;
    bool ok() const { return request.has_value(); }
};

// The request from the launch settings (UTF-8 user and password, the server
// host as text). A character that does not fit in one byte is refused rather
// than sent as something else, and so is a host that is not a dotted IPv4
// address: a name would have to be resolved here, and the proxy would be
// asked for a different server than the one meant.
ProxyRequestResult MakeProxyRequest(std::string_view userUtf8, std::string_view passwordUtf8,
                                    std::string_view serverHost, std::uint16_t serverPort);

// "a.b.c.d" with four decimal parts of 0..255 (one to three digits each),
// nothing else around them.
std::optional<IPv4Address> ParseDottedIPv4(std::string_view text);

Bytes GreetingRequest();
// The caller keeps both at most 255 bytes long (MakeProxyRequest does).
Bytes AuthenticationRequest(std::string_view userCodes, std::string_view passwordCodes);
Bytes ConnectionRequest(const IPv4Address& address, std::uint16_t port);

} // namespace kesto::net::proxy
