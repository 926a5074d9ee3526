/*
 * Converts between UTF-8 and the two text forms messages carry. In single-byte text each byte is
 * the code point of the same value. Double-byte text is GBK, handled by a per-thread
 * GbkCharacterCodec. Readers stop at the first 0 byte or at the field's end. The writers cut text
 * at a bound and turn characters the form cannot hold into '?'.
 */
#include "core/protocol/text.h"

#include "core/protocol/gbk.h"

namespace kesto::protocol {
namespace {

// The converters of this thread, kept for its life: every player
// information, coin change and chat line goes through them, and opening
// converters cost far more than the conversion of such a short text. Each
// conversion is of one whole character and resets its converter, so nothing
// carries from one text to the next.
GbkCharacterCodec& ThreadCodec() {
    thread_local GbkCharacterCodec codec;
    return codec;
}

} // namespace

std::string ReadSingleByteText(std::span<const std::uint8_t> field) {
    std::string out;
    for (const std::uint8_t b : field) {
        if (b == 0) {
            break;
        }
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else {
            // For example, 0xE9 gives 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

std::string ReadSingleByteText(const MessageBuffer& message, std::size_t first, std::size_t last) {
    return ReadSingleByteText(message.Field(first, last));
}

std::string ReadDoubleByteText(std::span<const std::uint8_t> field) {
    std::string out;
    std::size_t at = 0;
    while (at < field.size()) {
        const std::uint8_t b = field[at];
        if (b == 0) {
            break;
        }
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++at;
            continue;
        }
        // A high byte in the field's last position has no trail byte, so the codec gets it alone.
        const std::size_t width = at + 1 < field.size() ? 2 : 1;
        ThreadCodec().DecodeCharacter(field.subspan(at, width), out);
        at += width;
    }
    return out;
}

std::string ReadDoubleByteText(const MessageBuffer& message, std::size_t first, std::size_t last) {
    return ReadDoubleByteText(message.Field(first, last));
}

std::size_t Utf8CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < utf8.size(); at += Utf8SequenceLength(utf8, at)) {
        ++count;
    }
    return count;
}

namespace {

// GBK bytes of one character as the packed text may carry it: a single
// byte below 0x80 or a pair whose first byte is a lead byte; '?' otherwise.
void EncodePackedCharacter(GbkCharacterCodec& codec, std::string_view character, std::string& out) {
    std::string code;
    const bool encoded = codec.EncodeCharacter(character, code);
    const bool readable =
        encoded && ((code.size() == 1 && static_cast<unsigned char>(code[0]) < 0x80) ||
                    (code.size() == 2 && IsGbkLeadByte(static_cast<unsigned char>(code[0]))));
    out += readable ? code : std::string("?");
}

} // namespace

std::size_t WritePackedChatText(MessageBuffer& message, std::string_view utf8,
                                std::size_t maxCharacters) {
    std::size_t next = kChatTextFirstByte;
    // The returned index is then kChatTextFirstByte, so PackChatText zero-fills from the text's
    // first byte.
    if (utf8.empty() || maxCharacters == 0) {
        return next;
    }
    GbkCharacterCodec& codec = ThreadCodec();
    std::string bytes;
    std::size_t characters = 0;
    // The limit counts characters, not bytes: each UTF-8 sequence becomes one or two GBK bytes, or
    // '?'.
    for (std::size_t at = 0; at < utf8.size() && characters < maxCharacters; ++characters) {
        const std::size_t len = Utf8SequenceLength(utf8, at);
        EncodePackedCharacter(codec, utf8.substr(at, len), bytes);
        at += len;
    }
    for (const char c : bytes) {
        if (next >= kMessageSize) {
            break; // only a caller asking for more than 128 characters gets here
        }
        message.SetU8(next++, static_cast<std::uint8_t>(c));
    }
    return next;
}

std::optional<std::string> Utf8ToSingleByteCodes(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t len = Utf8SequenceLength(utf8, at);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
        } else if (len == 2 && (lead == 0xC2 || lead == 0xC3)) {
            out += static_cast<char>(((lead & 0x03) << 6) |
                                     (static_cast<unsigned char>(utf8[at + 1]) & 0x3F));
        } else {
            // Any other character fails the whole conversion, not just that character.
            return std::nullopt;
        }
        at += len;
    }
    return out;
}

std::string SingleByteCodesToUtf8(std::string_view bytes) {
    return ReadSingleByteText(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void WriteSingleByteCodes(MessageBuffer& message, std::size_t first, std::string_view codes) {
    // Nothing here stops at a field end or writes a terminating 0, so the caller must fit the
    // codes.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        message.SetU8(first + i, static_cast<std::uint8_t>(codes[i]));
    }
}

void WriteSingleByteText(MessageBuffer& message, std::size_t first, std::size_t last,
                         std::string_view utf8) {
    std::size_t at = first;
    for (std::size_t i = 0; i < utf8.size() && at <= last;) {
        const std::size_t len = Utf8SequenceLength(utf8, i);
        const auto codes = Utf8ToSingleByteCodes(utf8.substr(i, len));
        // Each character takes exactly one byte, its code or '?', so a character with no
        // single-byte code never shifts the ones after it.
        message.SetU8(at++, codes ? static_cast<std::uint8_t>((*codes)[0]) : '?');
        i += len;
    }
}

void WriteDoubleByteText(MessageBuffer& message, std::size_t first, std::size_t last,
                         std::string_view utf8) {
    if (utf8.empty()) {
        return;
    }
    GbkCharacterCodec& codec = ThreadCodec();
    std::size_t at = first;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t len = Utf8SequenceLength(utf8, i);
        std::string code;
        EncodePackedCharacter(codec, utf8.substr(i, len), code);
        // A character that would cross the last byte ends the text, so a pair is never split. With
        // last = 215 and at = 215, a two-byte code stops the loop while a one-byte code still
        // fits.
        if (at + code.size() > last + 1) {
            break;
        }
        for (const char c : code) {
            message.SetU8(at++, static_cast<std::uint8_t>(c));
        }
        i += len;
    }
}

} // namespace kesto::protocol
