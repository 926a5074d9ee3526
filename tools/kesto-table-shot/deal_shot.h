#pragma once

#include <functional>

namespace kesto::view {
struct TableView;
}

namespace kesto::tools {

// Deals a sample hand of 13 through the hand display and the deal animation,
// batch by batch as the deal does, then arranges it, records the centre and
// lays the bottom cards face up. The animation's waits return at once.
// midDealShot, when given, is called from inside the deal while the flying
// card is halfway to position 3 in the step after the second batch, with
// the stacks of the step before on the table; the deal then runs on.
void DealSampleHand(kesto::view::TableView& view, const std::function<void()>& midDealShot = {});

} // namespace kesto::tools
