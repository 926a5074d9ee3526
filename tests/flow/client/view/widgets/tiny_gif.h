#pragma once

// Small GIF files built byte by byte, so a test says exactly what the file
// holds: a 2 x 2 screen, four colours, one frame per entry.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kesto::view::testing {

// The global colour table: index 0 red, 1 green, 2 blue, 3 white.
inline constexpr std::array<std::uint32_t, 4> kTinyColours = {0xffff0000, 0xff00ff00, 0xff0000ff,
                                                              0xffffffff};

struct TinyFrame {
    int delayHundredths = 10;
    // Palette indices, row by row: top-left, top-right, bottom-left, bottom-right.
    std::array<std::uint8_t, 4> pixels = {0, 1, 2, 3};
};

// loops: the NETSCAPE2.0 count, or no loop block at all.
inline std::vector<std::uint8_t> TinyGif(const std::vector<TinyFrame>& frames,
                                         std::optional<int> loops = 0) {
    std::vector<std::uint8_t> b = {'G',  'I', 'F', '8', '9',
                                   'a',  2,   0,   2,   0, // logical screen 2 x 2
                                   0x91,                   // global table of 2^(1+1) colours
                                   0,    0};
    for (std::uint32_t colour : kTinyColours) {
        b.push_back(static_cast<std::uint8_t>(colour >> 16));
        b.push_back(static_cast<std::uint8_t>(colour >> 8));
        b.push_back(static_cast<std::uint8_t>(colour));
    }
    if (loops) {
        const std::uint8_t app[] = {0x21,
                                    0xFF,
                                    11,
                                    'N',
                                    'E',
                                    'T',
                                    'S',
                                    'C',
                                    'A',
                                    'P',
                                    'E',
                                    '2',
                                    '.',
                                    '0',
                                    3,
                                    1,
                                    static_cast<std::uint8_t>(*loops & 0xFF),
                                    static_cast<std::uint8_t>((*loops >> 8) & 0xFF),
                                    0};
        b.insert(b.end(), std::begin(app), std::end(app));
    }
    for (const TinyFrame& frame : frames) {
        const std::uint8_t control[] = {0x21,
                                        0xF9,
                                        4,
                                        0, // disposal none, no transparency
                                        static_cast<std::uint8_t>(frame.delayHundredths & 0xFF),
                                        static_cast<std::uint8_t>(frame.delayHundredths >> 8),
                                        0,
                                        0};
        b.insert(b.end(), std::begin(control), std::end(control));
        const std::uint8_t descriptor[] = {0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0};
        b.insert(b.end(), std::begin(descriptor), std::end(descriptor));
        // Minimum code size 2: clear is 4, end is 5, codes are 3 bits wide.
        // A clear before every pixel keeps the code table (and the width)
        // from growing, so the codes can be packed by hand.
        std::vector<int> codes;
        for (std::uint8_t p : frame.pixels) {
            codes.push_back(4);
            codes.push_back(p);
        }
        codes.push_back(5);
        std::vector<std::uint8_t> data;
        unsigned bits = 0;
        int count = 0;
        for (int code : codes) {
            bits |= static_cast<unsigned>(code) << count;
            count += 3;
            while (count >= 8) {
                data.push_back(static_cast<std::uint8_t>(bits & 0xFF));
                bits >>= 8;
                count -= 8;
            }
        }
        if (count > 0) {
            data.push_back(static_cast<std::uint8_t>(bits & 0xFF));
        }
        b.push_back(2);
        b.push_back(static_cast<std::uint8_t>(data.size()));
        b.insert(b.end(), data.begin(), data.end());
        b.push_back(0);
    }
    b.push_back(0x3B);
    return b;
}

} // namespace kesto::view::testing
