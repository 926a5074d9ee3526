#pragma once

namespace kesto::view {
struct TableView;
}

namespace kesto::tools {

// Dresses the table as it looks in the middle of a hand (a hand of cards,
// plays at the other seats, names, bubbles, buttons, the clock), so the
// picture shows the elements that are hidden while the table waits.
void DressSampleHand(kesto::view::TableView& view);

// Fills the small windows with sample lines, so their pictures show where
// their texts fall.
void DressSampleDialogs(kesto::view::TableView& view);

} // namespace kesto::tools
