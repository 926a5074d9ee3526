// The application's icon: two cards fanned on a round-cornered felt badge,
// the front one a wild card with the gold star. It is drawn, not scaled, at
// every size a desktop asks for, and simplified at the small ones (no
// lattice, no corner pips, thicker edges) so it stays legible there.
#pragma once

#include <QImage>

namespace kesto::art {

inline constexpr int kIconSmallestSide = 16; // the smallest a desktop shows
inline constexpr int kIconLargestSide = 1024;

// A square ARGB32 picture of `side` pixels (kIconSmallestSide..
// kIconLargestSide) outside which the badge leaves every pixel transparent;
// a null image for a side out of range.
QImage DrawAppIcon(int side);

} // namespace kesto::art
