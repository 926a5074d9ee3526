#pragma once
// The scale a screen gives the table: the largest step of kScaleStep at which
// the framed table window fits what the screen offers (steps of 1/32 keep the
// table's height in whole pixels and make 0.78125 one of them).

#include "client/view/layout/display_scale.h"
#include "client/view/layout/table_layout.h"

namespace kesto::view {

// The part of a screen a window may cover: the screen less its panels and
// task bars (QScreen::availableGeometry).
struct ScreenArea {
    int width = 0;
    int height = 0;
};

// The table's scale for a screen: the largest step at which the framed
// window fits the area. An area that reports nothing (no screen) gets the
// full scale.
double DisplayScaleFor(ScreenArea available);

// The scale a window of a given size gives the table: the same rule as a
// screen's, for a window the player resized or maximised.
inline double DisplayScaleForWindow(int width, int height) {
    return DisplayScaleFor({width, height});
}

// Where the table surface of `tableWidth` x `tableHeight` stands in a framed
// window of a given size: centred in what the frame leaves, so that a window
// of other proportions than the table's shows bars beside or above it.
PixelRect TableInWindow(int windowWidth, int windowHeight, int tableWidth, int tableHeight);

} // namespace kesto::view
