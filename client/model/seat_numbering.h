#pragma once
// Server seats are named by one-bit masks (1, 2, 4, 8); every per-position
// array of the client is indexed by screen position, 0 being the local player.

#include <cstdint>

namespace kesto::model {

// Halvings of the mask until it is at most 1: 1->0, 2->1, 4->2, 8->3, 0->0.
constexpr int SeatIndex(unsigned mask) {
    int n = 0;
    while (mask > 1) {
        mask /= 2;
        ++n;
    }
    return n;
}

// Screen position of the seat named by `mask` as seen from `ownMask`.
// Only the low nibble of a mask byte names seats.
constexpr int PositionOf(std::uint8_t mask, std::uint8_t ownMask) {
    return (SeatIndex(mask & 0x0F) - SeatIndex(ownMask & 0x0F) + 4) % 4;
}

} // namespace kesto::model
