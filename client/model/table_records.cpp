/*
 * Returns a table's records to their between-tables state and scales fixed table pixels into each
 * position's layout anchors, which SetInitialLayoutAnchors stores in the seats.
 */
#include "client/model/table_records.h"

#include <cmath>

namespace kesto::model {

namespace {

// Table pixels at scale 1; position 0 uses only its first two.
constexpr std::array<std::array<int, 4>, model::kPositions> kAnchorPixels = {{
    {500, 400, 0, 0},
    {220, 320, 100, 330},
    {560, 240, 250, 280},
    {800, 320, 600, 330},
}};

} // namespace

void ClearSeats(model::TableState& table, model::SessionState& session) {
    for (model::SeatState& seat : table.seats) {
        // Only the picture index is released; each slot's card value, the account name and the
        // seat mask stay as they were.
        for (model::CardSlot& slot : seat.cards) {
            slot.imageIndex = -1;
        }
        seat.cardCount = 0;
        seat.isBanker = false;
        seat.handSubtotal = 0;
    }
    session.infoCount = 0;
    table.wildReference = -1;
    table.handInProgress = false;
}

LayoutAnchors InitialLayoutAnchors(double scale) {
    LayoutAnchors anchors{};
    for (std::size_t p = 0; p < anchors.size(); ++p) {
        for (std::size_t k = 0; k < 4; ++k) {
            // std::lround rounds halves away from zero, so at scale 1.25 the pixel 330 gives 412.5
            // and then 413.
            anchors[p][k] = static_cast<std::int16_t>(std::lround(kAnchorPixels[p][k] * scale));
        }
    }
    return anchors;
}

void SetInitialLayoutAnchors(model::TableState& table, double scale) {
    const LayoutAnchors anchors = InitialLayoutAnchors(scale);
    for (std::size_t p = 0; p < anchors.size(); ++p) {
        table.seats[p].layoutAnchor = anchors[p];
    }
}

} // namespace kesto::model
