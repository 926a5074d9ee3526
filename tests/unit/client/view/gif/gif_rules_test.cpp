// The decoder's rules on small files written out byte by byte: disposal,
// transparency, interlace, loop count, delays, signatures and the blocks
// between frames.
#include "client/view/gif/gif_decoder.h"
#include "tests/unit/client/view/gif/gif_bytes.h"

#include <gtest/gtest.h>

namespace {

using namespace kesto::gif;
using namespace kesto::gif::testing;

std::vector<std::string> FramePixels(const DecodeResult& result) {
    std::vector<std::string> frames;
    for (const Frame& frame : result.animation.frames) {
        frames.push_back(Pixels(frame.rgba));
    }
    return frames;
}

struct DisposalCase {
    const char* name;
    int disposal;           // of the middle frame
    const char* thirdFrame; // what the screen shows after the third frame
};

// Screen 2x1. Frame 1 paints both pixels red; frame 2 paints the right pixel
// green with the disposal under test; frame 3 paints the left pixel blue.
// The right pixel of frame 3 shows what the disposal left behind.
TEST(GifDisposal, EachMethodLeavesTheScreenForTheNextFrame) {
    const DisposalCase cases[] = {
        {"none", 0, "bg"},
        {"leave", 1, "bg"},
        {"background clears to transparent", 2, "b."},
        {"previous restores what was under it", 3, "br"},
        {"4 reads as none", 4, "bg"},
        {"7 reads as none", 7, "bg"},
    };
    for (const DisposalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = Join({
            Header(2, 1),
            GraphicControl(1, 10), // leave, 100 ms
            ImageDescriptor(0, 0, 2, 1),
            Uncompressed(2, {0, 0}), // red red
            GraphicControl(c.disposal, 10),
            ImageDescriptor(1, 0, 1, 1),
            Uncompressed(2, {1}), // green on the right
            GraphicControl(0, 10),
            ImageDescriptor(0, 0, 1, 1),
            Uncompressed(2, {2}), // blue on the left
            Trailer(),
        });
        const DecodeResult result = DecodeGif(file);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(FramePixels(result), (std::vector<std::string>{"rr", "rg", c.thirdFrame}));
        EXPECT_EQ(result.animation.frames[1].disposal, c.disposal > 3 ? 0 : c.disposal);
    }
}

// Restoring to previous on the first frame would bring back a screen that
// never was; it reads as no disposal, so the red stays.
TEST(GifDisposal, PreviousOnTheFirstFrameReadsAsNone) {
    const Bytes file = Join({
        Header(2, 1),
        GraphicControl(3, 0), // restore to previous, on frame 1
        ImageDescriptor(0, 0, 2, 1),
        Uncompressed(2, {0, 0}), // red red
        GraphicControl(0, 0),
        ImageDescriptor(1, 0, 1, 1),
        Uncompressed(2, {1}), // green on the right
        Trailer(),
    });
    const DecodeResult result = DecodeGif(file);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(FramePixels(result), (std::vector<std::string>{"rr", "rg"}));
    EXPECT_EQ(result.animation.frames[0].disposal, 0);
}

// Restore to previous keeps restoring the screen from before that frame,
// even across several such frames in a row.
TEST(GifDisposal, PreviousAcrossSeveralFrames) {
    const Bytes file = Join({
        Header(3, 1),
        ImageDescriptor(0, 0, 3, 1),
        Uncompressed(2, {3, 3, 3}), // white white white
        GraphicControl(3, 0),
        ImageDescriptor(0, 0, 1, 1),
        Uncompressed(2, {0}), // red left, then undone
        GraphicControl(3, 0),
        ImageDescriptor(1, 0, 1, 1),
        Uncompressed(2, {1}), // green middle, then undone
        ImageDescriptor(2, 0, 1, 1),
        Uncompressed(2, {2}), // blue right
        Trailer(),
    });
    const DecodeResult result = DecodeGif(file);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(FramePixels(result), (std::vector<std::string>{"www", "rww", "wgw", "wwb"}));
}

TEST(GifTransparency, TransparentIndexLeavesWhatIsUnder) {
    const Bytes file = Join({
        Header(3, 1),
        GraphicControl(0, 0, 3), // white is transparent
        ImageDescriptor(0, 0, 3, 1),
        Uncompressed(2, {3, 0, 3}), // nothing, red, nothing
        GraphicControl(0, 0, 2),    // blue is transparent
        ImageDescriptor(0, 0, 3, 1),
        Uncompressed(2, {2, 2, 1}), // nothing, nothing, green
        Trailer(),
    });
    const DecodeResult result = DecodeGif(file);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(FramePixels(result), (std::vector<std::string>{".r.", ".rg"}));
}

// The control extension applies to the next frame only.
TEST(GifTransparency, ControlAppliesToOneFrame) {
    const Bytes file = Join({
        Header(1, 1),
        GraphicControl(0, 5, 0), // red transparent, 50 ms
        ImageDescriptor(0, 0, 1, 1),
        Uncompressed(2, {0}),
        ImageDescriptor(0, 0, 1, 1), // no control: red is a colour again
        Uncompressed(2, {0}),
        Trailer(),
    });
    const DecodeResult result = DecodeGif(file);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(FramePixels(result), (std::vector<std::string>{".", "r"}));
    EXPECT_EQ(result.animation.frames[0].delayMs, 50);
    EXPECT_EQ(result.animation.frames[1].delayMs, 0);
}

// An interlaced 1x8 frame stores rows 0; 4; 2, 6; 1, 3, 5, 7.
TEST(GifInterlace, RowsLandInTheirPasses) {
    const Bytes file = Join({
        Header(1, 8),
        ImageDescriptor(0, 0, 1, 8, true),
        Uncompressed(2, {0, 1, 2, 3, 0, 1, 2, 3}),
        Trailer(),
    });
    const DecodeResult result = DecodeGif(file);
    ASSERT_TRUE(result.ok()) << result.error;
    // rows 0..7 come from stored rows 0, 4, 2, 5, 1, 6, 3, 7
    EXPECT_EQ(FramePixels(result), (std::vector<std::string>{"rrbggbww"}));
}

TEST(GifInterlace, ShortFramesUseOnlyThePassesThatExist) {
    // Height 3: rows 0 (pass 1), 2 (pass 3), 1 (pass 4); pass 2 is empty.
    const Bytes file = Join({
        Header(1, 3),
        ImageDescriptor(0, 0, 1, 3, true),
        Uncompressed(2, {0, 2, 1}),
        Trailer(),
    });
    const DecodeResult result = DecodeGif(file);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(FramePixels(result), (std::vector<std::string>{"rgb"}));
}

Bytes LoopBlock(const char* identifier, Bytes subBlock) {
    Bytes block{0x21, 0xFF, 11}; // application extension, 11-byte identifier
    block.insert(block.end(), identifier, identifier + 11);
    block.push_back(std::uint8_t(subBlock.size())); // sub-block length
    block.insert(block.end(), subBlock.begin(), subBlock.end());
    block.push_back(0); // terminator
    return block;
}

struct LoopCase {
    const char* name;
    Bytes block;
    std::optional<int> loopCount;
};

TEST(GifLoopCount, ReadFromTheApplicationBlock) {
    const LoopCase cases[] = {
        {"no block", {}, std::nullopt},
        {"without end", LoopBlock("NETSCAPE2.0", {1, 0, 0}), 0},
        {"three passes", LoopBlock("NETSCAPE2.0", {1, 3, 0}), 3},
        {"16-bit little-endian", LoopBlock("NETSCAPE2.0", {1, 0x34, 0x12}), 0x1234},
        {"identifier in lower case", LoopBlock("netscape2.0", {1, 5, 0}), 5},
        {"another application", LoopBlock("ANIMEXTS1.0", {1, 5, 0}), std::nullopt},
        {"sub-block of another length", LoopBlock("NETSCAPE2.0", {1, 5, 0, 0}), std::nullopt},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = Join({
            Header(1, 1),
            c.block,
            ImageDescriptor(0, 0, 1, 1),
            Uncompressed(2, {0}),
            Trailer(),
        });
        const DecodeResult result = DecodeGif(file);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.animation.loopCount, c.loopCount);
    }
}

