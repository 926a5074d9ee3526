/*
 * Builds and reads the type-19 chat sub-kinds. ChatKind reads the 32-bit big-endian kind at byte
 * 236 that tells them apart. The chat and dialect builders fill a zeroed OfType message, and the
 * readers take header bytes with U8 and the text through the double-byte text helpers.
 */
#include "core/protocol/messages/chat_message.h"

#include "core/protocol/message_types.h"
#include "core/protocol/messages/expect_type.h"
#include "core/protocol/text.h"

#include <cstdio>

namespace kesto::protocol {

std::uint32_t ChatKind(const MessageBuffer& message) {
    return message.U32BE(kChatKindByte);
}

bool IsPropsRelay(const MessageBuffer& message) {
    // The type is checked first, so bytes 236..239 of a message of another type are never read as
    // a kind.
    if (message.Type() != kTypeChat) {
        return false;
    }
    const std::uint32_t kind = ChatKind(message);
    return kind == kChatKindPropsRelayA || kind == kChatKindPropsRelayB;
}

MessageBuffer BuildChatMessage(const ChatMessage& chat) {
    MessageBuffer m = MessageBuffer::OfType(kTypeChat, chat.senderSeatMask);
    m.SetU8(9, chat.phraseList);
    m.SetU8(11, chat.whisperTarget);
    m.SetU8(15, chat.phraseNumber);
    // The kind is not set here and stays 0 from the zeroed buffer.
    WritePackedChatText(m, chat.text);
    return m;
}

ChatMessage ReadChatMessage(const MessageBuffer& message) {
    ExpectType(message, kTypeChat);
    ChatMessage chat;
    chat.senderSeatMask = message.SeatMask();
    chat.phraseList = message.U8(9);
    chat.whisperTarget = message.U8(11);
    chat.phraseNumber = message.U8(15);
    chat.text = ReadDoubleByteText(message, kChatTextFirstByte, kChatTextLastByte);
    return chat;
}

MessageBuffer BuildDialectAnnouncement(std::uint8_t ownSeatMask, std::uint32_t dialectId) {
    MessageBuffer m = MessageBuffer::OfType(kTypeChat, ownSeatMask);
    m.SetU8(16, 2);
    m.SetU32BE(17, dialectId);
    m.SetU32BE(kChatKindByte, kChatKindDialect);
    return m;
}

std::uint32_t ReadDialectAnnouncement(const MessageBuffer& message) {
    ExpectType(message, kTypeChat);
    // Only the type is checked, not the kind, so any type-19 message yields whatever bytes 17..20
    // hold.
    return message.U32BE(17);
}

std::optional<std::string> DialectIdText(std::uint32_t id) {
    // Id 0 maps to the fixed text "0010" rather than "0000".
    if (id == 0) {
        return std::string("0010");
    }
    // Ids of four digits or more get no text, so the result always has four characters: 7 gives
    // "0007" and 123 gives "0123".
    if (id >= 1000) {
        return std::nullopt;
    }
    // Eight bytes hold the four digits and the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "%04u", static_cast<unsigned>(id));
    return std::string(text);
}

} // namespace kesto::protocol
