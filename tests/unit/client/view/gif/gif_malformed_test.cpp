// Damaged and hostile files: each ends in its documented outcome (a clean
// failure, or the frames decoded so far), never a crash. The sanitizer build
// runs these too.
#include "client/view/gif/gif_decoder.h"
#include "tests/unit/client/view/gif/gif_bytes.h"

#include <gtest/gtest.h>

namespace {

using namespace kesto::gif;
using namespace kesto::gif::testing;

// Two frames with a loop block and controls: every kind of block once.
Bytes SmallAnimation() {
    return Join({
        Header(2, 2),
        {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0},
        GraphicControl(2, 10, 3), // restore to background, 100 ms, white transparent
        ImageDescriptor(0, 0, 2, 2),
        Uncompressed(2, {0, 1, 3, 2}),
        GraphicControl(0, 20),
        ImageDescriptor(1, 0, 1, 2),
        Uncompressed(2, {2, 2}),
        Trailer(),
    });
}

void ExpectWellFormed(const DecodeResult& result) {
    for (const Frame& frame : result.animation.frames) {
        ASSERT_EQ(frame.rgba.size(),
                  std::size_t(result.animation.width) * std::size_t(result.animation.height) * 4);
    }
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
}

// Cut at every length: the outcome is a failure that keeps the frames decoded
// so far (a frame cut inside its data is shown as far as it goes), except a
// cut that only loses the trailer, which reads as the whole file.
TEST(GifMalformed, TruncatedAtEveryOffset) {
    const Bytes whole = SmallAnimation();
    const DecodeResult full = DecodeGif(whole);
    ASSERT_TRUE(full.ok()) << full.error;
    ASSERT_EQ(full.animation.frames.size(), 2u);
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        const Bytes part(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
        const DecodeResult result = DecodeGif(part);
        ExpectWellFormed(result);
        EXPECT_LE(result.animation.frames.size(), 2u);
        if (cut == whole.size() - 1) {
            EXPECT_TRUE(result.ok()) << result.error; // only the trailer is missing
            EXPECT_EQ(result.animation.frames.size(), 2u);
        }
        if (result.ok()) {
            // Lost nothing but blocks after a whole frame.
            for (std::size_t i = 0; i < result.animation.frames.size(); ++i) {
                EXPECT_EQ(result.animation.frames[i].rgba, full.animation.frames[i].rgba);
            }
        } else {
            EXPECT_FALSE(result.error.empty());
        }
        // The first frame, once decoded whole, is the same as in the whole file.
        if (result.animation.frames.size() == 2) {
            EXPECT_EQ(result.animation.frames[0].rgba, full.animation.frames[0].rgba);
        }
    }
}

struct MalformedCase {
    const char* name;
    Bytes file;
    bool ok;
    std::vector<std::string> frames; // the frames kept, as pixel names
    const char* errorHas;            // part of the error; "" when ok
};

Bytes OneFrame(int width, int height, Bytes frameBlocks) {
    return Join({Header(width, height), frameBlocks, Trailer()});
}

Bytes ScreenOf(int width, int height) {
    return OneFrame(width, height, Join({ImageDescriptor(0, 0, 1, 1), Uncompressed(2, {0})}));
}

TEST(GifMalformed, EachCaseHasItsOutcome) {
    const Bytes frameRed = Join({ImageDescriptor(0, 0, 2, 1), Uncompressed(2, {0, 0})});
    const MalformedCase cases[] = {
        {"LZW minimum code size 1",
         OneFrame(2, 1, Join({ImageDescriptor(0, 0, 2, 1), ImageData(1, {0x00})})),
         false,
         {},
         "code size 1"},
        {"LZW minimum code size 9",
         OneFrame(2, 1, Join({ImageDescriptor(0, 0, 2, 1), ImageData(9, {0x00})})),
         false,
         {},
         "code size 9"},
        {"bad code size after a good frame",
         OneFrame(2, 1, Join({frameRed, ImageDescriptor(0, 0, 2, 1), ImageData(0, {0x00})})),
         false,
         {"rr"},
         "frame 2: LZW minimum code size 0"},
        {"code past the next free entry keeps what came before",
         OneFrame(3, 1,
                  Join({ImageDescriptor(0, 0, 3, 1),
                        ImageData(2, PackCodes({{4, 3}, {1, 3}, {7, 3}, {5, 3}}))})),
         false,
         {"g.."},
         "LZW code"},
        {"string code right after a clear",
         OneFrame(3, 1,
                  Join({ImageDescriptor(0, 0, 3, 1),
                        ImageData(2, PackCodes({{4, 3}, {6, 3}, {5, 3}}))})),
         false,
         {"..."},
         "LZW code"},
        {"screen of 0x0", ScreenOf(0, 0), false, {}, "no area"},
        {"screen of 0x5", ScreenOf(0, 5), false, {}, "no area"},
        {"screen of 65535x65535", ScreenOf(65535, 65535), false, {}, "larger than"},
        {"screen of 65535x1 is small enough", ScreenOf(65535, 1), true, {}, ""},
        {"frame reaching past the screen is clipped",
         OneFrame(2, 2, Join({ImageDescriptor(1, 1, 2, 2), Uncompressed(2, {0, 1, 2, 3})})),
         true,
         {"...r"},
         ""},
        {"frame wholly outside the screen draws nothing",
         OneFrame(2, 1, Join({ImageDescriptor(5, 0, 2, 1), Uncompressed(2, {0, 1})})),
         true,
         {".."},
         ""},
        {"frame of 0x0 draws nothing",
         OneFrame(2, 1, Join({ImageDescriptor(0, 0, 0, 0), Uncompressed(2, {0})})),
         true,
         {".."},
         ""},
        {"frame of 65535x65535 reaching the screen is refused",
         OneFrame(
             2, 1,
             Join({frameRed, ImageDescriptor(0, 0, 65535, 65535, true), Uncompressed(2, {0})})),
         false,
         {"rr"},
         "frame 2: a frame of 65535x65535"},
        {"palette index past a table of two leaves the pixel transparent",
         Join({{'G', 'I', 'F', '8', '9', 'a', 4, 0, 1, 0, 0x80, 0, 0}, // 4x1, table of 2
               {0xFF, 0, 0, 0, 0xFF, 0},                               // red, green
               ImageDescriptor(0, 0, 4, 1),
               Uncompressed(2, {0, 2, 1, 3}),
               Trailer()}),
         true,
         {"r.g."},
         ""},
        {"no colour table at all draws nothing",
         Join({{'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x00, 0, 0}, // 2x1, no global table
               ImageDescriptor(0, 0, 2, 1),
               Uncompressed(2, {0, 1}),
               Trailer()}),
         true,
         {".."},
         ""},
        {"no trailer", Join({Header(2, 1), frameRed}), true, {"rr"}, ""},
        {"a byte no block starts with ends the file",
         Join({Header(2, 1), frameRed, {0x99}, ImageDescriptor(0, 0, 1, 1), Uncompressed(2, {1})}),
         true,
         {"rr"},
         ""},
        {"no frames at all", Join({Header(2, 1), Trailer()}), false, {}, "no frames"},
        {"short control block is ignored",
         Join({Header(2, 1), {0x21, 0xF9, 2, 0x09, 5, 0}, frameRed, Trailer()}),
         true,
         {"rr"},
         ""},
        {"cut inside an extension keeps the frames before",
         Join({Header(2, 1), frameRed, {0x21, 0xFE, 10, 'a'}}),
         false,
         {"rr"},
         "extension"},
        {"cut inside the local table",
         Join({Header(2, 1), {0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0x81, 1}}),
         false,
         {},
         "local colour table"},
        {"not a GIF", Bytes{'h', 'e', 'l', 'l', 'o'}, false, {}, "not a GIF"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult result = DecodeGif(c.file);
        ExpectWellFormed(result);
        EXPECT_EQ(result.ok(), c.ok) << result.error;
        EXPECT_NE(result.error.find(c.errorHas), std::string::npos) << result.error;
        if (c.frames.empty() && c.ok) {
            EXPECT_TRUE(result.usable());
            continue;
        }
        std::vector<std::string> frames;
        for (const Frame& frame : result.animation.frames) {
            frames.push_back(Pixels(frame.rgba));
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(result.usable(), !c.frames.empty());
    }
}

// Thousands of tiny frames on a large screen would each be a whole screen:
// decoding stops at the bound on composed bytes, keeping the frames that fit.
TEST(GifMalformed, ManyFramesStopAtTheComposedBytesBound) {
    Bytes file = Header(10, 10);
    for (int i = 0; i < 1000; ++i) {
        const Bytes frame = Join({ImageDescriptor(0, 0, 1, 1), Uncompressed(2, {i % 4})});
        file.insert(file.end(), frame.begin(), frame.end());
    }
    file.push_back(0x3B);
    DecodeLimits limits;
    limits.maxComposedBytes = 10 * 10 * 4 * 25 + 399; // room for 25 frames, not 26
    const DecodeResult result = DecodeGif(file, limits);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("frame 26: the composed frames"), std::string::npos)
        << result.error;
    EXPECT_EQ(result.animation.frames.size(), 25u);
    EXPECT_TRUE(DecodeGif(file).ok());
}

TEST(GifMalformed, ScreenAboveThePixelBoundIsRefusedBeforeAllocating) {
    DecodeLimits limits;
    limits.maxScreenPixels = 99;
    const DecodeResult refused = DecodeGif(ScreenOf(10, 10), limits);
    EXPECT_FALSE(refused.usable());
    EXPECT_EQ(refused.animation.width, 0);
    EXPECT_NE(refused.error.find("larger than 99 pixels"), std::string::npos) << refused.error;
    limits.maxScreenPixels = 100;
    EXPECT_TRUE(DecodeGif(ScreenOf(10, 10), limits).ok());
}

} // namespace
