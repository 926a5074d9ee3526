#pragma once
// Cards and rank lists as text, for the command-line front, tests and logs:
// a card is "<rank><suit>[w][#id]" (rank code 3..17, suit d c h s for the suit
// bits 1 2 4 8, jokers carry d, w for a wild card, #id the card id, 0 when left
// out); a rank list is comma-separated codes, "-" when empty.

#include "core/rules/card.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kesto::rules {

// std::nullopt for anything but the exact form above (rank outside 3..17, id
// above 255, stray characters).
std::optional<CardValue> ParseCard(std::string_view text);

// "<rank><suit>[w]#<id>". A suit bit other than 1, 2, 4, 8 is written as d.
std::string FormatCard(CardValue card);

// Appends the codes of a comma-separated list ("-" is the empty list) to `out`,
// at most `out.size()`; returns how many, or std::nullopt when malformed or
// longer than `out`. Codes are 0..255.
std::optional<std::size_t> ParseRankList(std::string_view text, std::span<std::uint8_t> out);

// Comma-separated codes, "-" when empty.
std::string FormatRankList(std::span<const std::uint8_t> ranks);

// A whole number 0..max with nothing else around it.
std::optional<int> ParseNumber(std::string_view text, int max);

} // namespace kesto::rules
