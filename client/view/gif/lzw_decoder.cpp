#include "client/view/gif/lzw_decoder.h"

#include <cstring>

namespace kesto::gif::detail {

namespace {

// Reads the code of `width` bits at bit `bitPos` (least significant bit
// first, as GIF packs them). Widths are at most 12 bits and the bit offset in
// the first byte at most 7, so four bytes always hold the code.
inline std::uint32_t CodeAt(const std::uint8_t* data, std::uint64_t bitPos, std::uint32_t mask) {
    const std::uint8_t* at = data + (bitPos >> 3);
    const std::uint32_t word = std::uint32_t(at[0]) | (std::uint32_t(at[1]) << 8) |
                               (std::uint32_t(at[2]) << 16) | (std::uint32_t(at[3]) << 24);
    return (word >> (bitPos & 7)) & mask;
}

// Copies a string that already stands earlier in the output. Every string
// but the roots was emitted before, so the table only keeps where (offset)
// and how long; emitting is a copy instead of walking a prefix chain. The
// source may overlap the destination (the string of the code that is being
// defined by this very code): byte by byte then, which repeats the pattern as
// it must.
inline void CopyString(std::uint8_t* out, std::size_t to, std::size_t from, std::uint32_t length) {
    std::uint8_t* dst = out + to;
    const std::uint8_t* src = out + from;
    if (to - from >= 8) {
        // May write up to 7 bytes past the string: the caller's slack, and
        // bytes no table entry refers to yet.
        for (std::uint32_t k = 0; k < length; k += 8) {
            std::memcpy(dst + k, src + k, 8);
        }
    } else {
        for (std::uint32_t k = 0; k < length; ++k) {
            dst[k] = src[k];
        }
    }
}

} // namespace

LzwResult DecodeLzw(int minCodeSize, const std::uint8_t* data, std::size_t size, std::uint8_t* out,
                    std::size_t limit) {
    const std::uint32_t clearCode = 1u << minCodeSize;
    const std::uint32_t endCode = clearCode + 1;
    const std::uint32_t firstFree = clearCode + 2;
    const std::uint64_t bitEnd = std::uint64_t(size) * 8;

    // Entry k (k >= firstFree) is the string of `lengths[k]` indices at
    // `out + offsets[k]`. Roots need no entry: their string is the code.
    std::uint32_t offsets[kTableSize];
    std::uint16_t lengths[kTableSize];

    std::uint32_t width = std::uint32_t(minCodeSize) + 1;
    std::uint32_t mask = (1u << width) - 1;
    std::uint32_t nextFree = firstFree;
    std::uint64_t bitPos = 0;
    std::size_t pos = 0;
    // The string emitted last (where and how long); none right after a clear.
    bool havePrevious = false;
    std::size_t previousPos = 0;
    std::uint32_t previousLength = 0;

    // A new entry is the previous string plus the first index of the current
    // one, which is exactly what stands at previousPos, one longer, because
    // the current string is written right after the previous one. Once the
    // table is full it keeps its codes and width until a clear code comes
    // (the deferred clear the format allows).
    auto addEntry = [&] {
        if (nextFree < kTableSize) {
            offsets[nextFree] = std::uint32_t(previousPos);
            lengths[nextFree] = std::uint16_t(previousLength + 1);
            ++nextFree;
            if (nextFree == (1u << width) && width < kMaxCodeBits) {
                ++width;
                mask = (1u << width) - 1;
            }
        }
    };

    while (pos < limit) {
        if (bitPos + width > bitEnd) {
            return {pos, LzwEnd::DataEnded};
        }
        const std::uint32_t code = CodeAt(data, bitPos, mask);
        bitPos += width;

        if (code < clearCode) {
            if (havePrevious) {
                addEntry();
            }
            out[pos] = std::uint8_t(code);
            previousPos = pos;
            previousLength = 1;
            havePrevious = true;
            ++pos;
            continue;
        }
        if (code == clearCode) {
            width = std::uint32_t(minCodeSize) + 1;
            mask = (1u << width) - 1;
            nextFree = firstFree;
            havePrevious = false;
            continue;
        }
        if (code == endCode) {
            return {pos, LzwEnd::Finished};
        }
        // A string code: it must name an entry that exists, or the one this
        // code is about to define (previous string plus its own first index).
        // Anything further, or a string code with nothing before it, is
        // damage the encoder could not have written.
        if (!havePrevious || code > nextFree) {
            return {pos, LzwEnd::BadCode};
        }
        addEntry();
        const std::uint32_t length = lengths[code];
        CopyString(out, pos, offsets[code], length);
        previousPos = pos;
        previousLength = length;
        pos += length;
    }
    return {limit, LzwEnd::Finished};
}

} // namespace kesto::gif::detail
