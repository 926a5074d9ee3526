/*
 * Turns the launch settings into a ProxyRequest and builds the SOCKS5 request bytes.
 * MakeProxyRequest converts the credentials to single-byte codes, checks their lengths and parses
 * the server host with ParseDottedIPv4. The three builders then lay out the fields the handshake
 * sends, relying on those checks having held.
 */
#include "client/net/proxy/socks5_requests.h"

#include "core/protocol/text.h"

namespace kesto::net::proxy {

namespace {

constexpr std::size_t kIPv4Parts = 4;
constexpr std::size_t kMaxPartDigits = 3;
constexpr unsigned kMaxPartValue = 255;

} // namespace

std::optional<IPv4Address> ParseDottedIPv4(std::string_view text) {
    IPv4Address address{};
    std::size_t part = 0;
    std::size_t digits = 0;
    unsigned value = 0;
    for (const char c : text) {
        if (c == '.') {
            // A dot needs digits before it and may not start a fifth part: at the fourth dot of
            // "1.2.3.4.5" part is 3, so part + 1 reaches 4 and parsing fails.
            if (digits == 0 || part + 1 >= kIPv4Parts) {
                return std::nullopt;
            }
            address[part++] = static_cast<std::uint8_t>(value);
            digits = 0;
            value = 0;
            continue;
        }
        // Up to three digits, so "010" parses as 10 but "0010" fails; a value over 255 fails as
        // soon as its digits exceed it.
        if (c < '0' || c > '9' || ++digits > kMaxPartDigits) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > kMaxPartValue) {
            return std::nullopt;
        }
    }
    // The last part has no trailing dot, so it is stored here; "1.2.3" ends with part 2 and fails,
    // as do an empty text and a trailing dot.
    if (digits == 0 || part + 1 != kIPv4Parts) {
        return std::nullopt;
    }
    address[part] = static_cast<std::uint8_t>(value);
    return address;
}

ProxyRequestResult MakeProxyRequest(std::string_view userUtf8, std::string_view passwordUtf8,
                                    std::string_view serverHost, std::uint16_t serverPort) {
    ProxyRequestResult result;
    std::optional<std::string> user = protocol::Utf8ToSingleByteCodes(userUtf8);
    if (!user) {
        result.error = ProxyRequestError::UserNotSingleByte;
        return result;
    }
    std::optional<std::string> password = protocol::Utf8ToSingleByteCodes(passwordUtf8);
    if (!password) {
        result.error = ProxyRequestError::PasswordNotSingleByte;
        return result;
    }
    // Lengths are counted after conversion, in single-byte codes; the checks run in order, so the
    // first failing one names the error.
    if (user->size() > kCredentialMaxLength) {
        result.error = ProxyRequestError::UserTooLong;
        return result;
    }
    if (password->size() > kCredentialMaxLength) {
        result.error = ProxyRequestError::PasswordTooLong;
        return result;
    }
    const std::optional<IPv4Address> address = ParseDottedIPv4(serverHost);
    if (!address) {
        result.error = ProxyRequestError::ServerHostNotIPv4;
        return result;
    }
    result.request = ProxyRequest{std::move(*user), std::move(*password), *address, serverPort};
    return result;
}

Bytes GreetingRequest() {
    // The 2 counts the methods that follow.
    return {kSocksVersion, 2, kMethodNone, kMethodUserPassword};
}

Bytes AuthenticationRequest(std::string_view userCodes, std::string_view passwordCodes) {
    Bytes request;
    request.reserve(3 + userCodes.size() + passwordCodes.size());
    request.push_back(kAuthVersion);
    // Each length byte comes from the size, which relies on the 255 limit MakeProxyRequest
    // enforces.
    request.push_back(static_cast<std::uint8_t>(userCodes.size()));
    request.insert(request.end(), userCodes.begin(), userCodes.end());
    request.push_back(static_cast<std::uint8_t>(passwordCodes.size()));
    request.insert(request.end(), passwordCodes.begin(), passwordCodes.end());
    return request;
}

Bytes ConnectionRequest(const IPv4Address& address, std::uint16_t port) {
    // The 0 is the reserved byte; the port goes high byte first, so 8080 (0x1F90) becomes 0x1F,
    // 0x90.
    return {kSocksVersion,
            kCommandConnect,
            0,
            kAddressIPv4,
            address[0],
            address[1],
            address[2],
            address[3],
            static_cast<std::uint8_t>(port >> 8),
            static_cast<std::uint8_t>(port & 0xFF)};
}

} // namespace kesto::net::proxy
