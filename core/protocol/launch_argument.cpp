/*
 * Parses the lobby's launch argument into LaunchParameters, builds such an argument back from
 * parameters, and turns the name and key into the start-up login message. SplitLaunchArgument
 * trims spaces, cuts fifteen fields at each '$' and parses fields 4, 6, 8, 14 and 15 as 16-bit
 * integers. It reads field 11 by a lenient rule and then checks the proxy credential lengths. The
 * first failure returns a LaunchError carrying the field's number. BuildLaunchArgument refuses any
 * field that would not split back the same way.
 */
#include "core/protocol/launch_argument.h"

#include "core/protocol/messages/login_message.h"
#include "core/protocol/text.h"

#include <array>
#include <charconv>

namespace kesto::protocol {
namespace {

// These are one-based field numbers. The numbers array is indexed by them directly, which is why
// it has kLaunchFieldCount + 1 slots and never uses slot 0.
constexpr std::array<int, 5> kIntegerFields = {4, 6, 8, 14, 15};

// Only ' ' is trimmed. A trailing tab or newline stays, so the argument then fails the final-'$'
// check.
std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// A decimal integer: an optional sign and at least one digit, nothing else.
std::optional<LaunchErrorCode> ParseInt16(std::string_view field, std::int16_t& out) {
    // A leading '+' is stripped because from_chars does not accept one. "+-5" is rejected so that
    // a second sign cannot slip through.
    if (!field.empty() && field.front() == '+') {
        field.remove_prefix(1);
        if (!field.empty() && field.front() == '-') {
            return LaunchErrorCode::NotAnInteger;
        }
    }
    if (field.empty()) {
        return LaunchErrorCode::NotAnInteger;
    }
    long long value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Trailing text makes end stop short: for "12a", end points at 'a'. A field that from_chars
    // cannot start on, such as " 12", gives invalid_argument.
    if (end != field.data() + field.size() || ec == std::errc::invalid_argument) {
        return LaunchErrorCode::NotAnInteger;
    }
    // Values beyond long long come back as result_out_of_range. Any other value is checked against
    // the int16 range, so "40000" gives IntegerOutOfRange rather than NotAnInteger.
    if (ec == std::errc::result_out_of_range || value < -32768 || value > 32767) {
        return LaunchErrorCode::IntegerOutOfRange;
    }
    out = static_cast<std::int16_t>(value);
    return std::nullopt;
}

// The lenient rule of field 11: the field's leading decimal number (after
// spaces, an optional sign, digits, an optional fraction) equals 1.
bool LeadingNumberIsOne(std::string_view field) {
    std::size_t at = 0;
    while (at < field.size() && (field[at] == ' ' || field[at] == '\t')) {
        ++at;
    }
    if (at < field.size() && (field[at] == '+' || field[at] == '-')) {
        if (field[at] == '-') {
            return false;
        }
        ++at;
    }
    // Zeros may come before a single '1', but any digit after it, or any other nonzero digit,
    // rules it out: "001" passes, while "10", "11" and "2" fail. A field with no digits leaves
    // ones at 0 and reads as false.
    std::size_t ones = 0;
    bool otherDigit = false;
    for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at) {
        if (field[at] == '1') {
            ++ones;
        } else if (field[at] != '0' || ones > 0) {
            otherDigit = true;
        }
    }
    if (ones != 1 || otherDigit) {
        return false;
    }
    // A fraction must be all zeros, so "1.00" and "1." pass and "1.5" fails. Whatever follows the
    // number, as in "1x", is ignored.
    if (at < field.size() && field[at] == '.') {
        for (++at; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at) {
            if (field[at] != '0') {
                return false;
            }
        }
    }
    return true;
}

LaunchArgumentResult Failure(LaunchErrorCode code, int field = 0) {
    return {std::nullopt, LaunchError{code, field}};
}

} // namespace

std::string EffectiveLobbyCaption(const LaunchParameters& parameters) {
    return parameters.customLobby ? parameters.lobbyCaption : std::string(kDefaultLobbyCaption);
}

std::string LaunchError::Describe() const {
    const std::string where = field > 0 ? " (field " + std::to_string(field) + ")" : "";
    switch (code) {
    case LaunchErrorCode::EmptyArgument:
        return "the launch argument is empty";
    case LaunchErrorCode::MissingFinalDollar:
        return "the launch argument does not end with \"$\"";
    case LaunchErrorCode::TooFewFields:
        return "the launch argument has fewer than 15 \"$\"-terminated fields";
    case LaunchErrorCode::NotAnInteger:
        return "a launch field is not a decimal integer" + where;
    case LaunchErrorCode::IntegerOutOfRange:
        return "a launch field is outside -32768..32767" + where;
    case LaunchErrorCode::NameNotSingleByte:
        return "the account name has a character that does not fit in one byte" + where;
    case LaunchErrorCode::KeyNotSingleByte:
        return "the login key has a character that does not fit in one byte" + where;
    case LaunchErrorCode::NameTooLong:
        return "the account name does not fit in the login message" + where;
    case LaunchErrorCode::KeyTooLong:
        return "the login key is longer than 240 characters" + where;
    case LaunchErrorCode::ProxyUserTooLong:
        return "the proxy user name is longer than 255 characters" + where;
    case LaunchErrorCode::ProxyPasswordTooLong:
        return "the proxy password is longer than 255 characters" + where;
    }
    return "unknown launch error";
}

