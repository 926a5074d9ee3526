/*
 * Converts card values and rank lists to and from their short text forms, with ParseNumber as the
 * digit reader under both parsers. FormatRankList output reads back through ParseRankList to the
 * same codes. FormatCard output reads back through ParseCard for ranks 3..17 with one of the four
 * suit bits.
 */
#include "core/rules/card_text.h"

namespace kesto::rules {

std::optional<int> ParseNumber(std::string_view text, int max) {
    // Six digits at most keep v below 1,000,000, so the running value cannot overflow int; leading
    // zeros pass, so "007" reads as 7.
    if (text.empty() || text.size() > 6) {
        return std::nullopt;
    }
    int v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        v = v * 10 + (c - '0');
    }
    if (v > max) {
        return std::nullopt;
    }
    return v;
}

std::optional<CardValue> ParseCard(std::string_view text) {
    std::size_t i = 0;
    // The rank is every leading digit; with none the rank is empty and ParseNumber rejects it.
    // E.g. "15hw#7" gives rank 15, hearts, wild, id 7.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    const auto rank = ParseNumber(text.substr(0, i), kRankHighest);
    if (!rank || !IsCardRank(*rank) || i >= text.size()) {
        return std::nullopt;
    }
    std::uint8_t suit = 0;
    switch (text[i++]) {
    case 'd':
        suit = kSuitDiamonds;
        break;
    case 'c':
        suit = kSuitClubs;
        break;
    case 'h':
        suit = kSuitHearts;
        break;
    case 's':
        suit = kSuitSpades;
        break;
    default:
        return std::nullopt;
    }
    bool wild = false;
    if (i < text.size() && text[i] == 'w') {
        wild = true;
        ++i;
    }
    int id = 0;
    if (i < text.size()) {
        if (text[i] != '#') {
            return std::nullopt;
        }
        // Everything after '#' must be digits up to 255, so a bare "#" or trailing characters
        // fail.
        const auto parsed = ParseNumber(text.substr(i + 1), 255);
        if (!parsed) {
            return std::nullopt;
        }
        id = *parsed;
    }
    return MakeCard(static_cast<std::uint8_t>(*rank), suit, wild, static_cast<std::uint8_t>(id));
}

std::string FormatCard(CardValue card) {
    static constexpr char kSuits[] = {'d', 'c', 'h', 's'};
    char suit = 'd';
    // The four single suit bits map through BitIndex to 0..3; any other value falls through and
    // keeps 'd'.
    switch (SuitBitOf(card)) {
    case kSuitDiamonds:
    case kSuitClubs:
    case kSuitHearts:
    case kSuitSpades:
        suit = kSuits[SuitIndexOf(card)];
        break;
    default:
        break;
    }
    // The standsFor nibble is not written, so it does not survive a round trip through the text.
    std::string text = std::to_string(RankOf(card));
    text += suit;
    if (IsWild(card)) {
        text += 'w';
    }
    text += '#';
    text += std::to_string(CardIdOf(card));
    return text;
}

std::optional<std::size_t> ParseRankList(std::string_view text, std::span<std::uint8_t> out) {
    if (text == "-") {
        return 0;
    }
    std::size_t n = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const auto code = ParseNumber(text.substr(0, comma), 255);
        // An empty element ("", "3,,4" or a trailing comma) fails in ParseNumber. A list longer
        // than out fails before writing past it, and the codes already written stay in out.
        if (!code || n >= out.size()) {
            return std::nullopt;
        }
        out[n++] = static_cast<std::uint8_t>(*code);
        if (comma == std::string_view::npos) {
            return n;
        }
        text.remove_prefix(comma + 1);
    }
}

std::string FormatRankList(std::span<const std::uint8_t> ranks) {
    if (ranks.empty()) {
        return "-";
    }
    std::string text;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(ranks[i]);
    }
    return text;
}

} // namespace kesto::rules
