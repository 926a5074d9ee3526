#pragma once
// Which portrait and which ready mark a player gets: pure rules over the
// player record, so they are tested without widgets.

#include <optional>
#include <string_view>

namespace kesto::model {

inline constexpr int kPortraitCount = 20;

// The portrait number 0..19 of an avatar id: "m1".."m10" give 0..9 and
// "w1".."w10" give 10..19; a number of 10 or more wraps to the first
// portrait of its kind. Nothing for an id whose number characters are not
// digits or whose portrait falls outside 0..19 ("m0"). An id of neither two
// nor three characters gets the first portrait.
std::optional<int> PortraitNumber(std::string_view avatarId);

// The ready mark's coin tier: below 20000, up to 59999, 60000 and more.
int ReadyMarkTier(double coins);

} // namespace kesto::model
