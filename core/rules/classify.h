#pragma once
// Hand-type recognition: ClassifySelection turns a selection into every reading
// it allows against the type on the table, FindSequenceReadings lists the
// straights and pair straights a selection can be read as (wild cards filling
// gaps). Pure, no allocation.

#include "core/rules/card.h"
#include "core/rules/hand_type.h"

#include <span>

namespace kesto::rules {

// `cards` in the order the play action builds it: the natural cards in hand-slot
// order, then the wild cards in hand-slot order. A selection of no cards, of
// more than 20 cards, or holding a card whose rank byte names no card (outside
// 3..17) has no reading (result 0, count 0).
Readings ClassifySelection(HandType tableType, std::span<const CardValue> cards);

// Appends to `out` every reading of the selection counted in `h` as `groups`
// consecutive ranks of `groupSize` cards each, lowest rank from 4 and highest at
// most `top`. Returns whether a reading was appended and the table did not fill
// up (a full table, 10 readings, stops the search at once).
bool FindSequenceReadings(HandType type, int groupSize, int groups, int top, const RankHistogram& h,
                          Readings& out);

} // namespace kesto::rules
