#pragma once
// The wealth badge Imgwealth with its label lbwealth: the table's wealth
// multiplier, the smallest positive wealth value of the four positions.

#include "client/session/client_context.h"

#include <cstdint>

namespace kesto::session {

// The smallest positive value, 0 when none is positive.
std::uint32_t TableMultiplier(const std::array<std::uint32_t, model::kPositions>& wealth);

// Shows a multiplier in the badge, sized for the scale and the number.
void ShowWealthBadge(ClientContext& ctx, std::uint32_t multiplier);
void HideWealthBadge(ClientContext& ctx);
// The badge after a position's wealth changed: the smallest positive value,
// or hidden when there is none.
void ShowTableMultiplier(ClientContext& ctx);

} // namespace kesto::session
