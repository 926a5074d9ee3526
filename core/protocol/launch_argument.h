#pragma once
// The launch argument: one string of fifteen "$"-terminated fields that the
// lobby starts the client with, and the login message filled from it.
//
//   1  accountName     single-byte text
//   2  loginKey        single-byte text (a secret: never in a message or log)
//   3  serverHost      text
//   4  serverPort      16-bit signed integer
//   5  tableCaption    text
//   6  connectionMode  16-bit signed integer: 0 direct, 5 SOCKS5 proxy
//   7  proxyHost       text
//   8  proxyPort       16-bit signed integer; empty reads as 0
//   9  proxyUser       single-byte text, at most 255 characters
//   10 proxyPassword   single-byte text, at most 255 characters (a secret)
//   11 customLobby     set when the field's leading decimal number is 1
//                      ("1", "1.0", "1x"; an empty field counts as 0)
//   12 lobbyCaption    caption of the lobby's window (only with customLobby)
//   13 windowCaption   caption of the main window (only with customLobby)
//   14 reservedNumber  16-bit signed integer, otherwise unused
//   15 propsOption     16-bit signed integer, for the props plug-in
//
// The whole argument is trimmed of spaces; each field is the text before the
// next "$", so the argument must end with "$". Text after the fifteenth "$"
// is ignored when it also ends with "$". Fields are not unquoted.
// Texts are UTF-8 inside the program.

#include "core/protocol/message_buffer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kesto::protocol {

inline constexpr int kLaunchFieldCount = 15;
inline constexpr char kDefaultLobbyCaption[] = "Vorla山庄";
inline constexpr std::size_t kProxyCredentialMaxLength = 255;

struct LaunchParameters {
    std::string accountName;
    std::string loginKey;
    std::string serverHost;
    std::int16_t serverPort = 0;
    std::string tableCaption;
    std::int16_t connectionMode = 0;
    std::string proxyHost;
    std::int16_t proxyPort = 0;
    std::string proxyUser;
    std::string proxyPassword;
    bool customLobby = false;
    std::string lobbyCaption; // field 12 as given
    std::string windowCaption;
    std::int16_t reservedNumber = 0;
    std::int16_t propsOption = 0;
};

inline constexpr std::int16_t kConnectDirect = 0;
inline constexpr std::int16_t kConnectThroughProxy = 5;

// The caption the lobby's window is found by: field 12 with customLobby set,
// else the fixed "Vorla山庄".
std::string EffectiveLobbyCaption(const LaunchParameters& parameters);

// Every way start-up can fail on the argument or the login message. Only
// EmptyArgument shows a message ("本游戏需从游戏大厅中启动！", title "警告");
// every other one restores the lobby's window and ends the client silently.
enum class LaunchErrorCode {
    EmptyArgument,        // nothing left after trimming
    MissingFinalDollar,   // the last character is not "$"
    TooFewFields,         // fewer than 15 "$"-terminated fields
    NotAnInteger,         // fields 4, 6, 8, 14, 15: not a decimal integer
    IntegerOutOfRange,    // fields 4, 6, 8, 14, 15: outside -32768..32767
    NameNotSingleByte,    // field 1 has a character beyond one byte
    KeyNotSingleByte,     // field 2 has a character beyond one byte
    NameTooLong,          // the name would pass byte 271 of the login message
    KeyTooLong,           // the key would pass byte 271 (more than 240)
    ProxyUserTooLong,     // field 9 over 255 characters
    ProxyPasswordTooLong, // field 10 over 255 characters
};

struct LaunchError {
    LaunchErrorCode code = LaunchErrorCode::EmptyArgument;
    int field = 0; // 1..15 where one field is at fault, else 0
    // A description for the developer; it names the field, never its
    // content, so the key cannot leak through it.
    std::string Describe() const;
    bool ShowsMessageToUser() const { return code == LaunchErrorCode::EmptyArgument; }
    bool operator==(const LaunchError&) const = default;
};

struct LaunchArgumentResult {
    std::optional<LaunchParameters> parameters;
    LaunchError error;
    bool ok() const { return parameters.has_value(); }
};
LaunchArgumentResult SplitLaunchArgument(std::string_view argument);

// The fifteen fields, each followed by "$", numbers in decimal and
// customLobby as "1" or "0". A field containing "$" cannot be carried; the
// caller keeps "$" out of them (this returns nothing then).
std::optional<std::string> BuildLaunchArgument(const LaunchParameters& parameters);

struct LoginMessageResult {
    std::optional<MessageBuffer> message;
    LaunchError error;
    bool ok() const { return message.has_value(); }
};
// The login message at start-up: type 18, byte 14 = 1, the name's codes from
// byte 16, the key's from byte 32; the dialect bytes stay 0.
LoginMessageResult FillLoginMessage(const LaunchParameters& parameters);

} // namespace kesto::protocol
