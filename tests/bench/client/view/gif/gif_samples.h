// The benchmark's pictures, written with giflib's encoder: one large
// single-frame picture in many colours and one long animation with
// transparency and every disposal.
#pragma once

#include <cstdint>
#include <vector>

namespace kesto::gif::bench {

// 1200 x 1000, 256 colours: smooth shading with fine texture, like a photo.
std::vector<std::uint8_t> LargePicture();

// 400 x 300, 120 frames: a backdrop, then sprites moving over it with
// transparency and disposals leave, background and previous in turn.
std::vector<std::uint8_t> LongAnimation();

} // namespace kesto::gif::bench
