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
// UTF-8 sequence) becomes '?'.
std::string Utf8ToGbk(std::string_view utf8);

// True when the byte opens a two-byte GBK character.
inline bool IsGbkLeadByte(std::uint8_t b) {
    return b >= 0x81 && b <= 0xFE;
}

} // namespace kesto::protocol
