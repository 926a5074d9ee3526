#pragma once

#include "client/model/table_state.h"

#include <functional>

namespace kesto::view {
struct TableView;
}

namespace kesto::tools {

// Table records with every seat's layout anchors as the table reset writes
// them at display scale s.
kesto::model::TableState SampleTableState(double s);

// Deals a sample hand of 13 through the hand display and the deal animation,
// batch by batch as the deal does, then arranges it, records the centre and
// lays the bottom cards face up. The animation's waits return at once.
// midDealShot, when given, is called from inside the deal while the flying
// card is halfway to position 3 in the step after the second batch, with
// the stacks of the step before on the table; the deal then runs on.
void DealSampleHand(kesto::view::TableView& view, const std::function<void()>& midDealShot = {});

} // namespace kesto::tools
