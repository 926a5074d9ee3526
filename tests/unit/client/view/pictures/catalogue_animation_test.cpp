// Animated pictures carry several frames with delays; the looping ones say
// so, the bomb plays once.
#include "client/view/pictures/picture_catalogue.h"
#include "tests/unit/client/view/pictures/gif_reader.h"

#include <gtest/gtest.h>

namespace {

using kesto::view::PictureCatalogue;

struct AnimationCase {
    int id;
    bool loops;
};

TEST(PictureCatalogueAnimation, AnimatedPicturesHaveFramesAndDelays) {
    const AnimationCase cases[] = {{196, true}, {197, true}, {198, true}, {852, true},
                                   {855, true}, {856, true}, {859, true}, {880, true},
                                   {881, true}, {896, false}};
    PictureCatalogue catalogue;
    for (const AnimationCase& entry : cases) {
        SCOPED_TRACE(entry.id);
        const GifFacts facts = ReadGifFacts(catalogue.GifBytes(entry.id));
        ASSERT_TRUE(facts.readable);
        EXPECT_GT(facts.frames, 1);
        EXPECT_GT(facts.shortestDelayCs, 0);
        EXPECT_EQ(facts.loopsForever, entry.loops);
    }
}

TEST(PictureCatalogueAnimation, StillPicturesHaveOneFrame) {
    PictureCatalogue catalogue;
    for (int id : {3, 18, 150, 240, 355, 650, 810}) {
        SCOPED_TRACE(id);
        const GifFacts facts = ReadGifFacts(catalogue.GifBytes(id));
        ASSERT_TRUE(facts.readable);
        EXPECT_EQ(facts.frames, 1);
        EXPECT_FALSE(facts.loopsForever);
    }
}

// Cards and buttons have rounded corners that must not show a square of
// colour over the table.
TEST(PictureCatalogueAnimation, RoundedPicturesAreTransparentAtTheCorner) {
    PictureCatalogue catalogue;
    for (int id : {3, 16, 18, 301, 150, 178, 750, 196, 896}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(ReadGifFacts(catalogue.GifBytes(id)).hasTransparency);
        EXPECT_EQ(qAlpha(catalogue.Pixmap(id).toImage().pixel(0, 0)), 0);
    }
}

} // namespace
