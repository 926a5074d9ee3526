/*
 * Pure helpers for the treasure-box round and its tally: trimming names and item lists, choosing a
 * box from a random number, sizing the tally label, building its text and moving and clamping
 * images. MakeTallyInput trims and bounds the raw score fields once; LayoutTally derives the
 * label's size, digit width and per-step increments from that input. CountUpLines is then called
 * once per step with those increments and a shown array it advances, and FinalLines gives the
 * closing text. Widths are counted in GBK bytes.
 */
#include "client/props/treasure_box_rules.h"

#include "core/protocol/gbk.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kesto::props {

int DisplayWidth(std::string_view utf8) {
    // Encoding gives one byte for a single-byte character and for one GBK
    // cannot hold ('?'), two for a double-byte one: the byte count is the width.
    return static_cast<int>(protocol::Utf8ToGbk(utf8).size());
}

// Advances by whole UTF-8 sequences; the min guards a last sequence whose length runs past the
// end. "ab" with n 5 stops after two characters.
std::string FirstCharacters(std::string_view utf8, std::size_t n) {
    std::size_t at = 0;
    for (std::size_t count = 0; count < n && at < utf8.size(); ++count) {
        at += protocol::Utf8SequenceLength(utf8, at);
    }
    return std::string(utf8.substr(0, std::min(at, utf8.size())));
}

// Splits at '|', keeps at most kMaxItemLines pieces and trims each. Empty input gives no lines,
// but "a|" gives "a" and an empty line, since an empty piece still counts.
std::vector<std::string> ItemLines(std::string_view items) {
    std::vector<std::string> lines;
    if (items.empty()) {
        return lines;
    }
    std::size_t from = 0;
    while (static_cast<int>(lines.size()) < kMaxItemLines) {
        const std::size_t bar = items.find('|', from);
        const std::string_view item =
            items.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from);
        lines.push_back(FirstCharacters(item, kMaxTextCharacters));
        if (bar == std::string_view::npos) {
            break;
        }
        from = bar + 1;
    }
    return lines;
}

bool TakesPart(std::string_view name, std::string_view items) {
    return !name.empty() || !items.empty();
}

// Positions 1..3 that take part are numbered in order, the rest and position 0 stay -1. With only
// 1 and 3 taking part: {-1, 0, -1, 1}.
std::array<int, kTallyPositions>
OthersGroups(const std::array<std::string, kTallyPositions>& names,
             const std::array<std::string, kTallyPositions>& items) {
    std::array<int, kTallyPositions> groups{-1, -1, -1, -1};
    int k = 0;
    for (std::size_t l = 1; l < kTallyPositions; ++l) {
        if (TakesPart(names[l], items[l])) {
            groups[l] = k++;
        }
    }
    return groups;
}

// The !(>=) test also catches NaN, so NaN and negatives become 0 and values over 1 become 1.
// Halves round to even: a scaled 2.5 gives 2, 3.5 gives 4.
int DrawBox(double random) {
    if (!(random >= 0.0)) {
        random = 0.0;
    }
    random = std::min(random, 1.0);
    const double scaled = random * (kBoxesPerGroup - 1);
    const double below = std::floor(scaled);
    const double fraction = scaled - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) {
        rounded = below + 1;
    }
    return std::clamp(static_cast<int>(rounded), 0, kBoxesPerGroup - 1);
}

// NaN and infinite wins count as 0; the rest are clamped to plus or minus kMaxCoinWin.
double BoundedWin(double win) {
    if (!std::isfinite(win)) {
        return 0.0;
    }
    return std::clamp(win, -kMaxCoinWin, kMaxCoinWin);
}

