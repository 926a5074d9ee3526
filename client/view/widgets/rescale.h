#pragma once

class QWidget;

namespace kesto::view {

// Moves and sizes every child of `parent` from one scale to another, with
// the letters of every widget below it and the pictures shown at their own
// size: what stood at a design place stands at the same design place. A
// child's font remembers its design size, so scaling back and forth does not
// drift by a pixel each time.
void RescaleChildren(QWidget& parent, double from, double to);

// The same for one widget's own font.
void RescaleFont(QWidget& widget, double from, double to);

} // namespace kesto::view
