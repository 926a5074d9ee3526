/*
 * Text helpers for the settlement panel: AmountText writes doubles without exponents, LevelName
 * spells levels 1 to 40 in Chinese numerals, PadRight pads by UTF-8 characters rather than bytes,
 * and IntegerValueOfText reads a leading integer leniently.
 */
#include "core/rules/settlement_text.h"

#include "core/protocol/text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace kesto::rules {

std::string AmountText(double value) {
    if (value == 0) {
        return "0"; // also for -0.0
    }
    // Shortest round-trip digits in fixed notation: 1e19 is written out in
    // full, never with an exponent.
    std::array<char, 400> buf{};
    const auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
    // If to_chars reports an error, the text is chosen from the value itself: nan, or inf with the
    // value's sign.
    if (ec != std::errc{}) {
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    }
    return std::string(buf.data(), end);
}

std::string LevelName(int level) {
    if (level < 1 || level > 40) {
        return {};
    }
    static constexpr std::array<std::string_view, 10> kDigits = {"",   "一", "二", "三", "四",
                                                                 "五", "六", "七", "八", "九"};
    // For example, 7 gives 第七级. 10 splits into tens 1 and units 0, giving 第十级 without a leading 一.
    // 23 gives 第二十三级, and 40 gives 第四十级 because kDigits[0] is empty.
    const int tens = level / 10;
    const int units = level % 10;
    std::string name = "第";
    if (tens > 1) {
        name += kDigits[static_cast<std::size_t>(tens)];
    }
    if (tens > 0) {
        name += "十";
    }
    name += kDigits[static_cast<std::size_t>(units)];
    name += "级";
    return name;
}

std::string PadRight(std::string_view utf8, std::size_t width) {
    std::string padded(utf8);
    // Width counts characters, not bytes; text already at or past the width comes back unchanged,
    // not cut.
    const std::size_t have = protocol::Utf8CharacterCount(utf8);
    if (have < width) {
        padded.append(width - have, ' ');
    }
    return padded;
}

std::int64_t IntegerValueOfText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Reads spaces, an optional sign and the digits up to the first non-digit: no digits gives 0,
    // and "  12x" gives 12. Past the int64 maximum the value stays at the maximum instead of
    // overflowing.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return negative ? -value : value;
}

} // namespace kesto::rules