TEST(GifDelay, StoredHundredthsTimesTen) {
    const Bytes file = Join({
        Header(1, 1),
        GraphicControl(0, 0), // 0 stays 0
        ImageDescriptor(0, 0, 1, 1),
        Uncompressed(2, {0}),
        GraphicControl(0, 7), // 70 ms
        ImageDescriptor(0, 0, 1, 1),
        Uncompressed(2, {0}),
        GraphicControl(0, 65535), // the largest
        ImageDescriptor(0, 0, 1, 1),
        Uncompressed(2, {0}),
        Trailer(),
    });
    const DecodeResult result = DecodeGif(file);
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.animation.frames.size(), 3u);
    EXPECT_EQ(result.animation.frames[0].delayMs, 0);
    EXPECT_EQ(result.animation.frames[1].delayMs, 70);
    EXPECT_EQ(result.animation.frames[2].delayMs, 655350);
}

TEST(GifSignature, ComparedWithoutCase) {
    struct SignatureCase {
        const char* signature;
        bool accepted;
    };
    const SignatureCase cases[] = {{"GIF89a", true}, {"GIF87a", true},  {"gif89a", true},
                                   {"Gif87A", true}, {"GIF88a", false}, {"PNG89a", false}};
    for (const SignatureCase& c : cases) {
        SCOPED_TRACE(c.signature);
        Bytes file =
            Join({Header(1, 1), ImageDescriptor(0, 0, 1, 1), Uncompressed(2, {0}), Trailer()});
        std::copy(c.signature, c.signature + 6, file.begin());
        const DecodeResult result = DecodeGif(file);
        EXPECT_EQ(result.ok(), c.accepted) << result.error;
        EXPECT_EQ(result.usable(), c.accepted);
    }
}

