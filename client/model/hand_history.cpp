/*
 * Maps one settled hand to and from an ini section. The key builders name every entry,
 * WriteHandRecord sets them all in a batch and ReadHandRecord loads them back with the same names.
 * Counts and colours read back go through ParseInteger and are bounded before use. A damaged file
 * therefore cannot size a list beyond kMaxHistoryLines or give a colour outside 32 bits.
 */
#include "client/model/hand_history.h"

#include <charconv>
#include <limits>

namespace kesto::model {

namespace {

// A list line the history keeps empty shows as one space, so the row stays.
constexpr std::string_view kEmptyLine = " ";

std::string Number(int n) {
    return std::to_string(n);
}

// The whole text as a decimal integer. A number too long for one is marked
// out of range, with its sign, so a count can still be capped.
struct ParsedInteger {
    bool ok = false;
    bool outOfRange = false;
    bool negative = false;
    long long value = 0;
};

ParsedInteger ParseInteger(std::string_view text) {
    ParsedInteger parsed;
    if (text.empty()) {
        return parsed;
    }
    // The sign is read from the text itself because from_chars leaves the value unchanged on
    // overflow. For example, "-99999999999999999999" comes back out of range and negative.
    parsed.negative = text.front() == '-';
    const char* const end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, parsed.value);
    // Trailing characters, as in "12x", leave ok false, so the text counts as unreadable.
    if (at != end) {
        return parsed;
    }
    parsed.ok = error == std::errc();
    parsed.outOfRange = error == std::errc::result_out_of_range;
    return parsed;
}

} // namespace

std::string HistorySection(int hand) {
    return "juNum:" + Number(hand);
}

std::string NameKey(int position) {
    return "name( " + Number(position) + " )";
}

std::string PortraitKey(int position) {
    return "PicIndex( " + Number(position) + " )";
}

std::string CountKey(int list) {
    return "count( " + Number(list) + " )";
}

std::string LineKey(int list, int line) {
    return CountKey(list) + "( " + Number(line) + " )";
}

std::string ColourKey(int list) {
    return CountKey(list) + " ForeColor";
}

int ClampedLineCount(std::string_view stored) {
    const ParsedInteger parsed = ParseInteger(stored);
    // An overflowed count is capped by its sign. For example, "300" gives 256, "-4" gives 0, "abc"
    // gives 0, and a huge positive number gives kMaxHistoryLines.
    if (parsed.outOfRange) {
        return parsed.negative ? 0 : kMaxHistoryLines;
    }
    if (!parsed.ok || parsed.value < 0) {
        return 0;
    }
    return parsed.value > kMaxHistoryLines ? kMaxHistoryLines : static_cast<int>(parsed.value);
}

std::uint32_t StoredColour(std::string_view stored) {
    const ParsedInteger parsed = ParseInteger(stored);
    // The signed and unsigned 32-bit ranges are accepted together. For example, "-1" and
    // "4294967295" both give 0xFFFFFFFF, while "4294967296" gives 0.
    constexpr long long kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr long long kHighest = std::numeric_limits<std::uint32_t>::max();
    if (!parsed.ok || parsed.value < kLowest || parsed.value > kHighest) {
        return 0;
    }
    // A signed 32-bit value and its unsigned twin name the same colour.
    return static_cast<std::uint32_t>(parsed.value);
}

bool WriteHandRecord(settings::IniBatch& file, int hand, const HandRecord& record) {
    const std::string section = HistorySection(hand);
    bool ok = true;
    for (int i = 0; i < kHistoryPositions; ++i) {
        const auto p = static_cast<std::size_t>(i);
        // The call comes before the && so every key is still written after a refusal; only the
        // returned flag remembers the failure.
        ok = file.Set(section, NameKey(i), record.names[p]) && ok;
        ok = file.Set(section, PortraitKey(i), record.portraits[p]) && ok;
    }
    for (int j = 0; j < kHistoryResultLists; ++j) {
        const std::vector<std::string>& lines = record.lists[static_cast<std::size_t>(j)];
        // Each count is written before its lines, because reading stops at the first list that has
        // no count.
        ok = file.Set(section, CountKey(j), std::to_string(lines.size())) && ok;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            ok = file.Set(section, LineKey(j, static_cast<int>(k)), lines[k]) && ok;
        }
    }
    for (int k = 0; k < kHistoryColouredLists; ++k) {
        ok = file.Set(section, ColourKey(k),
                      std::to_string(record.colours[static_cast<std::size_t>(k)])) &&
             ok;
    }
    return ok;
}

LoadedHand ReadHandRecord(const settings::IniBatch& file, int hand) {
    const std::string section = HistorySection(hand);
    LoadedHand loaded;
    for (int i = 0; i < kHistoryPositions; ++i) {
        const auto p = static_cast<std::size_t>(i);
        loaded.names[p] = file.Get(section, NameKey(i));
        loaded.portraits[p] = file.Get(section, PortraitKey(i));
    }
    for (int j = 0; j < kHistoryResultLists; ++j) {
        const std::string count = file.Get(section, CountKey(j));
        if (count.empty()) {
            // A section cut short: what follows is not there to load.
            return loaded;
        }
        const int lineCount = ClampedLineCount(count);
        std::vector<std::string>& lines = loaded.lists.emplace_back();
        lines.reserve(static_cast<std::size_t>(lineCount));
        for (int k = 0; k < lineCount; ++k) {
            std::string line = file.Get(section, LineKey(j, k));
            // Each loaded list always holds exactly the clamped count of lines, whether or not
            // every line key is present.
            lines.push_back(line.empty() ? std::string(kEmptyLine) : std::move(line));
        }
    }
    // This is reached only when all eight lists had counts. An early return above leaves
    // hasColours false and the colours zero.
    loaded.hasColours = true;
    for (int k = 0; k < kHistoryColouredLists; ++k) {
        loaded.colours[static_cast<std::size_t>(k)] = StoredColour(file.Get(section, ColourKey(k)));
    }
    return loaded;
}

} // namespace kesto::model
