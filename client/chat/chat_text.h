#pragma once
// The text rules of the chat that need no widgets: the word filter, the
// wrapping of a line for the chat window's list, and the one-line form of
// text from outside. Text is UTF-32 so that every rule counts characters.

#include "client/view/layout/one_line.h"

#include <string>
#include <string_view>
#include <vector>

namespace kesto::chat {

// Widths of the chat window's list, in single-byte character widths.
inline constexpr int kWrapWidthLarge = 44; // display scale 1
inline constexpr int kWrapWidthSmall = 31; // small screens

// Every entry of the filter list removed, in the list's order, compared
// exactly (case matters). Nothing is masked: the words disappear.
std::u32string FilterChatText(std::u32string text);

// The lines a text takes in the chat window's list at width `width`: the
// first line as it is, the following ones indented by one space. A wide
// (two-byte) character counts 2, any other 1. Stops at the first NUL.
std::vector<std::u32string> WrapLines(std::u32string_view text, int width);

// Width of one character in the wrapping: 1 for what is one byte, 2 for what
// takes two.
int CharacterWidth(char32_t c);

// Every occurrence of `what` replaced; an empty `what` changes nothing.
std::u32string ReplaceAll(std::u32string text, std::u32string_view what, std::u32string_view with);

// Line-breaking characters turned into spaces: a received line stays one
// line wherever it is shown, so it can never pass for a second, system line.
using view::OneLine;

// The first n characters (all of them when shorter).
std::u32string FirstCharacters(std::u32string_view text, std::size_t n);

} // namespace kesto::chat
