/*
 * Tests the 16-byte wire frame. EncodeFrame writes kind, message, wParam and lParam as four
 * little-endian 32-bit words, and DecodeFrame yields a frame only for exactly 16 bytes with a
 * known kind.
 */
#include "client/net/lobby_link/window_frame.h"

#include <gtest/gtest.h>
#include <vector>

namespace kesto::lobby_link {
namespace {

TEST(WindowFrame, EncodesFourLittleEndianWords) {
    const FrameBytes bytes = EncodeFrame({FrameKind::Send, 274, 61728, 0x01020304});
    // Send is kind 2, 274 is 0x112 and 61728 is 0xF120, each written low byte first.
    const FrameBytes expected{2, 0, 0, 0, 0x12, 0x01, 0, 0, 0x20, 0xF1, 0, 0, 4, 3, 2, 1};
    EXPECT_EQ(bytes, expected);
}

TEST(WindowFrame, DecodesWhatItEncodes) {
    for (const WindowFrame frame :
         {WindowFrame{FrameKind::Post, 22, 0, 0}, WindowFrame{FrameKind::Send, 274, 61472, 0},
          WindowFrame{FrameKind::Answer, 0xFFFFFFFF, 7, 0x80000000}}) {
        const FrameBytes bytes = EncodeFrame(frame);
        EXPECT_EQ(DecodeFrame(bytes), frame);
    }
}

TEST(WindowFrame, DropsWrongSizesAndUnknownKinds) {
    const FrameBytes good = EncodeFrame({FrameKind::Post, 1125, 0, 0});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases{
        {"empty", {}},
        {"one short", {good.begin(), good.end() - 1}},
        {"one long", {good.begin(), good.end()}},
        {"kind 0", {good.begin(), good.end()}},
        {"kind 4", {good.begin(), good.end()}},
        {"kind with high bytes", {good.begin(), good.end()}},
    };
    // The cases start as copies of a good Post frame and are altered here: a seventeenth byte,
    // then the lowest or highest byte of the kind word, which is judged as a whole.
    cases[2].bytes.push_back(0);
    cases[3].bytes[0] = 0;
    cases[4].bytes[0] = 4;
    cases[5].bytes[3] = 1; // 0x01000001: kind 1 only in its lowest byte
    for (const Case& c : cases) {
        EXPECT_FALSE(DecodeFrame(c.bytes).has_value()) << c.what;
    }
}

} // namespace
} // namespace kesto::lobby_link
