#pragma once
// The voice slot a newly seated player gets: a number 1..4 that chooses his
// phrase voices, drawn so that the four players at a table get different
// ones while slots are free.

#include <array>

namespace kesto::session {

// `freeCount` h is the number of positions whose slot is empty (counting the
// newcomer's), `draw` a uniform number in [0, 1). With h = 4 the slot is
// drawn from 1..4; with h = 2 or 3 a nonzero draw takes the highest free slot
// and a zero draw the lowest; with h = 1 the free slot. Returns 0 when no
// slot is free.
int DrawVoiceSlot(int freeCount, double draw, const std::array<bool, 4>& taken);

} // namespace kesto::session
