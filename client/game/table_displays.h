#pragma once
// The owners of the table's displays that the handlers drive. Handlers call
// these; they never write the owners' widgets themselves.

#include "client/game/countdown_clock.h"
#include "client/game/seat_change_display.h"
#include "client/game/seat_panels.h"
#include "client/game/wealth_badge.h"
#include "client/model/client_records.h"
#include "client/view/table/table_view.h"

namespace kesto::game {

struct TableDisplays {
    TableDisplays(view::TableView& view, model::ClientRecords& records)
        : seatPanels(view), seatChange(view.window.Elements().information, records.session),
          clock(view.window.Elements().information), wealth(view, records.session) {}

    SeatPanels seatPanels;
    SeatChangeDisplay seatChange;
    CountdownClock clock;
    WealthBadge wealth;
};

} // namespace kesto::game
