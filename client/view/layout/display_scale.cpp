/*
 * Turns design lengths into pixels, rounding halves away from zero.
 */
#include "client/view/layout/display_scale.h"

#include <cmath>

namespace kesto::view {

int ScaledLength(double designLength, double scale) {
    return static_cast<int>(std::lround(designLength * scale));
}

} // namespace kesto::view
