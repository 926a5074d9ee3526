// The application icon at every size the package installs and at both ends
// of the range: the asked size, a transparent outside, and a badge that
// shows both cards and the star, not an empty or clipped square.
#include "client/view/art/art_icon.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

using kesto::art::DrawAppIcon;

struct Census {
    int opaque = 0;
    int red = 0;   // the card back
    int cream = 0; // the wild card's paper
    int gold = 0;  // the star and the rim
    int green = 0; // the felt
};

Census Count(const QImage& image) {
    Census census;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 255)
                continue;
            ++census.opaque;
            const int r = c.red(), g = c.green(), b = c.blue();
            if (r > 110 && g < 60 && b < 70)
                ++census.red;
            else if (r > 215 && g > 210 && b > 185)
                ++census.cream;
            else if (r > 190 && g > 120 && g < 215 && b < 110)
                ++census.gold;
            else if (g > r + 30 && g > b + 10)
                ++census.green;
        }
    }
    return census;
}

class AppIconAt : public ::testing::TestWithParam<int> {};

TEST_P(AppIconAt, HasTheAskedSizeAndATransparentOutside) {
    const int side = GetParam();
    const QImage icon = DrawAppIcon(side);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), side);
    EXPECT_EQ(icon.height(), side);
    EXPECT_TRUE(icon.hasAlphaChannel());
    for (const auto& [x, y] : {std::pair{0, 0}, {side - 1, 0}, {0, side - 1}, {side - 1, side - 1}})
        EXPECT_EQ(icon.pixelColor(x, y).alpha(), 0) << "corner " << x << "," << y;
}

TEST_P(AppIconAt, ShowsTheFeltBothCardsAndTheStar) {
    const int side = GetParam();
    const Census census = Count(DrawAppIcon(side));
    const int area = side * side;
    // The round-cornered badge covers most of the square...
    EXPECT_GT(census.opaque, area * 7 / 10);
    // ...and each part of the drawing has a share of it that shows.
    EXPECT_GT(census.green, area / 10) << "felt";
    EXPECT_GT(census.red, area / 50) << "card back";
    EXPECT_GT(census.cream, area / 25) << "wild card";
    EXPECT_GT(census.gold, area / 100) << "star and rim";
}

INSTANTIATE_TEST_SUITE_P(InstalledSizesAndRangeEnds, AppIconAt,
                         ::testing::Values(16, 24, 32, 48, 64, 128, 256,
                                           kesto::art::kIconLargestSide),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "px" + std::to_string(info.param);
                         });

TEST(AppIcon, SizesOutOfRangeGiveNoPicture) {
    for (const int side :
         {0, -16, kesto::art::kIconSmallestSide - 1, kesto::art::kIconLargestSide + 1})
        EXPECT_TRUE(DrawAppIcon(side).isNull()) << side;
}

} // namespace
