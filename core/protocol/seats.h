#pragma once
// Seats as messages name them: a mask with one bit per seat (1, 2, 4, 8 for
// the server's seats 0..3), and the screen position the client draws a seat at.

#include <cstdint>

namespace kesto::protocol {

// The number of times the mask can be halved before it is 1 or less: 1 gives
// 0, 2 gives 1, 4 gives 2, 8 gives 3. A mask with several bits set counts by
// its highest bit; 0 gives 0.
inline int SeatIndexOfMask(std::uint8_t mask) {
    int index = 0;
    while (mask > 1) {
        mask >>= 1;
        ++index;
    }
    return index;
}

inline std::uint8_t MaskOfSeatIndex(int seatIndex) {
    return static_cast<std::uint8_t>(1u << (seatIndex & 3));
}

// Screen position of a seat, 0 being the local player at the bottom, then
// left, top and right.
inline int ScreenPositionOf(int seatIndex, int ownSeatIndex) {
    return ((seatIndex - ownSeatIndex) % 4 + 8) % 4;
}

// The screen position of the seat a mask names (its low four bits), seen from
// the local player's own mask.
inline int PositionOf(std::uint8_t mask, std::uint8_t ownMask) {
    return ScreenPositionOf(SeatIndexOfMask(mask & 0x0F), SeatIndexOfMask(ownMask & 0x0F));
}

// The four seat masks in seat order.
inline constexpr std::uint8_t kSeatMasks[] = {1, 2, 4, 8};

} // namespace kesto::protocol
