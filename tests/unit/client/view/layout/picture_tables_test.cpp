/*
 * Checks the picture-id tables built for the two scales, and the helpers that pick a button's
 * normal, hover and pressed ids from them. BuildPictureTables fills every array for one scale;
 * FacePicture and the button helpers only read the result, so each test builds its tables first.
 * Expected runs are given as a first id plus a count.
 */
#include "client/view/layout/picture_tables.h"

#include <gtest/gtest.h>

namespace kesto::view {
namespace {

// 0.78125 turns 1024 x 768 into 800 x 600, the small set; 1.0 is the large set.
constexpr double kLarge = 1.0;
constexpr double kSmall = 0.78125;

struct FaceCase {
    int face;
    int large;
    int small;
};

TEST(FaceTable, BothSetsNameTheCardOfEachFace) {
    // Small ids follow 300 + 13 x suit + n, with ace and two wrapping to n = 1 and 2: face 30 is
    // suit 1, rank 14, so 300 + 13 + 1 = 314. Faces with a rank below 3, and indices outside
    // 0..63, give 0 in both sets.
    const FaceCase cases[] = {{3, 3, 303},   // 3 of diamonds
                              {13, 13, 313}, // K of diamonds
                              {14, 14, 301}, // A counts 1 in the small run
                              {15, 15, 302}, // 2 counts 2
                              {16, 16, 353}, // small joker
                              {17, 17, 354}, // big joker
                              {18, 18, 18},  // the back is shared
                              {19, 19, 316}, // 3 of clubs
                              {30, 30, 314}, // A of clubs
                              {35, 35, 329}, // 3 of hearts
                              {61, 61, 352}, // K of spades
                              {62, 62, 340}, // A of spades
                              {63, 63, 341}, // 2 of spades
                              {0, 0, 0},     {2, 0, 0},  {31, 31, 315}, {32, 0, 0}, {34, 0, 0},
                              {48, 0, 0},    {50, 0, 0}, {-1, 0, 0},    {64, 0, 0}};
    const PictureTables large = BuildPictureTables(kLarge);
    const PictureTables small = BuildPictureTables(kSmall);
    for (const FaceCase& c : cases) {
        EXPECT_EQ(FacePicture(large, c.face), c.large) << "face " << c.face;
        EXPECT_EQ(FacePicture(small, c.face), c.small) << "face " << c.face;
    }
}

// from + count must not exceed N, since std::array's operator[] does no bounds check.
template <std::size_t N>
void ExpectRun(const std::array<int, N>& table, int from, int firstId, int count) {
    for (int k = 0; k < count; ++k) {
        EXPECT_EQ(table[static_cast<std::size_t>(from + k)], firstId + k) << "entry " << from + k;
    }
}

TEST(PictureTables, LargeSet) {
    const PictureTables t = BuildPictureTables(kLarge);
    ExpectRun(t.roundButtons, 0, 150, 20);
    ExpectRun(t.roundPressed, 0, 400, 10);
    ExpectRun(t.dialogButtons, 0, 170, 8);
    ExpectRun(t.playButtons, 0, 178, 15);
    ExpectRun(t.bidButtons, 0, 750, 6);
    ExpectRun(t.portraits, 0, 240, 20);
    EXPECT_EQ(t.stacks[0], (std::array<int, 4>{441, 442, 443, 444}));
    EXPECT_EQ(t.stacks[1], (std::array<int, 4>{445, 446, 447, 448}));
    EXPECT_EQ(t.stacks[2], (std::array<int, 4>{633, 634, 635, 636}));
}

// Round buttons start with the pair 524, 525 and continue at 283, while dialog buttons and
// portraits keep the large set's ids.
TEST(PictureTables, SmallSet) {
    const PictureTables t = BuildPictureTables(kSmall);
    EXPECT_EQ(t.roundButtons[0], 524);
    EXPECT_EQ(t.roundButtons[1], 525);
    ExpectRun(t.roundButtons, 2, 283, 18);
    ExpectRun(t.roundPressed, 0, 420, 10);
    ExpectRun(t.dialogButtons, 0, 170, 8);
    ExpectRun(t.playButtons, 0, 478, 15);
    ExpectRun(t.bidButtons, 0, 760, 6);
    ExpectRun(t.portraits, 0, 240, 20);
    EXPECT_EQ(t.stacks[0], (std::array<int, 4>{433, 434, 435, 436}));
    EXPECT_EQ(t.stacks[1], (std::array<int, 4>{437, 438, 439, 440}));
    EXPECT_EQ(t.stacks[2], (std::array<int, 4>{643, 644, 645, 646}));
}

// Bid bubbles hold the green set's 730..735 and the blue set's 738..743, with entries 6 and 7 left
// 0 between them. The fourth ready mark repeats the first.
TEST(PictureTables, BubblesAndReadyMarksAreTheSameInBothSets) {
    for (double scale : {kLarge, kSmall}) {
        const PictureTables t = BuildPictureTables(scale);
        ExpectRun(t.playBubbles, 0, 860, 16);
        EXPECT_EQ(t.playBubbles[16], 471);
        EXPECT_EQ(t.playBubbles[17], 472);
        ExpectRun(t.bidBubbles, 0, 730, 6);
        EXPECT_EQ(t.bidBubbles[6], 0);
        EXPECT_EQ(t.bidBubbles[7], 0);
        ExpectRun(t.bidBubbles, 8, 738, 6);
        ExpectRun(t.bidBubbles, 14, 650, 6);
        EXPECT_EQ(t.readyMarks, (std::array<int, 4>{280, 281, 282, 280}));
    }
}

struct RoundCase {
    double scale;
    int button;
    bool showStart;
    ButtonPictures pictures;
};

TEST(RoundButtons, EachButtonWearsItsEntries) {
    // Buttons 0 and 1 take entries 2b and 2b + 1, later buttons 2b + 2 and 2b + 3, pressed from
    // roundPressed[b]. Button 2 with showStart instead takes entries 4, 5 and roundPressed[9],
    // giving 154, 155, 409 rather than 156, 157, 402. Button 8 ignores showStart.
    const RoundCase cases[] = {
        {kLarge, 0, true, {150, 151, 400}}, {kLarge, 1, true, {152, 153, 401}},
        {kLarge, 2, true, {154, 155, 409}}, {kLarge, 2, false, {156, 157, 402}},
        {kLarge, 3, true, {158, 159, 403}}, {kLarge, 8, false, {168, 169, 408}},
        {kSmall, 0, true, {524, 525, 420}}, {kSmall, 1, true, {283, 284, 421}},
        {kSmall, 2, true, {285, 286, 429}}, {kSmall, 2, false, {287, 288, 422}},
        {kSmall, 8, true, {299, 300, 428}},
    };
    for (const RoundCase& c : cases) {
        const PictureTables t = BuildPictureTables(c.scale);
        EXPECT_EQ(RoundButtonPictures(t, c.button, c.showStart), c.pictures)
            << "AnNiu(" << c.button << ") at " << c.scale << (c.showStart ? " start" : "");
    }
    EXPECT_EQ(RoundButtonPictures(BuildPictureTables(kLarge), 9, true), ButtonPictures{});
}

TEST(PlayButtons, FirstThreeNameAPressedEntryTheOthersNone) {
    const PictureTables t = BuildPictureTables(kLarge);
    // The first three buttons take three entries each; later ones take two, so button 3 starts at
    // entry 9 (178 + 9 = 187) and gets pressed id 0.
    EXPECT_EQ(PlayButtonPictures(t, 0), (ButtonPictures{178, 179, 180}));
    EXPECT_EQ(PlayButtonPictures(t, 1), (ButtonPictures{181, 182, 183}));
    EXPECT_EQ(PlayButtonPictures(t, 2), (ButtonPictures{184, 185, 186}));
    EXPECT_EQ(PlayButtonPictures(t, 3), (ButtonPictures{187, 188, 0}));
    EXPECT_EQ(PlayButtonPictures(t, 4), (ButtonPictures{189, 190, 0}));
    EXPECT_EQ(PlayButtonPictures(t, 5), (ButtonPictures{191, 192, 0}));
    const PictureTables s = BuildPictureTables(kSmall);
    EXPECT_EQ(PlayButtonPictures(s, 0), (ButtonPictures{478, 479, 480}));
    EXPECT_EQ(PlayButtonPictures(s, 5), (ButtonPictures{491, 492, 0}));
}

TEST(OtherButtons, BidPhraseAndWarehouse) {
    const PictureTables t = BuildPictureTables(kLarge);
    // The small set adds 10 to bid-button ids (752 to 762) and 6 to pass ids (770 to 776). Button
    // 3 leaves the run for 766, and pass kind 0 has no pictures.
    EXPECT_EQ(BidButtonPictures(t, 0), (ButtonPictures{750, 751, 0}));
    EXPECT_EQ(BidButtonPictures(t, 2), (ButtonPictures{754, 755, 0}));
    // The bid pass names the word it declines (不叫, 不抢, 不踢), never the
    // play pass "不出".
    EXPECT_EQ(BidButtonPictures(t, 3), (ButtonPictures{766, 767, 0}));
    EXPECT_EQ(BidPassPictures(t, 2), (ButtonPictures{768, 769, 0}));
    EXPECT_EQ(BidPassPictures(t, 3), (ButtonPictures{770, 771, 0}));
    EXPECT_EQ(BidPassPictures(BuildPictureTables(kSmall), 3), (ButtonPictures{776, 777, 0}));
    EXPECT_EQ(BidPassPictures(t, 0), ButtonPictures{});
    EXPECT_EQ(BidButtonPictures(BuildPictureTables(kSmall), 1), (ButtonPictures{762, 763, 0}));
    // Phrase buttons are picked from the scale itself, not from built tables.
    EXPECT_EQ(PhraseButtonPictures(kLarge, 0).normal, 516);
    EXPECT_EQ(PhraseButtonPictures(kLarge, 1).normal, 517);
    EXPECT_EQ(PhraseButtonPictures(kSmall, 0).normal, 520);
    EXPECT_EQ(PhraseButtonPictures(kSmall, 1).normal, 521);
    EXPECT_EQ(WarehouseButtonPictures().normal, 600);
}

} // namespace
} // namespace kesto::view
