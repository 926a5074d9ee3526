#pragma once

// Our own GIF decoder: reads a whole GIF87a/GIF89a file and composes every
// frame onto the logical screen once, at load, so showing a frame later is
// a copy. Pure C++ (no Qt), so it can be tested and fuzzed alone.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kesto::gif {

// A composed frame: the whole logical screen, RGBA8888 non-premultiplied,
// row-major, width*height*4 bytes; pixels nothing ever drew are 0,0,0,0.
struct Frame {
    std::vector<std::uint8_t> rgba;
    int delayMs = 0; // the stored delay (hundredths) times 10, as stored (0 stays 0)
    // Diagnostics: what the file said about this frame (after the decoder's
    // corrections: a disposal above 3 reads as 0, 3 on the first frame as 0).
    int disposal = 0;
    int left = 0; // the frame's rectangle as stored (before clipping to the screen)
    int top = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};

struct Animation {
    int width = 0; // logical screen
    int height = 0;
    std::optional<int> loopCount; // NETSCAPE2.0 loop count as the file says (0 = without end);
                                  // nullopt: no loop block
    std::vector<Frame> frames;
};

struct DecodeResult {
    Animation animation; // frames decoded so far, even on failure where the decoder keeps them
    std::string error;   // empty when the whole file decoded; otherwise why (one line, English)
    bool ok() const { return error.empty(); }
    bool usable() const { return !animation.frames.empty(); } // something to show
};

// The largest logical screen the decoder accepts (width*height): 16 M pixels,
// i.e. 64 MiB for one composed frame. A GIF's screen can claim up to
// 65535 x 65535 (about 4 G pixels, 16 GiB per frame) in ten bytes; anything
// above this bound is refused before allocating.
inline constexpr std::int64_t kMaxScreenPixels = std::int64_t{16} * 1024 * 1024;

// The most composed RGBA bytes the decoder keeps over all frames of one file:
// 512 MiB. Every frame is a full screen, so a file of thousands of tiny
// frames on a large screen would otherwise grow without bound. When the next
// frame would pass this bound, decoding stops with an error and the frames
// so far are kept (the animation is usable, just shorter).
inline constexpr std::int64_t kMaxComposedBytes = std::int64_t{512} * 1024 * 1024;

// The bounds one decoding keeps to; the defaults are the constants above.
// Tests pass small ones to reach them with small files.
struct DecodeLimits {
    std::int64_t maxScreenPixels = kMaxScreenPixels;
    std::int64_t maxComposedBytes = kMaxComposedBytes;
};

DecodeResult DecodeGif(std::span<const std::uint8_t> bytes);
DecodeResult DecodeGif(std::span<const std::uint8_t> bytes, const DecodeLimits& limits);

} // namespace kesto::gif
