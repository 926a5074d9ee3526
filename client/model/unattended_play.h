#pragma once
// Unattended play: the boss key hides the table and its turns then run by
// their short countdowns; restoring the window brings the player back.
// Pure rules over the table state.

#include "client/model/table_state.h"

namespace kesto::model {

// The countdown of a turn once the player is back at the table.
inline constexpr std::int16_t kAttendedCountdownSeconds = 20;

// F1: hidden mode; the full boss key (from the table surface, or after the
// time-outs) also hides the bids and stops counting time-outs.
void EnterUnattendedPlay(model::TableState& table, bool full);

// The window restored: every hidden flag clear, no time-out counted, and the
// turns last their normal length again.
void LeaveUnattendedPlay(model::TableState& table);

} // namespace kesto::model
