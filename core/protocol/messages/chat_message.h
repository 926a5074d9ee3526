#pragma once
// The chat type (19, both directions). The kind field tells its sub-kinds.
//
// Chat text or stock phrase (kind neither 272 nor 260, usually 0):
//   6        low nibble: the sender's mask (0 on a system line)
//   9        stock phrase list: 0 free text, 1 list 1, 2 list 2
//   11       whisper target's mask, 0 = everyone
//   15       1-based number of the stock phrase in its list
//   16..215  text, packed GBK (at most 100 characters); read up to the first
//            0 byte or byte 215
//   236..239 kind, 32-bit big-endian
// The client's sender leaves the text out and hands it to the send queue as
// pending chat text, which packs it and zeroes everything after it.
//
// Dialect announcement (kind 2305), sent with its body prepared:
//   6        own seat mask
//   16       2
//   17..20   dialect id, 32-bit big-endian
//   236..239 2305 big-endian (0, 0, 9, 1)
//
// Props relay (kind 272 or 260): a props plug-in message carried by the chat
// type; its body belongs to the plug-in and it is queued exactly as built.

#include "core/protocol/message_buffer.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kesto::protocol {

inline constexpr std::size_t kChatKindByte = 236;
inline constexpr std::size_t kChatTextLastByte = 215;
inline constexpr std::uint32_t kChatKindText = 0;
inline constexpr std::uint32_t kChatKindDialect = 2305;
inline constexpr std::uint32_t kChatKindPropsRelayA = 272;
inline constexpr std::uint32_t kChatKindPropsRelayB = 260;

std::uint32_t ChatKind(const MessageBuffer& message);
// A type-19 message whose kind is 272 or 260.
bool IsPropsRelay(const MessageBuffer& message);

struct ChatMessage {
    std::uint8_t senderSeatMask = 0;
    std::uint8_t phraseList = 0;    // byte 9
    std::uint8_t whisperTarget = 0; // byte 11
    std::uint8_t phraseNumber = 0;  // byte 15
    std::string text;               // UTF-8
};
// Writes the header fields and the text packed from byte 16 (cut to 100
// characters); the kind stays 0.
MessageBuffer BuildChatMessage(const ChatMessage& chat);
ChatMessage ReadChatMessage(const MessageBuffer& message);

MessageBuffer BuildDialectAnnouncement(std::uint8_t ownSeatMask, std::uint32_t dialectId);
// The id of bytes 17..20.
std::uint32_t ReadDialectAnnouncement(const MessageBuffer& message);

// The four-digit text of a dialect id: "0010" for 0, zero-padded below 1000,
// nothing for 1000 and above (the caller keeps the text it had).
std::optional<std::string> DialectIdText(std::uint32_t id);

} // namespace kesto::protocol