// Whole values within kMaxCoinWin print without a decimal point: 12.0 gives "12", 12.5 gives
// "12.5" in to_chars' shortest form.
std::string NumberText(double value) {
    char buffer[64];
    if (value == std::trunc(value) && std::fabs(value) <= kMaxCoinWin) {
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
        return std::string(buffer, end.ptr);
    }
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

// Pads by byte count, not display width, and never shortens the text.
std::string PadRight(std::string text, int characters) {
    const int have = static_cast<int>(text.size());
    if (have < characters) {
        text.append(static_cast<std::size_t>(characters - have), ' ');
    }
    return text;
}

TallyInput MakeTallyInput(const std::array<std::string, kTallyPositions>& names,
                          const std::array<std::string, kTallyPositions>& items,
                          const std::array<double, kTallyPositions>& wins) {
    TallyInput input;
    for (std::size_t p = 0; p < kTallyPositions; ++p) {
        input.names[p] = FirstCharacters(names[p], kMaxTextCharacters);
        input.items[p] = ItemLines(items[p]);
        input.wins[p] = BoundedWin(wins[p]);
    }
    return input;
}

// steps is clamped to 1..kMaxTallySteps, so the division never sees zero. Each positive win adds
// two lines and an increment; each item line adds one line. Wins {0, 250, 0, 40} give largest 250
// and digits 3; with no positive win, digits is 1.
TallyLayout LayoutTally(const TallyInput& input, int steps) {
    steps = std::clamp(steps, 1, kMaxTallySteps);
    TallyLayout layout;
    for (const std::string& name : input.names) {
        layout.nameWidth = std::max(layout.nameWidth, DisplayWidth(name));
    }
    double largest = 0;
    bool anyWin = false;
    int widestItem = 0;
    for (std::size_t p = 0; p < kTallyPositions; ++p) {
        const double win = input.wins[p];
        if (win > 0) {
            anyWin = true;
            largest = std::max(largest, win);
            layout.increments[p] = static_cast<float>(win / steps);
            layout.lines += 2;
        }
        for (const std::string& item : input.items[p]) {
            widestItem = std::max(widestItem, DisplayWidth(item));
            ++layout.lines;
        }
    }
    layout.digits = anyWin ? static_cast<int>(NumberText(largest).size()) : 1;
    layout.width = (std::max(layout.nameWidth + layout.digits, widestItem) + kTallyMarginUnits) *
                   kPixelsPerWidthUnit;
    // Below kTallyFewLines lines the label keeps its fixed height.
    layout.height = layout.lines < kTallyFewLines ? kLabelHeight : kTallyLineHeight * layout.lines;
    return layout;
}

namespace {

std::string CoinLine(const std::string& name, double value, int digits) {
    return name + PadRight(NumberText(value), digits) + std::string(kCoinWord);
}

} // namespace

// Each nonzero win prints its shown value rounded, then shown grows by its increment, so the
// caller keeps shown between steps.
std::vector<std::string> CountUpLines(const TallyInput& input, int digits,
                                      const std::array<float, kTallyPositions>& increments,
                                      std::array<double, kTallyPositions>& shown) {
    std::vector<std::string> lines;
    for (std::size_t p = 0; p < kTallyPositions; ++p) {
        if (input.wins[p] == 0) {
            continue;
        }
        lines.push_back(CoinLine(input.names[p], std::nearbyint(shown[p]), digits));
        shown[p] += increments[p];
    }
    return lines;
}

// Prints the exact win rather than the counted value, followed by that position's item lines,
// positions 0 to 3 in order.
std::vector<std::string> FinalLines(const TallyInput& input, int digits) {
    std::vector<std::string> lines;
    for (std::size_t p = 0; p < kTallyPositions; ++p) {
        if (input.wins[p] != 0) {
            lines.push_back(CoinLine(input.names[p], input.wins[p], digits));
        }
        for (const std::string& item : input.items[p]) {
            lines.push_back(item);
        }
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            out += '\n';
        }
        out += lines[i];
    }
    return out;
}

// i starts at 1, so the start point is left out and the last point equals (x1, y1).
std::array<FlightPoint, kFlightMoves> FlightPoints(double x0, double y0, double x1, double y1) {
    std::array<FlightPoint, kFlightMoves> points{};
    for (int i = 1; i <= kFlightMoves; ++i) {
        points[static_cast<std::size_t>(i - 1)] = {x0 + i * (x1 - x0) / kFlightMoves,
                                                   y0 + i * (y1 - y0) / kFlightMoves};
    }
    return points;
}

// Keeps the element inside the area; when it is larger than the area the edge goes to 0.
int ClampEdge(int edge, int size, int area) {
    return std::clamp(edge, 0, std::max(0, area - size));
}

// Negative sizes and a negative area both give 0.
int ClampSize(int size, int area) {
    return std::clamp(size, 0, std::max(0, area));
}

} // namespace kesto::props