LaunchArgumentResult SplitLaunchArgument(std::string_view argument) {
    std::string_view rest = TrimSpaces(argument);
    if (rest.empty()) {
        return Failure(LaunchErrorCode::EmptyArgument);
    }
    if (rest.back() != '$') {
        return Failure(LaunchErrorCode::MissingFinalDollar);
    }
    // Each pass takes the text before the next '$' and drops it together with that '$'. Fewer than
    // fifteen '$' fails partway, and anything after the fifteenth '$' stays unread in rest.
    std::array<std::string_view, kLaunchFieldCount> fields;
    for (auto& field : fields) {
        const std::size_t dollar = rest.find('$');
        if (dollar == std::string_view::npos) {
            return Failure(LaunchErrorCode::TooFewFields);
        }
        field = rest.substr(0, dollar);
        rest.remove_prefix(dollar + 1);
    }

    std::array<std::int16_t, kLaunchFieldCount + 1> numbers{};
    for (const int f : kIntegerFields) {
        // The lobby leaves the proxy fields empty for a direct connection,
        // and an empty proxy port is harmless there: it reads as 0.
        if (f == 8 && fields[f - 1].empty()) {
            continue;
        }
        // Field f is fields[f - 1] and its value lands in numbers[f]. The first field that fails
        // ends the parse with that field's number.
        if (const auto error = ParseInt16(fields[f - 1], numbers[f])) {
            return Failure(*error, f);
        }
    }

    LaunchParameters p;
    p.accountName = fields[0];
    p.loginKey = fields[1];
    p.serverHost = fields[2];
    p.serverPort = numbers[4];
    p.tableCaption = fields[4];
    p.connectionMode = numbers[6];
    p.proxyHost = fields[6];
    p.proxyPort = numbers[8];
    p.proxyUser = fields[8];
    p.proxyPassword = fields[9];
    // Field 11 goes through the lenient rule rather than ParseInt16, so a non-number there is
    // never an error and simply reads as false.
    p.customLobby = LeadingNumberIsOne(fields[10]);
    p.lobbyCaption = fields[11];
    p.windowCaption = fields[12];
    p.reservedNumber = numbers[14];
    p.propsOption = numbers[15];
    // These checks run only after every numeric field has parsed, so a bad field 14 or 15 is
    // reported before an overlong proxy user or password.
    if (Utf8CharacterCount(p.proxyUser) > kProxyCredentialMaxLength) {
        return Failure(LaunchErrorCode::ProxyUserTooLong, 9);
    }
    if (Utf8CharacterCount(p.proxyPassword) > kProxyCredentialMaxLength) {
        return Failure(LaunchErrorCode::ProxyPasswordTooLong, 10);
    }
    return {std::move(p), {}};
}

std::optional<std::string> BuildLaunchArgument(const LaunchParameters& p) {
    // The fields are listed in the same order SplitLaunchArgument reads them, and customLobby is
    // written as "1" or "0", which that parser reads back unchanged.
    const std::array<std::string, kLaunchFieldCount> fields = {
        p.accountName,
        p.loginKey,
        p.serverHost,
        std::to_string(p.serverPort),
        p.tableCaption,
        std::to_string(p.connectionMode),
        p.proxyHost,
        std::to_string(p.proxyPort),
        p.proxyUser,
        p.proxyPassword,
        p.customLobby ? "1" : "0",
        p.lobbyCaption,
        p.windowCaption,
        std::to_string(p.reservedNumber),
        std::to_string(p.propsOption),
    };
    std::string argument;
    for (const auto& field : fields) {
        // A '$' inside a field would end it early on the receiving side and shift every later
        // field by one.
        if (field.find('$') != std::string::npos) {
            return std::nullopt;
        }
        argument += field;
        argument += '$';
    }
    // The receiver trims leading spaces off the whole argument.
    if (argument.front() == ' ') {
        return std::nullopt;
    }
    return argument;
}

LoginMessageResult FillLoginMessage(const LaunchParameters& parameters) {
    // The name is converted before the key, so an argument bad in both reports field 1.
    const auto name = Utf8ToSingleByteCodes(parameters.accountName);
    if (!name) {
        return {std::nullopt, {LaunchErrorCode::NameNotSingleByte, 1}};
    }
    const auto key = Utf8ToSingleByteCodes(parameters.loginKey);
    if (!key) {
        return {std::nullopt, {LaunchErrorCode::KeyNotSingleByte, 2}};
    }
    const LoginBuildResult built = BuildLoginMessage(*name, *key);
    // Only NameTooLong maps to field 1; every other build error is reported as the key's, field 2.
    if (!built.message) {
        return {std::nullopt, built.error == LoginBuildError::NameTooLong
                                  ? LaunchError{LaunchErrorCode::NameTooLong, 1}
                                  : LaunchError{LaunchErrorCode::KeyTooLong, 2}};
    }
    return {built.message, {}};
}

} // namespace kesto::protocol
