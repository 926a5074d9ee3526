#pragma once
// Text inside message bodies. Fields are given by their first and last byte;
// a reader never looks at a byte outside them. Text inside the program is
// UTF-8.
//
// Single-byte text: one byte per character, the character's code. Codes
// 0x80..0xFF stand for the characters U+0080..U+00FF, so a name the launch
// argument gave as single-byte codes reads back as the same text.
// Double-byte text: GBK, a byte of 0x80 or more opening a two-byte character.

#include "core/protocol/message_buffer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kesto::protocol {

// Reads from `first` up to `last` or up to the first 0 byte, whichever comes
// first. A field outside the message is a MessageRangeError.
std::string ReadSingleByteText(const MessageBuffer& message, std::size_t first, std::size_t last);
std::string ReadSingleByteText(std::span<const std::uint8_t> field);

// Reads GBK text from `first` while inside the field: a 0 byte ends it; a
// byte below 0x80 is one character; a byte of 0x80 or more and the byte after
// it are one character, except in the field's last position, where it is a
// character of its own. A character that does not convert becomes U+FFFD and
// is skipped as a whole.
std::string ReadDoubleByteText(const MessageBuffer& message, std::size_t first, std::size_t last);
std::string ReadDoubleByteText(std::span<const std::uint8_t> field);

// The first byte of packed chat text, and the longest text it carries.
inline constexpr std::size_t kChatTextFirstByte = 16;
inline constexpr std::size_t kChatTextMaxCharacters = 100;

// Writes the first `maxCharacters` characters of `utf8` from byte 16 on, one
// byte for a single-byte code and two bytes (lead byte first) for a
// double-byte one. A character GBK cannot hold, or one whose GBK code is a
// single byte of 0x80 or more (which a reader would take for a lead byte),
// is written as '?'. Returns the byte after the text (16 for no text); with
// at most 100 characters the text ends at byte 215 at the latest.
std::size_t WritePackedChatText(MessageBuffer& message, std::string_view utf8,
                                std::size_t maxCharacters = kChatTextMaxCharacters);

// Number of characters in UTF-8 text; a byte that starts no well-formed
// sequence counts as one character.
std::size_t Utf8CharacterCount(std::string_view utf8);

// Text to single-byte codes: every character must be U+0000..U+00FF.
// Returns nothing when one is not (or when the UTF-8 is broken).
std::optional<std::string> Utf8ToSingleByteCodes(std::string_view utf8);

// Single-byte codes back to UTF-8 (each byte is the character U+00XX).
std::string SingleByteCodesToUtf8(std::string_view bytes);

// Writes single-byte codes from `first` on; the caller has checked that they
// fit in the message.
void WriteSingleByteCodes(MessageBuffer& message, std::size_t first, std::string_view codes);

// Writes text as single-byte codes from `first`, at most up to `last`
// (inclusive). A character that needs more than one byte is written as '?'.
// Used by builders of fields the client reads as single-byte text.
void WriteSingleByteText(MessageBuffer& message, std::size_t first, std::size_t last,
                         std::string_view utf8);

// Writes text as GBK from `first`, at most up to `last` (inclusive), never
// cutting a two-byte character. Used by builders of double-byte fields.
void WriteDoubleByteText(MessageBuffer& message, std::size_t first, std::size_t last,
                         std::string_view utf8);

} // namespace kesto::protocol
