// The treasure-box round's pure rules: widths, groups, the drawn box, the
// tally's size and lines, and the flight's steps.

#include "client/props/treasure_box_rules.h"

#include <gtest/gtest.h>
#include <limits>

namespace kesto::props {
namespace {

using Names = std::array<std::string, kTallyPositions>;
using Wins = std::array<double, kTallyPositions>;

// Width counts one per single-byte character and two per character GBK stores in two bytes. So
// "a金b" is 1 + 2 + 1 = 4.
TEST(TreasureBoxRules, DisplayWidthCountsDoubleByteCharactersTwice) {
    const struct {
        std::string text;
        int width;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"请选择一个宝箱打开", 18},
        {"请等待其他玩家打开宝箱", 22},
        {"a金b", 4},
        {"\xF0\x9F\x98\x80", 1}, // not in GBK: one '?'
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
    }
}

// The random value is scaled by 4, rounded half to even and held to 0..4. For example 0.375 × 4 =
// 1.5 gives 2, 1.5 × 4 = 6 is held at 4, and NaN gives 0.
TEST(TreasureBoxRules, DrawRoundsHalfToEvenAndStaysInTheGroup) {
    const struct {
        double random;
        int box;
    } cases[] = {
        {0.0, 0},   {0.124, 0}, {0.125, 0}, // 0.5 goes to 0
        {0.126, 1}, {0.375, 2},             // 1.5 goes to 2
        {0.625, 2},                         // 2.5 goes to 2
        {0.875, 4},                         // 3.5 goes to 4
        {0.999, 4}, {1.5, 4},   {-0.3, 0},  {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DrawBox(c.random), c.box) << c.random;
    }
}

// In every case position 0 gets -1. Each later position with a name or an item list takes the next
// group number in position order; the rest get -1.
TEST(TreasureBoxRules, OtherPositionsTakeGroupsInPositionOrder) {
    const struct {
        Names names;
        Names items;
        std::array<int, kTallyPositions> groups;
    } cases[] = {
        {{"me", "a", "b", "c"}, {}, {-1, 0, 1, 2}},
        {{"", "", "b", ""}, {}, {-1, -1, 0, -1}},
        {{"", "", "", ""}, {"", "", "", "x"}, {-1, -1, -1, 0}}, // an item list alone counts
        {{"", "a", "", "c"}, {}, {-1, 0, -1, 1}},
        {{}, {}, {-1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OthersGroups(c.names, c.items), c.groups);
    }
}

TEST(TreasureBoxRules, ItemListsAreSplitAndBounded) {
    // An empty string yields no lines, but empty pieces between separators are kept, so "a||"
    // gives three.
    EXPECT_TRUE(ItemLines("").empty());
    EXPECT_EQ(ItemLines("宝石x1|金条"), (std::vector<std::string>{"宝石x1", "金条"}));
    EXPECT_EQ(ItemLines("a||"), (std::vector<std::string>{"a", "", ""}));
    std::string many;
    for (int i = 0; i < 1000; ++i) {
        many += "物品|";
    }
    // The 1000 items and the empty piece after the last separator are cut to kMaxItemLines lines.
    EXPECT_EQ(static_cast<int>(ItemLines(many).size()), kMaxItemLines);
    const std::string longItem(500, 'x');
    // A single long item is cut to kMaxTextCharacters characters.
    EXPECT_EQ(ItemLines(longItem).at(0).size(), kMaxTextCharacters);
    // Cut by characters, never inside one.
    std::string wide;
    for (int i = 0; i < 100; ++i) {
        wide += "宝";
    }
    // Each 宝 is one character of width 2. A cut counted in characters therefore keeps a width of
    // exactly twice the character limit.
    EXPECT_EQ(DisplayWidth(ItemLines(wide).at(0)), 2 * static_cast<int>(kMaxTextCharacters));
}

// Increments are each win divided by the steps, so 1500 / 10 = 150 and 20 / 10 = 2. Zero steps act
// as one, so 8 stays 8, and negative or infinite wins get 0. Width traces as (2 + 4 + 1) × 14 = 98
// for "negative" and (1 + 4 + 1) × 14 = 84 for "one step".
TEST(TreasureBoxRules, TallyLayoutFromWinsAndItems) {
    const struct {
        const char* what;
        Names names;
        Names items;
        Wins wins;
        int steps;
        int digits, lines, width, height;
        std::array<float, kTallyPositions> increments;
    } cases[] = {
        // Names "张三" width 4; digits of 1500 = 4: (4 + 4 + 4) x 14.
        {"one win",
         {"张三", "李四", "", ""},
         {},
         {1500, 0, 0, 0},
         10,
         4,
         2,
         168,
         50,
         {150, 0, 0, 0}},
        {"two wins",
         {"张三", "李四", "", ""},
         {},
         {1500, 20, 0, 0},
         10,
         4,
         4,
         168,
         120,
         {150, 2, 0, 0}},
        // A negative win gets no increment and no lines; no win: one digit.
        {"negative", {"ab", "", "", ""}, {}, {-50, 0, 0, 0}, 5, 1, 0, 98, 50, {0, 0, 0, 0}},
        // The widest item wins over name + digits: (16 + 4) x 14.
        {"items",
         {"ab", "", "", ""},
         {"宝石宝石宝石宝石", "", "x|y", ""},
         {0, 0, 0, 0},
         1,
         1,
         3,
         280,
         90,
         {0, 0, 0, 0}},
        {"one step", {"a", "", "", ""}, {}, {7, 0, 0, 0}, 1, 1, 2, 84, 50, {7, 0, 0, 0}},
        {"bad steps held", {"a", "", "", ""}, {}, {8, 0, 0, 0}, 0, 1, 2, 84, 50, {8, 0, 0, 0}},
        {"not a number",
         {"a", "", "", ""},
         {},
         {std::numeric_limits<double>::infinity(), 0, 0, 0},
         4,
         1,
         0,
         84,
         50,
         {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const TallyLayout layout = LayoutTally(MakeTallyInput(c.names, c.items, c.wins), c.steps);
        EXPECT_EQ(layout.digits, c.digits) << c.what;
        EXPECT_EQ(layout.lines, c.lines) << c.what;
        EXPECT_EQ(layout.width, c.width) << c.what;
        EXPECT_EQ(layout.height, c.height) << c.what;
        EXPECT_EQ(layout.increments, c.increments) << c.what;
    }
}

// Four calls show 1000 won over 4 steps as 0, 250, 500 and 750. Each call shows the running value
// from before its own increment, so the full win appears only in FinalLines.
TEST(TreasureBoxRules, CountUpShowsOneIncrementLessThanTheStep) {
    const TallyInput input = MakeTallyInput({"甲", "乙", "丙", "丁"}, {}, {1000, -30, 0, 5});
    const TallyLayout layout = LayoutTally(input, 4);
    ASSERT_EQ(layout.digits, 4);
    // Holds the running values between calls. The caller owns it, and it must start at zero.
    std::array<double, kTallyPositions> shown{};
    // Numbers are padded on the right to the four digits of the layout. 乙, at -30, stays at 0, and
    // 丙, with no win and no items, gets no line.
    const std::vector<std::vector<std::string>> expected = {
        {"甲0   金币", "乙0   金币", "丁0   金币"},
        {"甲250 金币", "乙0   金币", "丁1   金币"}, // 1.25 rounds to 1
        {"甲500 金币", "乙0   金币", "丁2   金币"}, // 2.5 rounds to even
        {"甲750 金币", "乙0   金币", "丁4   金币"}, // 3.75
    };
    for (const auto& lines : expected) {
        EXPECT_EQ(CountUpLines(input, layout.digits, layout.increments, shown), lines);
    }
    // The final lines hold the exact wins, the negative one too, and the items.
    const TallyInput withItems =
        MakeTallyInput({"甲", "乙", "丙", "丁"}, {"", "", "钥匙|宝石", ""}, {1000, -30, 0, 2.5});
    // The final lines carry exact values: 2.5 is not rounded and -30 is padded to four. 丙's items
    // appear in place of a win line.
    EXPECT_EQ(FinalLines(withItems, 4),
              (std::vector<std::string>{"甲1000金币", "乙-30 金币", "钥匙", "宝石", "丁2.5 金币"}));
    // Lines are joined with one newline between them and none at the end.
    EXPECT_EQ(JoinLines({"a", "b"}), "a\nb");
}

TEST(TreasureBoxRules, FlightEndsOnTheTargetInFiveEqualSteps) {
    // Five points from (100, 50) toward (0, 150), each a fifth of the way further. The start is
    // not among them, and the last point is the target.
    const auto points = FlightPoints(100, 50, 0, 150);
    const double xs[] = {80, 60, 40, 20, 0};
    const double ys[] = {70, 90, 110, 130, 150};
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_DOUBLE_EQ(points[i].x, xs[i]);
        EXPECT_DOUBLE_EQ(points[i].y, ys[i]);
    }
    const auto uneven = FlightPoints(0, 0, 7, 3);
    // The first x is 7 / 5 = 1.4, and the third y is 3 × 3 / 5 = 1.8.
    EXPECT_DOUBLE_EQ(uneven[0].x, 1.4);
    EXPECT_DOUBLE_EQ(uneven[2].y, 1.8);
}

TEST(TreasureBoxRules, PlacesAreHeldInsideTheArea) {
    const struct {
        // ClampEdge keeps the edge within 0..area − size, so 990 with size 50 becomes 950. When
        // the size exceeds the area the edge is 0.
        int edge, size, area, held;
    } cases[] = {
        {10, 50, 1000, 10},
        {-40, 50, 1000, 0},
        {990, 50, 1000, 950},
        {5, 2000, 1000, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClampEdge(c.edge, c.size, c.area), c.held);
    }
    // ClampSize holds a size within 0 and the given maximum.
    EXPECT_EQ(ClampSize(-5, 100), 0);
    EXPECT_EQ(ClampSize(5000, 100), 100);
}

} // namespace
} // namespace kesto::props
