/*
 * Works out, from a Stretch mode, the control's size and the picture's size, two results: the size
 * the picture is drawn at and the size the control should take. A mode outside 0..4 draws the
 * picture at its own size and leaves the control's size as it was.
 */
#include "client/view/widgets/gif_stretch.h"

#include <algorithm>

namespace kesto::view {
namespace {

// The factor that fits the picture into the control keeping its shape. An
// empty picture has nothing to fit and is left at factor 0.
double UniformFactor(Extent control, Extent picture) {
    if (picture.width <= 0 || picture.height <= 0) {
        return 0;
    }
    // Example: a 100×50 picture in a 300×60 control gives min(3, 1.2) = 1.2, so it is drawn
    // 120×60.
    return std::min(control.width / picture.width, control.height / picture.height);
}

Extent Scaled(Extent picture, double factor) {
    return {picture.width * factor, picture.height * factor};
}

} // namespace

bool IsStretchMode(int mode) {
    return mode >= kStretchUnscaled && mode <= kStretchPictureSize;
}

Extent DrawnGifSize(int mode, Extent control, Extent picture) {
    switch (mode) {
    case kStretchUniform:
        return Scaled(picture, UniformFactor(control, picture));
    case kStretchFill:
        return control;
    case kStretchShrinkOnly:
        // Capped at 1, so a 40×40 picture in a 200×200 control stays 40×40.
        return Scaled(picture, std::min(UniformFactor(control, picture), 1.0));
    case kStretchUnscaled:
    case kStretchPictureSize:
    default:
        return picture;
    }
}

Extent ControlSizeAfterStretch(int mode, Extent control, Extent picture) {
    switch (mode) {
    case kStretchUnscaled:
        return {std::min(control.width, picture.width), std::min(control.height, picture.height)};
    case kStretchUniform:
    case kStretchShrinkOnly:
        return DrawnGifSize(mode, control, picture);
    case kStretchPictureSize:
        return picture;
    case kStretchFill:
    default:
        return control;
    }
}

} // namespace kesto::view
