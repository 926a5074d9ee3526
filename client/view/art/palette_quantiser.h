// Reduces the colours of a picture (all its frames together) to one GIF
// palette of at most 255 colours, leaving one entry for transparency.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

namespace kesto::art {

struct Palette {
    std::vector<QRgb> colours; // at most 255 opaque colours
    bool hasTransparency = false;
    int transparentIndex = -1; // the entry after the colours, when used
};

// Median cut over the colour histogram of every frame; a picture with 255
// colours or fewer keeps them exactly.
Palette BuildPalette(const std::vector<QImage>& frames);

// Index image of one frame in the palette (nearest colour, transparent
// pixels to the transparent index).
std::vector<std::uint8_t> MapToPalette(const QImage& frame, const Palette& palette);

} // namespace kesto::art
