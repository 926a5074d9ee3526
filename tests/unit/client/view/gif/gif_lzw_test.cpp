// The LZW codes of the image data: width growth, strings defined by the code
// that uses them, clear codes, and the full table that keeps its width until
// a clear comes. Codes are listed with the width the decoder must read them at.
#include "client/view/gif/gif_decoder.h"
#include "tests/unit/client/view/gif/gif_bytes.h"
#include "tests/unit/client/view/gif/giflib_composer.h"

#include <gtest/gtest.h>

namespace {

using namespace kesto::gif;
using namespace kesto::gif::testing;

// Minimum code size 2: roots 0..3, clear 4, end 5, first free entry 6.
constexpr int kClear = 4;
constexpr int kEnd = 5;

DecodeResult DecodeCodes(int width, int height, const std::vector<Code>& codes) {
    const Bytes file = Join({
        Header(width, height),
        ImageDescriptor(0, 0, width, height),
        ImageData(2, PackCodes(codes)),
        Trailer(),
    });
    return DecodeGif(file);
}

std::string FirstFrame(const DecodeResult& result) {
    return result.usable() ? Pixels(result.animation.frames[0].rgba) : "";
}

TEST(GifLzw, CodesWidenWhenTheTableReachesTheNextPowerOfTwo) {
    const DecodeResult result = DecodeCodes(7, 1,
                                            {
                                                {kClear, 3},
                                                {0, 3}, // "0"
                                                {1, 3}, // "1", entry 6 = "01"
                                                {2, 3}, // "2", entry 7 = "12": next is 8, width 4
                                                {6, 4}, // "01", entry 8 = "20"
                                                {8, 4}, // "20", entry 9 = "012"
                                                {kEnd, 4},
                                            });
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(FirstFrame(result), "rgbrgbr");
}

// A code may name the entry it is defining itself: the previous string plus
// its own first index.
TEST(GifLzw, CodeThatDefinesItsOwnEntry) {
    const DecodeResult result = DecodeCodes(6, 1,
                                            {
                                                {kClear, 3},
                                                {1, 3}, // "1"
                                                {6, 3}, // entry 6 = "1" + "1": "11"
                                                {7, 3}, // entry 7 = "11" + "1": "111"; width 4
                                                {kEnd, 4},
                                            });
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(FirstFrame(result), "gggggg");
}

TEST(GifLzw, ClearCodeResetsWidthAndTable) {
    const DecodeResult result = DecodeCodes(5, 1,
                                            {
                                                {kClear, 3},
                                                {0, 3},
                                                {1, 3},
                                                {2, 3}, // width is 4 from here
                                                {kClear, 4},
                                                {3, 3}, // back to 3 bits
                                                {3, 3},
                                                {kEnd, 3},
                                            });
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(FirstFrame(result), "rgbww");
}

// Roots only: each one after the first defines an entry, so 4091 roots fill
// entries 6..4095. The full table keeps 12-bit codes and its entries until a
// clear code comes (a clear is not required at once).
TEST(GifLzw, FullTableKeepsItsWidthUntilAClear) {
    std::vector<Code> codes{{kClear, 3}};
    std::vector<int> expected;
    int nextFree = 6;
    int width = 3;
    constexpr int kRootsToFill = 4096 - 6 + 1;
    for (int i = 0; i < kRootsToFill; ++i) {
        codes.push_back({i % 4, width});
        expected.push_back(i % 4);
        if (i > 0 && nextFree < 4096) {
            ++nextFree;
            if (nextFree == (1 << width) && width < 12) {
                ++width;
            }
        }
    }
    ASSERT_EQ(nextFree, 4096);
    ASSERT_EQ(width, 12);
    codes.push_back({3, 12});    // a root: the table is full, nothing added
    codes.push_back({4095, 12}); // the last entry: the last two roots
    codes.push_back({kClear, 12});
    codes.push_back({0, 3}); // back to 3 bits
    codes.push_back({1, 3});
    codes.push_back({kEnd, 3});
    expected.push_back(3);
    expected.push_back((kRootsToFill - 2) % 4);
    expected.push_back((kRootsToFill - 1) % 4);
    expected.push_back(0);
    expected.push_back(1);
    ASSERT_EQ(expected.size(), 64u * 64u);

    const Bytes file = Join({
        Header(64, 64),
        ImageDescriptor(0, 0, 64, 64),
        ImageData(2, PackCodes(codes)),
        Trailer(),
    });
    const DecodeResult result = DecodeGif(file);
    ASSERT_TRUE(result.ok()) << result.error;
    const char names[] = "rgbw";
    std::string expectedPixels;
    for (int index : expected) {
        expectedPixels += names[index];
    }
    EXPECT_EQ(FirstFrame(result), expectedPixels);
    // giflib reads the same stream the same way.
    const auto reference = ComposeWithGiflib(file);
    ASSERT_TRUE(reference.has_value());
    EXPECT_EQ(Pixels(reference->frames[0].rgba), expectedPixels);
}

// Extra indices past the rectangle are dropped; a stream that ends before
// the rectangle is full leaves the rest as it was.
TEST(GifLzw, DataLongerOrShorterThanTheRectangle) {
    const DecodeResult longer =
        DecodeCodes(2, 1, {{kClear, 3}, {0, 3}, {1, 3}, {kClear, 3}, {2, 3}, {3, 3}, {kEnd, 3}});
    ASSERT_TRUE(longer.ok()) << longer.error;
    EXPECT_EQ(FirstFrame(longer), "rg");
    const DecodeResult shorter = DecodeCodes(4, 1, {{kClear, 3}, {2, 3}, {kEnd, 3}});
    ASSERT_TRUE(shorter.ok()) << shorter.error;
    EXPECT_EQ(FirstFrame(shorter), "b...");
    // No end code: eight 3-bit codes fill three bytes exactly.
    const DecodeResult noEnd = DecodeCodes(
        6, 1, {{kClear, 3}, {2, 3}, {1, 3}, {kClear, 3}, {2, 3}, {1, 3}, {kClear, 3}, {2, 3}});
    ASSERT_TRUE(noEnd.ok()) << noEnd.error;
    EXPECT_EQ(FirstFrame(noEnd), "bgbgb.");
}

} // namespace
