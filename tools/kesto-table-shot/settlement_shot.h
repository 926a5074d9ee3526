#pragma once

#include <QPixmap>

namespace kesto::view {
struct TableView;
}

namespace kesto::tools {

// Settles a made-up hand on the shown table: the other seats' remaining cards
// face up, the score panel's lists as the settlement computes them from a
// type-9 message, the hand list's row. Returns the table with the score
// panel drawn over it where the client places it.
QPixmap SettleSampleHand(kesto::view::TableView& view);

} // namespace kesto::tools
