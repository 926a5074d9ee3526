#pragma once

namespace kesto::view {

// Every place and size on the table is a design constant times the display
// scale. Screens smaller than 1024 x 768 get the small scale and the small
// picture set.
inline constexpr double kFullScale = 1.0;
inline constexpr double kSmallScale = 0.78125;

double DisplayScaleFor(int screenWidth, int screenHeight);

// The picture tables pick their large or small set by this one test, so the
// two values of the scale can never disagree about which set is in use.
inline bool UsesLargePictures(double scale) {
    return scale >= kFullScale;
}

// A design length times the scale, rounded to whole pixels.
int ScaledLength(double designLength, double scale);

} // namespace kesto::view
