/*
 * Picks the display scale for a screen area. It estimates the scale from the space left after the
 * frame, then steps down by kScaleStep until the rounded framed window fits. TableInWindow centres
 * the table in whatever a larger window leaves spare.
 */
#include "client/view/layout/screen_fit.h"

#include "client/view/layout/frame_layout.h"
#include "client/view/layout/table_layout.h"

#include <algorithm>
#include <cmath>

namespace kesto::view {

namespace {

// The test uses the rounded pixel sizes rather than the raw products, since rounding can push a
// window a pixel past the area.
bool Fits(ScreenArea area, double scale) {
    return FrameWindowWidth(ScaledLength(kTableDesignWidth, scale)) <= area.width &&
           FrameWindowHeight(ScaledLength(kTableDesignHeight, scale)) <= area.height;
}

} // namespace

double DisplayScaleFor(ScreenArea available) {
    if (available.width <= 0 || available.height <= 0) {
        return kFullScale;
    }
    // The frame adds fixed pixels around the table: take them off first,
    // then step down until the rounded lengths fit too.
    const double widthFor = available.width - FrameWindowWidth(0);
    const double heightFor = available.height - FrameWindowHeight(0);
    const double estimate = std::min(widthFor / kTableDesignWidth, heightFor / kTableDesignHeight);
    const int smallest = static_cast<int>(std::lround(kSmallestScale / kScaleStep));
    // The search starts one step above the floor of the estimate and never below 8 steps (0.25 ×
    // 32); the loop then descends from there.
    int steps = std::max(static_cast<int>(std::floor(estimate / kScaleStep)) + 1, smallest);
    // At the smallest step the loop stops, and that step is answered even if the window still does
    // not fit.
    while (steps > smallest && !Fits(available, steps * kScaleStep)) {
        --steps;
    }
    return steps * kScaleStep;
}

PixelRect TableInWindow(int windowWidth, int windowHeight, int tableWidth, int tableHeight) {
    const FramePlaces frame = PlaceFrame(windowWidth, tableWidth, tableHeight, 0, 0);
    // A window smaller than its table gives negative spare space. This is clamped to 0, so the
    // table keeps the frame's own offset.
    const int spareWidth = windowWidth - FrameWindowWidth(tableWidth);
    const int spareHeight = windowHeight - FrameWindowHeight(tableHeight);
    return {frame.table.left + std::max(0, spareWidth / 2),
            frame.table.top + std::max(0, spareHeight / 2), tableWidth, tableHeight};
}

} // namespace kesto::view
