#pragma once
// The texts the settlement writes: amounts, level names, padded list lines,
// and the integer value of a multiplier caption. UTF-8 throughout; widths are
// counted in characters, not bytes, because the lines mix Chinese and digits.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kesto::rules {

// The plain decimal text of an amount: no leading zeros, spaces or thousands
// separators, whole values without a decimal point, "-" for negatives. A
// negated zero (sign byte 0 with magnitude 0) is written "0". Values that are
// not whole get the shortest decimal that reads back as the same double.
std::string AmountText(double value);

// "第一级" .. "第四十级" for 1..40; empty for any other value.
std::string LevelName(int level);

// The text followed by spaces up to `width` characters; a longer text stays whole.
std::string PadRight(std::string_view utf8, std::size_t width);

// The integer value of a caption such as the wealth multiplier: leading
// spaces, an optional sign and the digits that follow, the rest ignored
// ("3" -> 3, "2.5" -> 2, "" or "x" -> 0). Saturates instead of overflowing.
std::int64_t IntegerValueOfText(std::string_view text);

} // namespace kesto::rules
