#pragma once
// The rules of the treasure-box round that need no widgets: text widths, the
// groups of five boxes, the drawn box of a position, the tally's size and
// lines, and the steps of a flight. Everything the plug-in hands over is
// bounded here before the round uses it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kesto::props {

inline constexpr int kTallyPositions = 4;
inline constexpr int kBoxesPerGroup = 5;
// Groups 0..3 at most: the local player, or up to three other positions.
inline constexpr int kMaxBoxGroups = 3;
// The choice countdown: seconds, and ticks of the 50 ms tick per second.
inline constexpr int kChoiceSeconds = 5;
inline constexpr int kTicksPerSecond = 20;
// Other players' pre-drawn boxes open when the waiting countdown reaches this.
inline constexpr int kOthersOpenAtSeconds = 2;
// Label widths: pixels per unit of display width.
inline constexpr int kPixelsPerWidthUnit = 14;
inline constexpr int kLabelHeight = 50;
inline constexpr int kTallyLineHeight = 30;
// Below this many tally lines the label keeps its one-caption height.
inline constexpr int kTallyFewLines = 3;
// Units added to the tally's widest line.
inline constexpr int kTallyMarginUnits = 4;
// A flight: this many moves, each followed by a wait of this many ms.
inline constexpr int kFlightMoves = 5;
inline constexpr int kFlightStepMs = 37;

// Bounds on what the plug-in hands over.
inline constexpr int kMaxItemLines = 10;              // per position
inline constexpr std::size_t kMaxTextCharacters = 40; // a name or one item line
inline constexpr double kMaxCoinWin = 999999999999.0; // twelve digits
inline constexpr int kMinTallyIntervalMs = 10;
inline constexpr int kMaxTallyIntervalMs = 5000;
inline constexpr int kMaxTallySteps = 1000;

inline constexpr std::string_view kCoinWord = "金币";
inline constexpr std::string_view kChooseText = "请选择一个宝箱打开";
inline constexpr std::string_view kWaitOthersText = "请等待其他玩家打开宝箱";
inline constexpr std::string_view kWaitPlayerText = "请等待玩家打开宝箱";

// Width of UTF-8 text: 2 for each character that takes two bytes in GBK,
// 1 for every other (a character GBK cannot hold counts 1).
int DisplayWidth(std::string_view utf8);

// The first `n` characters of UTF-8 text (broken bytes count one each).
std::string FirstCharacters(std::string_view utf8, std::size_t n);

// The item lines of a "|"-separated list: at most kMaxItemLines, each cut to
// kMaxTextCharacters; an empty list gives none.
std::vector<std::string> ItemLines(std::string_view items);

// A position takes part when its name or its item list is not empty.
bool TakesPart(std::string_view name, std::string_view items);

// The box group of each position in a round in which only other positions
// open: the k-th participating position of 1..3 gets group k, the local
// player and positions not taking part -1.
std::array<int, kTallyPositions>
OthersGroups(const std::array<std::string, kTallyPositions>& names,
             const std::array<std::string, kTallyPositions>& items);

// The box drawn from a uniform number in [0, 1): random x 4 rounded half to
// even, 0..4. Numbers outside [0, 1) are held to it.
int DrawBox(double random);

// A coin win as the plug-in delivered it, held to a finite, bounded value.
double BoundedWin(double win);
// A number as the tally writes it: integers without a fraction, others in
// their shortest form.
std::string NumberText(double value);
// `text` padded on the right with spaces to `characters` characters.
std::string PadRight(std::string text, int characters);

// What the tally shows, bounded: names cut, item lists split and bounded,
// wins bounded.
struct TallyInput {
    std::array<std::string, kTallyPositions> names{};
    std::array<std::vector<std::string>, kTallyPositions> items{};
    std::array<double, kTallyPositions> wins{};
};
TallyInput MakeTallyInput(const std::array<std::string, kTallyPositions>& names,
                          const std::array<std::string, kTallyPositions>& items,
                          const std::array<double, kTallyPositions>& wins);

struct TallyLayout {
    int nameWidth = 0;
    int digits = 1;
    int lines = 0;
    int width = 0;
    int height = 0;
    std::array<float, kTallyPositions> increments{};
};
// The tally's preparation: increments of the positive wins over `steps`
// steps, the digits of the largest win, the label's width and height.
TallyLayout LayoutTally(const TallyInput& input, int steps);

// The lines of a count-up step: one per position whose win is not 0, the
// shown value rounded; each shown value then grows by its increment.
std::vector<std::string> CountUpLines(const TallyInput& input, int digits,
                                      const std::array<float, kTallyPositions>& increments,
                                      std::array<double, kTallyPositions>& shown);

// The final tally: per position a line with the exact win (not for 0), then
// one line per item.
std::vector<std::string> FinalLines(const TallyInput& input, int digits);

// Lines joined by line breaks.
std::string JoinLines(const std::vector<std::string>& lines);

struct FlightPoint {
    double x = 0;
    double y = 0;
};
// The kFlightMoves places of a flight from (x0, y0) to (x1, y1), the last
// one the target.
std::array<FlightPoint, kFlightMoves> FlightPoints(double x0, double y0, double x1, double y1);

// A left or top edge held so that an extent of `size` stays inside [0, area].
int ClampEdge(int edge, int size, int area);
// A size held to [0, area].
int ClampSize(int size, int area);

} // namespace kesto::props
