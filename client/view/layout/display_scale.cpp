#include "client/view/layout/display_scale.h"

#include <cmath>

namespace kesto::view {

double DisplayScaleFor(int screenWidth, int screenHeight) {
    if (screenWidth < 1024 || screenHeight < 768) {
        return kSmallScale;
    }
    return kFullScale;
}

int ScaledLength(double designLength, double scale) {
    return static_cast<int>(std::lround(designLength * scale));
}

} // namespace kesto::view
