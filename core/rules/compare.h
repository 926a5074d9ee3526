#pragma once
// The one comparison rule: does a play (type and ranks) beat the play on the
// table. Used by the client before it sends a play, by the server when it
// validates one, and by the hint search's callers.

#include "core/rules/hand_type.h"

#include <cstdint>
#include <span>

namespace kesto::rules {

// The card counts are the lengths of the rank lists. Only the highest rank code
// of each list matters, so the lists need no particular order and are not
// changed (call SortRanksDescending where a sorted list is wanted).
//
// Different types: the play beats when its code is higher and above 4 (triples,
// bombs and the 4s outrank what they are laid on). Same type and count: singles,
// pairs, sequences and triples compare their highest rank in the strength order
// (a 3 beats up to the two, only a joker beats a 3); any bomb beats a bomb; the
// 4s never beat their own kind. Same type, different count: only bombs beat
// (the joker pair against a four of a kind, either way).
bool BeatsTablePlay(HandType type, std::span<const std::uint8_t> ranks, HandType tableType,
                    std::span<const std::uint8_t> tableRanks);

// The same rule over the client's fixed rank lists (the first n and tableCount
// entries): both lists are left sorted, largest code first, because the hint
// search and the later plays read the table play's first rank as its highest.
bool BeatsTablePlay(std::uint8_t* rankList, int n, HandType type, std::uint8_t* tableRanks,
                    int tableCount, HandType tableType);

} // namespace kesto::rules
