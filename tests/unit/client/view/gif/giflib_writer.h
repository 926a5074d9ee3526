// Writes GIF files with giflib's encoder: a second, independent source of
// real LZW streams (full tables, clears, long strings) for the decoder's
// tests and the benchmark's large pictures.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kesto::gif::testing {

using Rgb = std::array<std::uint8_t, 3>;

struct FrameToWrite {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices; // width * height, row-major in display order
    bool interlaced = false;
    std::vector<Rgb> localPalette; // empty: the global one; else a power of two entries
    int disposal = 0;
    int delayCs = 0;
    int transparentIndex = -1;
};

struct AnimationToWrite {
    int width = 0;
    int height = 0;
    std::vector<Rgb> globalPalette; // a power of two entries (2..256)
    std::optional<int> loopCount;
    std::vector<FrameToWrite> frames;
};

// The file giflib writes; empty when giflib refuses.
std::vector<std::uint8_t> WriteWithGiflib(const AnimationToWrite& animation);

} // namespace kesto::gif::testing
