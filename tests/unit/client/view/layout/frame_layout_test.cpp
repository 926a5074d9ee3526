#include "client/view/layout/frame_layout.h"

#include <gtest/gtest.h>

namespace kesto::view {

TEST(FrameLayout, TwipsPlacesOfTheFrameButtons) {
    const FramePlaces f = PlaceFrame(1024, 1016, 768, 18, 16);
    // 70 twips = 5 px from the right edge, top 25 twips = 2 px.
    EXPECT_EQ(f.close, (PixelRect{1024 - 5 - 18, 2, 18, 16}));
    // 30 twips = 2 px left of the close button.
    EXPECT_EQ(f.minimise, (PixelRect{1024 - 5 - 18 - 2 - 18, 2, 18, 16}));
    // The drag strip from 290 twips to the minimise button, 50 twips taller.
    EXPECT_EQ(f.drag.left, 19);
    EXPECT_EQ(f.drag.left + f.drag.width, f.minimise.left);
    EXPECT_EQ(f.drag.height, 16 + 3);
    EXPECT_EQ(f.caption.left, 20);
    // The table sits under the 300-twip title strip.
    EXPECT_EQ(f.table.top, 20);
    EXPECT_EQ(FrameWindowWidth(1016), 1024);
}

} // namespace kesto::view
