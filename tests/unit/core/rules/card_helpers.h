/*
 * Test-table helpers that turn card text such as "10h" into CardValues. Card throws
 * invalid_argument on any text that ParseCard rejects, so a typo in a table fails its test instead
 * of becoming a wrong card. Cards splits on runs of spaces and makes no empty tokens, and Ints
 * widens rank bytes to ints for comparisons.
 */
#pragma once
// Cards written as text in test tables: "10h", "7sw#12" (see card_text.h).

#include "core/rules/card_text.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kesto::rules::test {

inline CardValue Card(std::string_view text) {
    const auto card = ParseCard(text);
    if (!card) {
        throw std::invalid_argument("bad card in test table: " + std::string(text));
    }
    return *card;
}

// Space-separated cards.
inline std::vector<CardValue> Cards(std::string_view text) {
    std::vector<CardValue> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') {
            ++i;
        }
        if (i > start) {
            out.push_back(Card(text.substr(start, i - start)));
        }
    }
    return out;
}

inline std::vector<int> Ints(std::span<const std::uint8_t> ranks) {
    return std::vector<int>(ranks.begin(), ranks.end());
}

} // namespace kesto::rules::test
