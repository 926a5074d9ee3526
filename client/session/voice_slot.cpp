/*
 * Picks and frees voice slots 1..4 over four taken flags, where slot n is flag n − 1.
 */
#include "client/session/voice_slot.h"

namespace kesto::session {

namespace {

int LowestFree(const std::array<bool, 4>& taken) {
    for (int slot = 1; slot <= 4; ++slot) {
        if (!taken[static_cast<std::size_t>(slot - 1)]) {
            return slot;
        }
    }
    return 0;
}

int HighestFree(const std::array<bool, 4>& taken) {
    for (int slot = 4; slot >= 1; --slot) {
        if (!taken[static_cast<std::size_t>(slot - 1)]) {
            return slot;
        }
    }
    return 0;
}

} // namespace

int DrawVoiceSlot(double draw, const std::array<bool, 4>& taken) {
    // A draw outside [0, 1), NaN included, counts as 0.
    if (!(draw >= 0 && draw < 1)) {
        draw = 0;
    }
    int freeCount = 0;
    for (bool t : taken) {
        freeCount += t ? 0 : 1;
    }
    // With taken {true, false, false, true} two slots are free. A draw of 0.7 gives r = 1 and the
    // highest free slot, 3; a draw of 0.3 gives r = 0 and the lowest, 2. With all four free, a
    // draw of 0.99 gives slot 4.
    const int r = static_cast<int>(freeCount * draw);
    if (freeCount == 4) {
        return r + 1;
    }
    if (freeCount >= 2) {
        return r != 0 ? HighestFree(taken) : LowestFree(taken);
    }
    return LowestFree(taken);
}

void ReleaseVoiceSlot(std::string& voiceSlot, std::array<bool, 4>& taken) {
    if (voiceSlot.size() == 1 && voiceSlot[0] >= '1' && voiceSlot[0] <= '4') {
        taken[static_cast<std::size_t>(voiceSlot[0] - '1')] = false;
    }
    voiceSlot.clear();
}

} // namespace kesto::session
