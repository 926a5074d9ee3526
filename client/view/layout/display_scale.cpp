#include "client/view/layout/display_scale.h"

#include "client/view/layout/frame_layout.h"
#include "client/view/layout/table_layout.h"

#include <algorithm>
#include <cmath>

namespace kesto::view {

double DisplayScaleFor(ScreenArea available) {
    if (available.width <= 0 || available.height <= 0) {
        return kFullScale;
    }
    // The frame adds fixed pixels around the table: take them off first.
    const double widthFor = available.width - FrameWindowWidth(0);
    const double heightFor = available.height - FrameWindowHeight(0);
    const double fits = std::min(widthFor / kTableDesignWidth, heightFor / kTableDesignHeight);
    const double stepped = std::floor(fits / kScaleStep + 1e-9) * kScaleStep;
    return std::max(stepped, kSmallestScale);
}

int ScaledLength(double designLength, double scale) {
    return static_cast<int>(std::lround(designLength * scale));
}

} // namespace kesto::view
