#pragma once
// The wealth badge Imgwealth with its label lbwealth: the table's wealth
// multiplier, the smallest positive wealth value of the four positions. The
// only code that writes those two elements.

#include "client/model/session_state.h"

#include <array>
#include <cstdint>

namespace kesto::view {
struct TableView;
}

namespace kesto::displays {

// The smallest positive value, 0 when none is positive.
std::uint32_t TableMultiplier(const std::array<std::uint32_t, model::kPositions>& wealth);

class WealthBadge {
public:
    WealthBadge(view::TableView& view, model::SessionState& session)
        : view_(view), session_(session) {}

    // Shows a multiplier in the badge, sized for the scale and the number.
    void Show(std::uint32_t multiplier);
    void Hide();
    // The badge after a position's wealth changed: the smallest positive
    // value, or hidden when there is none.
    void ShowTableMultiplier();
    // Between tables: "0", hidden, and no position's wealth known.
    void Reset();

private:
    view::TableView& view_;
    model::SessionState& session_;
};

} // namespace kesto::displays
