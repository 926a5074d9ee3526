#pragma once

#include "client/view/layout/table_layout.h"

namespace kesto::view {

// The skinned frame is laid out in twips, 15 to a pixel.
inline constexpr int kTwipsPerPixel = 15;
int TwipsToPixels(double twips);

struct FrameMetrics {
    int cornerWidth;  // corner pieces of the skin, unscaled
    int titleHeight;  // the title strip
    int sideWidth;    // left and right edges around the table surface
    int bottomHeight; // bottom edge
};
FrameMetrics SkinFrameMetrics();

// Places of the frame's own elements for a window of a given width, with
// the frame buttons as large as their pictures.
struct FramePlaces {
    PixelRect table;    // Pic1 inside the frame
    PixelRect close;    // ImgClose(0)
    PixelRect minimise; // ImgMin(0)
    PixelRect drag;     // LbMove
    PixelRect caption;  // lcaption
};
FramePlaces PlaceFrame(int windowWidth, int tableWidth, int tableHeight, int buttonWidth,
                       int buttonHeight);

// The window's size for a table surface of the given size.
int FrameWindowWidth(int tableWidth);
int FrameWindowHeight(int tableHeight);

} // namespace kesto::view
