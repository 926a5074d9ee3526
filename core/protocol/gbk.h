#pragma once
// GBK text through glibc iconv. Decoding uses GB18030, a superset of GBK that
// decodes every GBK pair the same way; encoding uses GBK, the code page the
// server and the settings files speak. Text inside the program is UTF-8.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kesto::protocol {

// Decodes GBK bytes to UTF-8. A byte sequence the converter cannot read
// becomes U+FFFD for its first byte, and decoding carries on after it; the
// input is never read past its end.
std::string GbkToUtf8(std::span<const std::uint8_t> bytes);
std::string GbkToUtf8(std::string_view bytes);

// Encodes UTF-8 text to GBK bytes. A character GBK cannot hold (or a broken
// UTF-8 sequence) becomes '?', and so does the euro sign, whose one-byte
// code 0x80 would read back as the lead byte of a pair.
std::string Utf8ToGbk(std::string_view utf8);

// One pair of converters, reused character by character, for the message
// text readers and writers and the chat packer, which cut text into
// characters themselves. Each converter opens at its first character beyond
// ASCII: opening one costs far more than converting a short text, and most
// texts (account names, bot names, lines of ASCII chat) never need it.
// Opening throws std::runtime_error when the system has no such converter.
class GbkCharacterCodec {
public:
    GbkCharacterCodec();
    ~GbkCharacterCodec();
    GbkCharacterCodec(const GbkCharacterCodec&) = delete;
    GbkCharacterCodec& operator=(const GbkCharacterCodec&) = delete;

    // Appends the UTF-8 of one code-page character of one or two bytes. When
    // the bytes do not convert as a whole, appends U+FFFD instead and returns
    // false; the bytes are consumed either way.
    bool DecodeCharacter(std::span<const std::uint8_t> character, std::string& out);

    // Appends the GBK bytes of one UTF-8 encoded character. Returns false and
    // appends nothing when GBK has no code for it.
    bool EncodeCharacter(std::string_view utf8Character, std::string& out);

private:
    void* decoder_ = nullptr;
    void* encoder_ = nullptr;
};

// Length of the UTF-8 sequence that starts at text[at]: 1 for a byte that
// does not start a well-formed sequence, so broken text advances byte by byte.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// True when the byte opens a two-byte GBK character.
inline bool IsGbkLeadByte(std::uint8_t b) {
    return b >= 0x81 && b <= 0xFE;
}

} // namespace kesto::protocol
