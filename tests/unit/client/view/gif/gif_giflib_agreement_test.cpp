// Files written by giflib's encoder, whose LZW streams use the whole table
// (long strings, clears when it is full), decoded by ours and by giflib: the
// composed frames must be the same. The animations are made from a fixed
// seed, so a failure repeats.
#include "client/view/gif/gif_decoder.h"
#include "tests/unit/client/view/gif/giflib_composer.h"
#include "tests/unit/client/view/gif/giflib_writer.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using namespace kesto::gif;
using namespace kesto::gif::testing;

// Each entry takes three draws and keeps the low byte of each; the entry count is a power of two,
// the only sizes a GIF colour table allows.
std::vector<Rgb> RandomPalette(std::mt19937& random, int entries) {
    std::vector<Rgb> palette;
    for (int i = 0; i < entries; ++i) {
        palette.push_back({std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())});
    }
    return palette;
}

// Runs of one index with some noise: strings both long and short.
std::vector<std::uint8_t> RandomIndices(std::mt19937& random, int count, int colours) {
    std::vector<std::uint8_t> indices;
    indices.reserve(std::size_t(count));
    std::uint8_t current = 0;
    // Each pass picks a colour, then one time in three a run of 0 to 39 copies, otherwise one
    // copy; a run of 0 adds nothing and the loop draws again, and runs are cut at count so exactly
    // count indices come back.
    while (int(indices.size()) < count) {
        current = std::uint8_t(random() % unsigned(colours));
        const int run = random() % 3 == 0 ? int(random() % 40) : 1;
        for (int i = 0; i < run && int(indices.size()) < count; ++i) {
            indices.push_back(current);
        }
    }
    return indices;
}

// The screen is 1..90 by 1..70 with a global table of 2 to 256 entries, and half the animations
// get a loop count of 0 to 3; all fields are drawn in a fixed order from one generator, so a seed
// always gives the same file.
AnimationToWrite RandomAnimation(std::mt19937& random) {
    AnimationToWrite animation;
    animation.width = 1 + int(random() % 90);
    animation.height = 1 + int(random() % 70);
    const int globalBits = 1 + int(random() % 8);
    animation.globalPalette = RandomPalette(random, 1 << globalBits);
    if (random() % 2 == 0) {
        animation.loopCount = int(random() % 4);
    }
    const int frames = 1 + int(random() % 6);
    for (int i = 0; i < frames; ++i) {
        FrameToWrite frame;
        // Some frames reach past the screen's edge.
        frame.left = int(random() % unsigned(animation.width + 4));
        frame.top = int(random() % unsigned(animation.height + 4));
        frame.width = 1 + int(random() % unsigned(animation.width + 8));
        frame.height = 1 + int(random() % unsigned(animation.height + 8));
        // A frame with a local table takes its colour count from that table, so its indices and
        // transparent index stay within the table it uses.
        int colours = 1 << globalBits;
        if (random() % 3 == 0) {
            const int localBits = 1 + int(random() % 8);
            frame.localPalette = RandomPalette(random, 1 << localBits);
            colours = 1 << localBits;
        }
        frame.indices = RandomIndices(random, frame.width * frame.height, colours);
        // About a quarter of the frames are interlaced; disposal is 0 to 3, the delay 0 to 19
        // hundredths, and half the frames have a transparent index.
        frame.interlaced = random() % 4 == 0;
        frame.disposal = int(random() % 4);
        frame.delayCs = int(random() % 20);
        frame.transparentIndex = random() % 2 == 0 ? int(random() % unsigned(colours)) : -1;
        animation.frames.push_back(std::move(frame));
    }
    return animation;
}

void ExpectSameAnimation(const Animation& ours, const Animation& reference) {
    EXPECT_EQ(ours.width, reference.width);
    EXPECT_EQ(ours.height, reference.height);
    EXPECT_EQ(ours.loopCount, reference.loopCount);
    ASSERT_EQ(ours.frames.size(), reference.frames.size());
    for (std::size_t i = 0; i < ours.frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(ours.frames[i].delayMs, reference.frames[i].delayMs);
        // Disposal is compared as well as delay and pixels, so a decoder that composed correctly
        // but reported the wrong disposal would still fail.
        EXPECT_EQ(ours.frames[i].disposal, reference.frames[i].disposal);
        EXPECT_TRUE(ours.frames[i].rgba == reference.frames[i].rgba);
    }
}

TEST(GifAgreesWithGiflib, RandomAnimations) {
    // With a fixed seed every run writes the same 60 files, and the round number in the trace
    // points to the one that failed.
    std::mt19937 random(20240611);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<std::uint8_t> file = WriteWithGiflib(RandomAnimation(random));
        ASSERT_FALSE(file.empty());
        const auto reference = ComposeWithGiflib(file);
        ASSERT_TRUE(reference.has_value());
        const DecodeResult ours = DecodeGif(file);
        ASSERT_TRUE(ours.ok()) << ours.error;
        ExpectSameAnimation(ours.animation, *reference);
    }
}

// A picture of noise in 256 colours fills the string table many times over.
TEST(GifAgreesWithGiflib, NoiseFillsTheTableManyTimes) {
    std::mt19937 random(7);
    AnimationToWrite animation;
    animation.width = 300;
    animation.height = 200;
    animation.globalPalette = RandomPalette(random, 256);
    FrameToWrite frame;
    frame.width = 300;
    frame.height = 200;
    // Every third pixel draws from all 256 colours and the rest from the first four, so short
    // repeated strings mix with noise and the string table fills and is cleared many times over
    // 60,000 pixels.
    for (int i = 0; i < 300 * 200; ++i) {
        frame.indices.push_back(std::uint8_t(random() % (i % 3 == 0 ? 256 : 4)));
    }
    animation.frames.push_back(frame);
    const std::vector<std::uint8_t> file = WriteWithGiflib(animation);
    const auto reference = ComposeWithGiflib(file);
    ASSERT_TRUE(reference.has_value());
    // The decoder must accept the file before the comparison, and its error text is printed if it
    // does not.
    const DecodeResult ours = DecodeGif(file);
    ASSERT_TRUE(ours.ok()) << ours.error;
    ExpectSameAnimation(ours.animation, *reference);
}

} // namespace
