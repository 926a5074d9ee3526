#pragma once
// One numbered window message on the wire: 16 bytes, four unsigned 32-bit
// little-endian integers kind, message, wParam, lParam. Encoding and decoding
// are pure so the wire format can be checked without sockets.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kesto::lobby_link {

inline constexpr std::size_t kFrameSize = 16;

enum class FrameKind : std::uint32_t {
    Post = 1,   // handled later by the receiver, no answer
    Send = 2,   // handled at once, answered with one Answer frame
    Answer = 3, // `message` carries the result of a send
};

struct WindowFrame {
    FrameKind kind = FrameKind::Post;
    std::uint32_t message = 0;
    std::uint32_t wParam = 0;
    std::uint32_t lParam = 0;

    friend bool operator==(const WindowFrame&, const WindowFrame&) = default;
};

using FrameBytes = std::array<std::uint8_t, kFrameSize>;

FrameBytes EncodeFrame(const WindowFrame& frame);

// Nothing when the bytes are not exactly one frame or name an unknown kind:
// such a frame is dropped by whoever receives it.
std::optional<WindowFrame> DecodeFrame(std::span<const std::uint8_t> bytes);

} // namespace kesto::lobby_link
