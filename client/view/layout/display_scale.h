#pragma once

namespace kesto::view {

// Every place and size on the table is a design constant (the table is
// designed at 1016 x 768) times one factor, the display scale, chosen for
// the screen (screen_fit.h).
inline constexpr double kFullScale = 1.0;
// The scale the small picture set is drawn for.
inline constexpr double kSmallScale = 0.78125;
inline constexpr double kScaleStep = 1.0 / 32;
// No screen is that small, but a factor must stay positive whatever a
// screen reports.
inline constexpr double kSmallestScale = 0.25;
// From here up the table shows the large picture set (shrunk or enlarged
// from its design size); below, the small set. A whole step near halfway
// between the two sets' own scales, so neither is ever shown far from the
// size it was drawn for.
inline constexpr double kLargePicturesFrom = 0.875;

// The picture tables pick their large or small set by this one test, so the
// two values of the scale can never disagree about which set is in use.
inline bool UsesLargePictures(double scale) {
    return scale >= kLargePicturesFrom;
}

// The scale the picture set in use was drawn for.
inline double PictureSetScale(double scale) {
    return UsesLargePictures(scale) ? kFullScale : kSmallScale;
}

// How much a picture of the set in use is enlarged or shrunk on the table:
// 1 at the scale its set was drawn for.
inline double OwnSetPictureScale(double scale) {
    return scale / PictureSetScale(scale);
}

// A letter size chosen for the picture set in use, at the table's scale.
inline double SetFontSize(double sizeAtSetScale, double scale) {
    return sizeAtSetScale * OwnSetPictureScale(scale);
}

// A design length times the scale, rounded to whole pixels.
int ScaledLength(double designLength, double scale);

} // namespace kesto::view
