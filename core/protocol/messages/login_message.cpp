/*
 * Builds and reads the login request, its reconnection form and the two server replies, each field
 * at a fixed byte offset of one MessageBuffer. The client builds a login once, writes the dialect
 * number before each send, and can switch the same buffer to a reconnection request and back, so
 * the name, key and token bytes share one buffer. Every reader calls ExpectType first, which
 * throws MessageFormatError on a wrong type byte.
 */
#include "core/protocol/messages/login_message.h"

#include "core/protocol/message_types.h"
#include "core/protocol/messages/expect_type.h"
#include "core/protocol/text.h"

namespace kesto::protocol {

LoginBuildResult BuildLoginMessage(std::string_view nameCodes, std::string_view keyCodes) {
    // Only running off the end of the message is refused: a name longer than its 16-byte room may
    // run on into the key bytes, because the key is written afterwards and replaces them from byte
    // 32.
    if (nameCodes.size() > kMessageSize - kLoginNameFirstByte) {
        return {std::nullopt, LoginBuildError::NameTooLong};
    }
    if (keyCodes.size() > kLoginKeyRoom) {
        return {std::nullopt, LoginBuildError::KeyTooLong};
    }
    MessageBuffer login = MessageBuffer::OfType(kTypeLogin);
    login.SetU8(14, 1);
    WriteSingleByteCodes(login, kLoginNameFirstByte, nameCodes);
    // Must come after the name write, so any name tail past byte 31 is overwritten by the key.
    WriteSingleByteCodes(login, kLoginKeyFirstByte, keyCodes);
    return {login, {}};
}

void SetLoginDialectNumber(MessageBuffer& login, std::uint32_t dialectNumber) {
    login.SetU32BE(8, dialectNumber);
}

void TurnIntoReconnectionRequest(MessageBuffer& login, SessionToken token,
                                 std::uint32_t dealToken) {
    // The token and deal token land inside the key area (260..261 and 268..271), so a key reaching
    // those bytes loses them for as long as the message stays type 28.
    login.SetType(kTypeReconnection);
    WriteSessionToken(login, token);
    login.SetU32LE(268, dealToken);
}

void TurnBackIntoLogin(MessageBuffer& login) {
    login.SetType(kTypeLogin);
    // Bytes 4..7 go back to 0, as a login expects; the token bytes are left as they were.
    login.SetU32LE(kKeptCountFirstByte, 0);
}

void SetReconnectionKeptCount(MessageBuffer& request, std::uint32_t keptMessages) {
    request.SetU32LE(kKeptCountFirstByte, keptMessages);
}

LoginRequest ReadLoginRequest(const MessageBuffer& message) {
    ExpectType(message, kTypeLogin, kTypeReconnection);
    LoginRequest request;
    request.reconnection = message.Type() == kTypeReconnection;
    request.dialectNumber = message.U32BE(8);
    request.accountName = ReadSingleByteText(message, kLoginNameFirstByte, kLoginKeyFirstByte - 1);
    request.loginKey = ReadSingleByteText(message, kLoginKeyFirstByte,
                                          request.reconnection ? kSessionTokenFirstByte - 1 : 271);
    if (request.reconnection) {
        request.sessionToken = ReadSessionToken(message);
        request.dealToken = message.U32LE(268);
        request.keptMessages = message.U32LE(kKeptCountFirstByte);
    }
    return request;
}

MessageBuffer BuildLoginReply(const LoginReply& reply) {
    MessageBuffer m = MessageBuffer::OfType(kTypeLogin);
    m.SetU8(11, reply.defaultCountdown);
    m.SetU8(15, reply.result);
    WriteSingleByteText(m, 16, 115, reply.advertAddress);
    return m;
}

LoginReply ReadLoginReply(const MessageBuffer& message) {
    ExpectType(message, kTypeLogin);
    LoginReply reply;
    reply.defaultCountdown = message.U8(11);
    reply.result = message.U8(15);
    reply.advertAddress = ReadSingleByteText(message, 16, 115);
    return reply;
}

MessageBuffer BuildReconnectionReply(const ReconnectionReply& reply) {
    MessageBuffer m = MessageBuffer::OfType(kTypeReconnectionReply);
    m.SetU8(15, reply.result);
    return m;
}

ReconnectionReply ReadReconnectionReply(const MessageBuffer& message) {
    ExpectType(message, kTypeReconnectionReply);
    return ReconnectionReply{message.U8(15)};
}

} // namespace kesto::protocol
