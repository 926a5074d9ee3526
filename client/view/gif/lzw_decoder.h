// The variable-length-code LZW of GIF image data, decoding palette indices
// into one contiguous buffer. Internal to the GIF decoder.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kesto::gif::detail {

// The smallest and largest LZW minimum code size a frame may declare: two
// bits is the least the format allows even for two colours, eight bits covers
// the largest colour table.
inline constexpr int kMinLzwCodeSize = 2;
inline constexpr int kMaxLzwCodeSize = 8;

// Codes never grow past 12 bits, so the string table has 4096 entries.
inline constexpr int kMaxCodeBits = 12;
inline constexpr std::uint32_t kTableSize = 1u << kMaxCodeBits;

// The reader loads four bytes at a time: the compressed data must be followed
// by this many readable bytes (their value does not matter).
inline constexpr std::size_t kLzwInputPadding = 4;
// One code expands to at most one table entry (< 4096 bytes), copied in
// 8-byte steps: the output buffer needs this much room past `limit`.
inline constexpr std::size_t kLzwOutputSlack = kTableSize + 16;

enum class LzwEnd {
    Finished,  // the end code, or `limit` indices decoded
    DataEnded, // the compressed data ran out before the end code
    BadCode,   // a code past the next free table entry, or a string code with no string before it
};

struct LzwResult {
    std::size_t indices = 0; // how many indices were written (at most `limit`)
    LzwEnd end = LzwEnd::Finished;
};

// Decodes the compressed data (the frame's sub-blocks joined) into `out`,
// stopping after `limit` indices. `minCodeSize` must lie in
// kMinLzwCodeSize..kMaxLzwCodeSize.
LzwResult DecodeLzw(int minCodeSize, const std::uint8_t* data, std::size_t size, std::uint8_t* out,
                    std::size_t limit);

} // namespace kesto::gif::detail
