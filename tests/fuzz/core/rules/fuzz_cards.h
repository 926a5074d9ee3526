#pragma once
// Cards from fuzzer bytes: two bytes per card. The first is the rank byte
// taken as is (so codes that name no card come too); the second gives the
// wild flag (bit 0), the suit (bits 1..2) and the card id (its value).

#include "core/rules/card.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kesto::rules::fuzz {

inline std::vector<CardValue> CardsFrom(const std::uint8_t* data, std::size_t size) {
    std::vector<CardValue> cards;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const std::uint8_t rank = data[i];
        const std::uint8_t bits = data[i + 1];
        const auto suit = static_cast<std::uint8_t>(1u << ((bits >> 1) & 3u));
        cards.push_back(MakeCard(rank, suit, (bits & 1u) != 0, bits));
    }
    return cards;
}

} // namespace kesto::rules::fuzz