// Zero bytes between blocks, comments, plain text and unknown extensions are
// passed over; a local table replaces the global one for its frame.
TEST(GifBlocks, SkippedBlocksAndLocalTable) {
    const Bytes file = Join({
        Header(2, 1),
        {0x00, 0x00},                         // stray zero bytes
        {0x21, 0xFE, 3, 'h', 'i', '!', 0},    // comment extension
        {0x21, 0x01, 2, 0xAA, 0xBB, 1, 0, 0}, // plain text extension, two sub-blocks
        {0x21, 0x42, 0},                      // unknown extension, empty
        {
            0x2C, 0, 0, 0, 0, 2, 0, 1, 0, // frame 2x1 at 0,0
            0x80,                         // local table of 2 entries
            0x00, 0x00, 0xFF,             // 0 blue
            0xFF, 0xFF, 0xFF,             // 1 white
        },
        Uncompressed(2, {1, 0}),
        {0x00}, // stray zero byte
        ImageDescriptor(0, 0, 1, 1),
        Uncompressed(2, {1}), // the global table again: green
        Trailer(),
    });
    const DecodeResult result = DecodeGif(file);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(FramePixels(result), (std::vector<std::string>{"wb", "gb"}));
}

TEST(GifScreen, SizeAndRectangleOfEachFrame) {
    const Bytes file = Join({
        Header(3, 2),
        ImageDescriptor(1, 1, 2, 1),
        Uncompressed(2, {0, 1}),
        Trailer(),
    });
    const DecodeResult result = DecodeGif(file);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.animation.width, 3);
    EXPECT_EQ(result.animation.height, 2);
    ASSERT_EQ(result.animation.frames.size(), 1u);
    const Frame& frame = result.animation.frames[0];
    EXPECT_EQ(frame.rgba.size(), 3u * 2u * 4u);
    EXPECT_EQ(Pixels(frame.rgba), "....rg");
    EXPECT_EQ(frame.left, 1);
    EXPECT_EQ(frame.top, 1);
    EXPECT_EQ(frame.frameWidth, 2);
    EXPECT_EQ(frame.frameHeight, 1);
}

} // namespace
