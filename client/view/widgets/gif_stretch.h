#pragma once

// How an animated picture meets its control: the five scaling modes of the
// control's Stretch property as plain arithmetic, without widgets. Sizes are
// in the container's units; the picture is always drawn from the control's
// top-left corner.

namespace kesto::view {

enum GifStretchMode : int {
    kStretchUnscaled = 0,    // drawn at its own size, the control no larger than it
    kStretchUniform = 1,     // scaled keeping its shape to fit the control
    kStretchFill = 2,        // scaled in each direction to fill the control
    kStretchShrinkOnly = 3,  // like uniform, but never enlarged
    kStretchPictureSize = 4, // drawn at its own size, the control takes that size
};

inline constexpr int kDefaultStretch = kStretchUniform;

struct Extent {
    double width = 0;
    double height = 0;
    friend bool operator==(const Extent&, const Extent&) = default;
};

bool IsStretchMode(int mode);

// The size the picture is drawn at inside a control of size `control`.
Extent DrawnGifSize(int mode, Extent control, Extent picture);

// The control's size once a picture is loaded or the mode changes.
Extent ControlSizeAfterStretch(int mode, Extent control, Extent picture);

} // namespace kesto::view
