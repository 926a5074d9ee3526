/*
 * Lays out the skinned window frame around the table surface. Twip constants become whole pixels
 * through TwipsToPixels. The window's size is the table's plus fixed side, title and bottom edges.
 * PlaceFrame places the frame buttons leftwards from the window's right edge.
 */
#include "client/view/layout/frame_layout.h"

#include <cmath>

namespace kesto::view {
namespace {

constexpr double kCornerTwips = 120;
constexpr double kTitleTwips = 300;
constexpr double kCloseRightTwips = 70; // right edge of the close button from the window's
constexpr double kButtonTopTwips = 25;
constexpr double kButtonGapTwips = 30;
constexpr double kDragLeftTwips = 290;
constexpr double kDragExtraTwips = 50;
constexpr double kCaptionLeftTwips = 300;
constexpr int kSideWidth = 4;
constexpr int kBottomHeight = 4;

} // namespace

int TwipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

FrameMetrics SkinFrameMetrics() {
    // The corner and title sizes are kept in twips and converted here; the side and bottom widths
    // are already pixels. For example, 300 twips give a title strip 20 pixels high.
    return {TwipsToPixels(kCornerTwips), TwipsToPixels(kTitleTwips), kSideWidth, kBottomHeight};
}

int FrameWindowWidth(int tableWidth) {
    return tableWidth + 2 * kSideWidth;
}

int FrameWindowHeight(int tableHeight) {
    return tableHeight + TwipsToPixels(kTitleTwips) + kBottomHeight;
}

FramePlaces PlaceFrame(int windowWidth, int tableWidth, int tableHeight, int buttonWidth,
                       int buttonHeight) {
    FramePlaces f;
    const int top = TwipsToPixels(kButtonTopTwips);
    f.table = {kSideWidth, TwipsToPixels(kTitleTwips), tableWidth, tableHeight};
    // The close button is placed first because the minimise button, the drag strip and the caption
    // are all measured from it. With a window 1024 wide and buttons 20 wide, close stands at 1024
    // − 5 − 20 = 999 and minimise at 999 − 2 − 20 = 977.
    f.close = {windowWidth - TwipsToPixels(kCloseRightTwips) - buttonWidth, top, buttonWidth,
               buttonHeight};
    f.minimise = {f.close.left - TwipsToPixels(kButtonGapTwips) - buttonWidth, top, buttonWidth,
                  buttonHeight};
    const int dragLeft = TwipsToPixels(kDragLeftTwips);
    // The drag strip runs from its fixed left edge up to the minimise button, so its width grows
    // and shrinks with the window. It is 3 pixels taller than the buttons.
    f.drag = {dragLeft, 0, f.minimise.left - dragLeft,
              buttonHeight + TwipsToPixels(kDragExtraTwips)};
    f.caption = {TwipsToPixels(kCaptionLeftTwips), top,
                 f.minimise.left - TwipsToPixels(kCaptionLeftTwips), 16};
    return f;
}

} // namespace kesto::view
