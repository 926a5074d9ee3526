// The text readers over any field of any message, and the chat packer over
// any text: never a byte outside the field, always well-formed UTF-8 out,
// packed text never past byte 215.
#include "core/protocol/text.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace kesto::protocol;

namespace {

bool IsWellFormedUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t len = b < 0x80         ? 1
                                : (b >> 5) == 6  ? 2
                                : (b >> 4) == 14 ? 3
                                : (b >> 3) == 30 ? 4
                                                 : 0;
        if (len == 0 || i + len > s.size()) {
            return false;
        }
        for (std::size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += len;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    std::size_t first = data[0] + 16;
    std::size_t last = first + data[1] % 64;
    if (last >= kMessageSize) {
        last = kMessageSize - 1;
    }
    if (first > last) {
        first = last;
    }
    MessageBuffer m;
    // Fill the field only: bytes outside it stay 0xEE so a reader that strays
    // would show it in its output.
    m.MutableBytes().fill(0xEE);
    for (std::size_t i = first; i <= last; ++i) {
        m.SetU8(i, 0);
    }
    for (std::size_t i = 2; i < size && first + i - 2 <= last; ++i) {
        m.SetU8(first + i - 2, data[i]);
    }
    const std::string single = ReadSingleByteText(m, first, last);
    const std::string gbk = ReadDoubleByteText(m, first, last);
    if (!IsWellFormedUtf8(single) || !IsWellFormedUtf8(gbk)) {
        std::abort();
    }
    if (Utf8CharacterCount(gbk) > last - first + 1 ||
        Utf8CharacterCount(single) > last - first + 1) {
        std::abort();
    }

    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    MessageBuffer chat;
    const std::size_t end = WritePackedChatText(chat, text);
    if (end > kChatTextFirstByte + 2 * kChatTextMaxCharacters) {
        std::abort();
    }
    for (std::size_t i = end; i < kMessageSize; ++i) {
        if (chat.U8(i) != 0) {
            std::abort();
        }
    }
    return 0;
}
