/*
 * Stores up to Capacity card values in a fixed array with a running count. push_back fills slots
 * in order and throws std::length_error once the array is full, while size, cards and equality
 * look only at the first count values.
 */
#pragma once
// A fixed-capacity list of 32-bit card values as messages carry them (the
// card layout itself belongs to the rules library). No allocation.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>

namespace kesto::protocol {

template <std::size_t Capacity> struct CardList {
    std::array<std::uint32_t, Capacity> values{};
    std::size_t count = 0;

    CardList() = default;
    // A list longer than Capacity throws from push_back partway through.
    CardList(std::initializer_list<std::uint32_t> cards) {
        for (const auto c : cards) {
            push_back(c);
        }
    }

    void push_back(std::uint32_t card) {
        if (count >= Capacity) {
            throw std::length_error("card list is full");
        }
        values[count++] = card;
    }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    // Checked against Capacity, not count: an index from count up to Capacity-1 returns 0, because
    // count never shrinks and slots past it are never written.
    std::uint32_t operator[](std::size_t i) const { return values.at(i); }
    std::span<const std::uint32_t> cards() const { return {values.data(), count}; }
    // Slots past count are ignored, so two lists compare equal when their first count values
    // match.
    bool operator==(const CardList& other) const {
        if (count != other.count) {
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (values[i] != other.values[i]) {
                return false;
            }
        }
        return true;
    }
};

} // namespace kesto::protocol
