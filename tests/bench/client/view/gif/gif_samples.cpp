/*
 * Builds the two giflib-written GIF files the decoder benchmarks use. One is a single 1200 x 1000
 * frame. The other is a 400 x 300 animation of 120 frames: a full backdrop every 30 frames, with
 * elliptical sprites over transparency in between. Both share a 256-colour sine palette and a
 * seeded mt19937, so each call yields the same sequence of indices.
 */
#include "tests/bench/client/view/gif/gif_samples.h"

#include "tests/unit/client/view/gif/giflib_writer.h"

#include <cmath>
#include <random>

namespace kesto::gif::bench {

namespace {

using testing::AnimationToWrite;
using testing::FrameToWrite;
using testing::Rgb;

constexpr int kPaletteSize = 256;

// Three sines, 2.1 rad apart, give red, green and blue. At i = 0, t = 0 gives 127, 236 and 16.
std::vector<Rgb> Rainbow() {
    std::vector<Rgb> palette;
    for (int i = 0; i < kPaletteSize; ++i) {
        const double t = i * 2 * 3.14159265 / kPaletteSize;
        palette.push_back({std::uint8_t(127 + 127 * std::sin(t)),
                           std::uint8_t(127 + 127 * std::sin(t + 2.1)),
                           std::uint8_t(127 + 127 * std::sin(t + 4.2))});
    }
    return palette;
}

// Smooth waves plus a little noise, quantized to the palette.
std::uint8_t Shade(int x, int y, int phase, std::mt19937& random) {
    // v lies in [-4, 4], so (v + 4) x 32 spans 0..256. Noise of -2..2 from `random() % 5 - 2` and
    // the 0xFF mask wrap values outside 0..255 modulo 256: v = 4 gives 256, which becomes 0.
    const double v = std::sin(x * 0.013 + phase * 0.2) + std::sin(y * 0.021 - phase * 0.1) +
                     std::sin((x + y) * 0.007) + std::sin(std::hypot(x - 500, y - 400) * 0.02);
    const int noise = int(random() % 5) - 2;
    return std::uint8_t((int((v + 4) * 32) + noise) & 0xFF);
}

} // namespace

std::vector<std::uint8_t> LargePicture() {
    std::mt19937 random(1);
    AnimationToWrite picture;
    picture.width = 1200;
    picture.height = 1000;
    picture.globalPalette = Rainbow();
    FrameToWrite frame;
    frame.width = picture.width;
    frame.height = picture.height;
    frame.indices.reserve(std::size_t(frame.width) * std::size_t(frame.height));
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            frame.indices.push_back(Shade(x, y, 0, random));
        }
    }
    picture.frames.push_back(std::move(frame));
    return testing::WriteWithGiflib(picture);
}

std::vector<std::uint8_t> LongAnimation() {
    std::mt19937 random(2);
    AnimationToWrite animation;
    animation.width = 400;
    animation.height = 300;
    animation.globalPalette = Rainbow();
    animation.loopCount = 0;
    constexpr int kFrames = 120;
    constexpr std::uint8_t kTransparent = 0;
    for (int i = 0; i < kFrames; ++i) {
        FrameToWrite frame;
        frame.delayCs = 4;
        // Frames 0, 30, 60 and 90 are full backdrops. They leave transparentIndex unset, and the
        // inside test below counts a negative index as fully drawn.
        if (i % 30 == 0) {
            // A whole new backdrop now and then.
            frame.width = animation.width;
            frame.height = animation.height;
            frame.disposal = 1;
        } else {
            // A sprite moving over it: a disc, transparent around it.
            frame.width = 60 + (i * 7) % 80;
            frame.height = 50 + (i * 11) % 70;
            frame.left = (i * 13) % (animation.width - frame.width);
            frame.top = (i * 9) % (animation.height - frame.height);
            frame.disposal = 1 + i % 3;
            frame.transparentIndex = kTransparent;
        }
        frame.indices.reserve(std::size_t(frame.width) * std::size_t(frame.height));
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const int dx = x - frame.width / 2;
                const int dy = y - frame.height / 2;
                // This is the ellipse test dx²/(w/2)² + dy²/(h/2)² < 1, multiplied through by
                // w²h². Backdrop frames short-circuit on the first test, so the product is only
                // formed for sprites, where at most 139² x 119² (about 2.7e8) fits an int.
                const bool inside =
                    frame.transparentIndex < 0 ||
                    dx * dx * frame.height * frame.height + dy * dy * frame.width * frame.width <
                        frame.width * frame.width * frame.height * frame.height / 4;
                // Shade takes animation coordinates with phase i, so the waves drift from frame to
                // frame.
                const std::uint8_t shade = Shade(frame.left + x, frame.top + y, i, random);
                // Setting the low bit makes every drawn index odd, so no drawn pixel equals the
                // transparent index 0.
                frame.indices.push_back(inside ? std::uint8_t(shade | 1) : kTransparent);
            }
        }
        animation.frames.push_back(std::move(frame));
    }
    return testing::WriteWithGiflib(animation);
}

} // namespace kesto::gif::bench
