#include "client/view/layout/card_row.h"
#include "client/view/layout/display_scale.h"
#include "client/view/layout/frame_layout.h"
#include "client/view/layout/screen_fit.h"
#include "client/view/layout/table_layout.h"

#include <gtest/gtest.h>

namespace kesto::view {
namespace {

// The screens people own, whole and less a 40-pixel task bar.
struct ScreenCase {
    ScreenArea available;
    double scale;
};

constexpr int kTaskBar = 40;

TEST(DisplayScale, TheTableTakesTheLargestStepAtWhichItsFramedWindowFits) {
    const ScreenCase cases[] = {
        {{800, 600}, 0.75},
        {{800, 600 - kTaskBar}, 0.6875},
        {{1024, 768}, 0.96875},
        {{1024, 768 - kTaskBar}, 0.90625},
        {{1280, 800}, 1.0},
        {{1280, 800 - kTaskBar}, 0.9375},
        {{1366, 768}, 0.96875},
        {{1366, 768 - kTaskBar}, 0.90625},
        {{1920, 1080}, 1.375},
        {{1920, 1080 - kTaskBar}, 1.3125},
        {{2560, 1440}, 1.84375},
        {{2560, 1440 - kTaskBar}, 1.78125},
        {{3840, 2160}, 2.78125},
        {{3840, 2160 - kTaskBar}, 2.71875},
        {{1024 - kTaskBar, 768}, 0.9375}, // a bar down the side
    };
    for (const ScreenCase& c : cases) {
        const double scale = DisplayScaleFor(c.available);
        EXPECT_EQ(scale, c.scale) << c.available.width << "x" << c.available.height;
        const auto fits = [&](double s) {
            return FrameWindowWidth(ScaledLength(kTableDesignWidth, s)) <= c.available.width &&
                   FrameWindowHeight(ScaledLength(kTableDesignHeight, s)) <= c.available.height;
        };
        EXPECT_TRUE(fits(scale)) << c.available.width << "x" << c.available.height;
        EXPECT_FALSE(fits(scale + kScaleStep)) << c.available.width << "x" << c.available.height;
        // A large screen gets a table of at least 60 % of its height.
        if (c.available.height >= 1000) {
            EXPECT_GE(FrameWindowHeight(ScaledLength(kTableDesignHeight, scale)),
                      0.6 * c.available.height);
        }
    }
}

TEST(DisplayScale, ATableInAWindowOfOtherProportionsStandsCentredBetweenBars) {
    const int w = ScaledLength(kTableDesignWidth, 1.375);
    const int h = ScaledLength(kTableDesignHeight, 1.375);
    const int exactWidth = FrameWindowWidth(w);
    const int exactHeight = FrameWindowHeight(h);
    // Exactly framed: inside the frame's edge and under its title strip.
    const PixelRect exact = TableInWindow(exactWidth, exactHeight, w, h);
    EXPECT_EQ(exact, (PixelRect{4, 20, w, h}));
    // A wide window (a maximised one on a wide screen): bars left and right.
    EXPECT_EQ(TableInWindow(exactWidth + 300, exactHeight, w, h), (PixelRect{154, 20, w, h}));
    // A tall one: bars above and below.
    EXPECT_EQ(TableInWindow(exactWidth, exactHeight + 41, w, h), (PixelRect{4, 40, w, h}));
    // The window's own size gives the scale back that built it.
    EXPECT_EQ(DisplayScaleForWindow(exactWidth, exactHeight), 1.375);
    EXPECT_EQ(DisplayScaleForWindow(exactWidth + 300, exactHeight), 1.375);
    // For every step: a window built at a scale asks for no other, so showing
    // it never lays the table out again.
    for (int steps = 8; steps <= 128; ++steps) {
        const double scale = steps * kScaleStep;
        EXPECT_EQ(DisplayScaleForWindow(FrameWindowWidth(ScaledLength(kTableDesignWidth, scale)),
                                        FrameWindowHeight(ScaledLength(kTableDesignHeight, scale))),
                  scale);
    }
}

TEST(DisplayScale, AScreenThatReportsNothingGetsTheFullScaleAndATinyOneStaysPositive) {
    EXPECT_EQ(DisplayScaleFor({}), kFullScale);
    EXPECT_EQ(DisplayScaleFor({-5, 700}), kFullScale);
    EXPECT_EQ(DisplayScaleFor({100, 80}), kSmallestScale);
}

TEST(DisplayScale, ThePictureSetFollowsTheScaleAndTheTwoOldScalesKeepTheirSets) {
    EXPECT_TRUE(UsesLargePictures(kFullScale));
    EXPECT_FALSE(UsesLargePictures(kSmallScale));
    EXPECT_EQ(PictureSetScale(0.75), kSmallScale);
    EXPECT_EQ(PictureSetScale(0.96875), kFullScale);
    EXPECT_EQ(PictureSetScale(2.78125), kFullScale);
}

TEST(TableLayout, EveryArrayHasItsElementsOnceAndInOrder) {
    const struct {
        const char* name;
        int size;
    } arrays[] = {{"cardImage0", 27}, {"cardImage1", 27}, {"cardImage2", 27}, {"cardImage3", 27},
                  {"Operation", 6},   {"btnJiaofen", 4},  {"AnNiu", 9},       {"Tou", 4},
                  {"Nid", 4},         {"Cash", 4},        {"Level", 4},       {"OK", 4},
                  {"Sysmsg", 2},      {"Speak", 4},       {"imgDipai", 2},    {"shanImage", 3},
                  {"imgVorla", 4},    {"sc_chat", 2},     {"lbfont", 3},      {"Waring", 2}};
    for (const auto& a : arrays) {
        EXPECT_EQ(TableArraySize(a.name), a.size) << a.name;
        for (int i = 0; i < a.size; ++i) {
            EXPECT_TRUE(FindTableElement(a.name, i).has_value()) << a.name << "[" << i << "]";
        }
    }
    int seen = 0;
    for (const ElementPlace& place : TableDesign()) {
        for (const ElementPlace& other : TableDesign()) {
            if (&place != &other && place.name == other.name && place.index == other.index) {
                ADD_FAILURE() << place.name << " " << place.index << " is placed twice";
            }
        }
        ++seen;
    }
    EXPECT_GT(seen, 200);
}

TEST(TableLayout, TheLocalHandRowIsCentredOnItsAnchor) {
    // 27 cards run from 500 - 3.36 x 90 to its mirror image.
    EXPECT_NEAR(LocalHandCardLeft(500, 27, 0), 197.6, 1e-9);
    EXPECT_NEAR(LocalHandCardLeft(500, 27, 26) + 90, 802.4, 1e-9);
    const auto first = FindTableElement("cardImage0", 0);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(PlaceAt(*first, 1.0), (PixelRect{198, 565, 90, 120}));
    EXPECT_EQ(PlaceAt(*first, 0.78125), (PixelRect{154, 441, 70, 94}));
}

// The scales the screens above give, and the two the picture sets were
// drawn for.
constexpr double kScales[] = {0.6875,     0.75,   kSmallScale, 0.90625, 0.96875,
                              kFullScale, 1.3125, 1.375,       1.84375, 2.78125};

TEST(TableLayout, AtEveryScaleEachElementStaysOnTheTableItsDesignPlaceScaled) {
    for (const double scale : kScales) {
        const int tableWidth = ScaledLength(kTableDesignWidth, scale);
        const int tableHeight = ScaledLength(kTableDesignHeight, scale);
        for (const ElementPlace& place : TableDesign()) {
            if (place.name == "shanImage") {
                continue;
            }
            const PixelRect at = PlaceAt(place, scale);
            // Each length is rounded on its own: a right edge may gain a pixel.
            EXPECT_GE(at.left, 0) << place.name << " at " << scale;
            EXPECT_LE(at.left + at.width, tableWidth + 1) << place.name << " at " << scale;
            EXPECT_LE(at.top + at.height, tableHeight + 1) << place.name << " at " << scale;
            EXPECT_NEAR(at.left, place.left * scale, 0.5) << place.name << " at " << scale;
            EXPECT_NEAR(at.top, place.top * scale, 0.5) << place.name << " at " << scale;
        }
    }
}

TEST(TableLayout, AtEveryScaleTheLongestOwnRowIsCentredOnItsAnchorAndOnTheTable) {
    constexpr int kLongestRow = 27;
    constexpr double kAnchor = 500;
    for (const double scale : kScales) {
        const int cardWidth = ScaledLength(kLocalCardDesignWidth, scale);
        const double left = kAnchor * scale - RowSpread(kLongestRow, kLocalCardDesignWidth) * scale;
        const double right = left + CardOffsetInRow(kLongestRow - 1, cardWidth) + cardWidth;
        // The card's width is whole pixels, the spread is not: the row may
        // lean by half a pixel of card width times the row's share of it.
        EXPECT_NEAR((left + right) / 2, kAnchor * scale, RowSpread(kLongestRow, 0.5)) << scale;
        EXPECT_GE(left, 0) << scale;
        EXPECT_LE(right, ScaledLength(kTableDesignWidth, scale)) << scale;
        // The own hand's bottom stays above the chat line under it.
        const double bottom =
            ScaledLength(kHandBaseLineDesign, scale) + ScaledLength(kLocalCardDesignHeight, scale);
        const auto chat = FindTableElement("Chat");
        ASSERT_TRUE(chat.has_value());
        EXPECT_LE(bottom, PlaceAt(*chat, scale).top) << scale;
    }
}

TEST(TableLayout, ElementsOfTheHandStartHiddenAndTheTableControlsShown) {
    for (const char* name :
         {"cardImage0", "cardImage2", "Operation", "btnJiaofen", "OK", "imgDipai", "Speak"}) {
        EXPECT_TRUE(FindTableElement(name, 0)->hiddenAtStart) << name;
    }
    for (const char* name : {"Time_Img", "Number", "imgCardMove", "imgDipaiTask", "lblShow"}) {
        EXPECT_TRUE(FindTableElement(name)->hiddenAtStart) << name;
    }
    for (const char* name : {"Chat", "Bank", "imgword1", "imgword2"}) {
        EXPECT_FALSE(FindTableElement(name)->hiddenAtStart) << name;
    }
    EXPECT_FALSE(FindTableElement("AnNiu", 8)->hiddenAtStart);
    EXPECT_FALSE(FindTableElement("Sysmsg", 1)->hiddenAtStart);
}

TEST(TableLayout, EveryElementStaysOnTheTable) {
    for (const ElementPlace& place : TableDesign()) {
        if (place.name == "shanImage") {
            continue; // the right stack hangs over the edge until it gets its picture
        }
        EXPECT_GE(place.left, 0) << place.name << " " << place.index;
        EXPECT_GE(place.top, 0) << place.name << " " << place.index;
        EXPECT_LE(place.left + place.width, kTableDesignWidth) << place.name << " " << place.index;
        EXPECT_LE(place.top + place.height, kTableDesignHeight) << place.name << " " << place.index;
    }
}

} // namespace
} // namespace kesto::view
