/*
 * Packs a WindowFrame into its fixed 16-byte wire form and reads it back, refusing input of any
 * other length or with a kind other than 1, 2 or 3.
 */
#include "client/net/lobby_link/window_frame.h"

namespace kesto::lobby_link {
namespace {

void PutU32LE(FrameBytes& out, std::size_t at, std::uint32_t value) {
    // Least significant byte first: 0x01020304 at offset 4 fills bytes 4 to 7 with 04 03 02 01.
    for (std::size_t i = 0; i < 4; ++i) {
        out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::uint32_t GetU32LE(std::span<const std::uint8_t> in, std::size_t at) {
    std::uint32_t value = 0;
    // The caller must supply at least at + 4 bytes; DecodeFrame checks for exactly 16 first.
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    }
    return value;
}

bool IsKnownKind(std::uint32_t kind) {
    return kind == static_cast<std::uint32_t>(FrameKind::Post) ||
           kind == static_cast<std::uint32_t>(FrameKind::Send) ||
           kind == static_cast<std::uint32_t>(FrameKind::Answer);
}

} // namespace

FrameBytes EncodeFrame(const WindowFrame& frame) {
    FrameBytes out{};
    PutU32LE(out, 0, static_cast<std::uint32_t>(frame.kind));
    PutU32LE(out, 4, frame.message);
    PutU32LE(out, 8, frame.wParam);
    PutU32LE(out, 12, frame.lParam);
    return out;
}

std::optional<WindowFrame> DecodeFrame(std::span<const std::uint8_t> bytes) {
    // The length is checked before the kind, so a short buffer is never read.
    if (bytes.size() != kFrameSize) {
        return std::nullopt;
    }
    const std::uint32_t kind = GetU32LE(bytes, 0);
    if (!IsKnownKind(kind)) {
        return std::nullopt;
    }
    return WindowFrame{static_cast<FrameKind>(kind), GetU32LE(bytes, 4), GetU32LE(bytes, 8),
                       GetU32LE(bytes, 12)};
}

} // namespace kesto::lobby_link
