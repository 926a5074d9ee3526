// Small GIF files written byte by byte for the decoder's tests: the blocks a
// test spells out itself, and the few pieces that are tedious by hand (packing
// LZW codes into bits, cutting data into sub-blocks).
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace kesto::gif::testing {

using Bytes = std::vector<std::uint8_t>;

// Joins pieces into one file.
inline Bytes Join(std::initializer_list<Bytes> pieces) {
    Bytes all;
    for (const Bytes& piece : pieces) {
        all.insert(all.end(), piece.begin(), piece.end());
    }
    return all;
}

struct Code {
    int value;
    int bits; // the width the decoder must read it at
};

// Packs codes least significant bit first, as GIF does.
inline Bytes PackCodes(const std::vector<Code>& codes) {
    Bytes packed;
    std::uint32_t buffer = 0;
    int filled = 0;
    for (const Code& code : codes) {
        buffer |= std::uint32_t(code.value) << filled;
        filled += code.bits;
        while (filled >= 8) {
            packed.push_back(std::uint8_t(buffer & 0xFF));
            buffer >>= 8;
            filled -= 8;
        }
    }
    if (filled > 0) {
        packed.push_back(std::uint8_t(buffer & 0xFF));
    }
    return packed;
}

// The simplest valid LZW stream: a clear code before every two indices, so
// the table never grows past its first entries and every code has the
// starting width (minimum code size + 1).
inline std::vector<Code> UncompressedCodes(int minCodeSize, const std::vector<int>& indices) {
    const int clear = 1 << minCodeSize;
    const int width = minCodeSize + 1;
    std::vector<Code> codes;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0) {
            codes.push_back({clear, width});
        }
        codes.push_back({indices[i], width});
    }
    codes.push_back({clear + 1, width}); // end
    return codes;
}

// The image data block: minimum code size, sub-blocks of at most 255 bytes,
// the zero-length terminator.
inline Bytes ImageData(int minCodeSize, const Bytes& packed) {
    Bytes block{std::uint8_t(minCodeSize)};
    for (std::size_t at = 0; at < packed.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, packed.size() - at);
        block.push_back(std::uint8_t(length));
        block.insert(block.end(), packed.begin() + std::ptrdiff_t(at),
                     packed.begin() + std::ptrdiff_t(at + length));
    }
    block.push_back(0);
    return block;
}

inline Bytes Uncompressed(int minCodeSize, const std::vector<int>& indices) {
    return ImageData(minCodeSize, PackCodes(UncompressedCodes(minCodeSize, indices)));
}

inline std::uint8_t Low(int value) {
    return std::uint8_t(value & 0xFF);
}
inline std::uint8_t High(int value) {
    return std::uint8_t((value >> 8) & 0xFF);
}

// GIF89a header: screen of width x height, a global table of four colours:
// 0 red, 1 green, 2 blue, 3 white.
inline Bytes Header(int width, int height) {
    return {
        'G',         'I',
        'F',         '8',
        '9',         'a',          // signature
        Low(width),  High(width),  // screen width
        Low(height), High(height), // screen height
        0x81,                      // global table, 2^(1+1) = 4 entries
        0,                         // background colour index (not painted)
        0,                         // pixel aspect ratio
        0xFF,        0,
        0, // 0 red
        0,           0xFF,
        0, // 1 green
        0,           0,
        0xFF, // 2 blue
        0xFF,        0xFF,
        0xFF, // 3 white
    };
}

// Graphic control extension for the next frame.
inline Bytes GraphicControl(int disposal, int delayCs, int transparentIndex = -1) {
    return {
        0x21,
        0xF9,
        4,                                                               // extension, label, size
        std::uint8_t((disposal << 2) | (transparentIndex >= 0 ? 1 : 0)), // disposal, transparency
        Low(delayCs),
        High(delayCs),                                              // delay, hundredths
        std::uint8_t(transparentIndex >= 0 ? transparentIndex : 0), // transparent index
        0,                                                          // terminator
    };
}

// Image descriptor without a local table.
inline Bytes ImageDescriptor(int left, int top, int width, int height, bool interlaced = false) {
    return {
        0x2C, // image separator
        Low(left),
        High(left), // left
        Low(top),
        High(top), // top
        Low(width),
        High(width), // width
        Low(height),
        High(height),                        // height
        std::uint8_t(interlaced ? 0x40 : 0), // no local table; interlace flag
    };
}

inline Bytes Trailer() {
    return {0x3B};
}

// Colours as the decoder writes them.
inline constexpr std::uint8_t kRed[4] = {0xFF, 0, 0, 0xFF};
inline constexpr std::uint8_t kGreen[4] = {0, 0xFF, 0, 0xFF};
inline constexpr std::uint8_t kBlue[4] = {0, 0, 0xFF, 0xFF};
inline constexpr std::uint8_t kWhite[4] = {0xFF, 0xFF, 0xFF, 0xFF};
inline constexpr std::uint8_t kClear[4] = {0, 0, 0, 0};

// The pixels of a composed frame as colour names, for readable expectations:
// 'r' red, 'g' green, 'b' blue, 'w' white, '.' transparent, '?' other.
inline std::string Pixels(const std::vector<std::uint8_t>& rgba) {
    std::string names;
    for (std::size_t at = 0; at + 4 <= rgba.size(); at += 4) {
        const std::uint8_t* p = &rgba[at];
        auto is = [p](const std::uint8_t* c) { return std::equal(c, c + 4, p); };
        names += is(kRed)     ? 'r'
                 : is(kGreen) ? 'g'
                 : is(kBlue)  ? 'b'
                 : is(kWhite) ? 'w'
                 : is(kClear) ? '.'
                              : '?';
    }
    return names;
}

} // namespace kesto::gif::testing
