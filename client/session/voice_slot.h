#pragma once
// The voice slot a newly seated player gets: a number 1..4 that chooses his
// phrase voices, drawn so that the four players at a table get different
// ones. Pure rules over the four taken flags.

#include <array>
#include <string>

namespace kesto::session {

// `draw` is a uniform number in [0, 1). h, the number of free slots, decides:
// with all four free the slot is drawn from 1..4; with two or three free a
// nonzero draw takes the highest free slot and a zero draw the lowest; with
// one free, that one. Never a taken slot; 0 when none is free.
int DrawVoiceSlot(double draw, const std::array<bool, 4>& taken);

// A position's voice slot ("1".."4", or empty) is given back: the flag is
// cleared and the text emptied. Anything else in the text frees nothing.
void ReleaseVoiceSlot(std::string& voiceSlot, std::array<bool, 4>& taken);

} // namespace kesto::session
