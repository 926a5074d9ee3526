#pragma once
// The history of settled hands ("info.vr" in the program folder): one
// section "juNum:<n>" per hand of the table visit, holding the score panel
// as it was: the four names and portrait numbers, the eight result lists
// line by line and the text colours of the four breakdown lists. Key names
// and the record <-> section mapping live here, without widgets; the file
// outlives the process and may come back damaged, so every number read from
// it is bounded before anything is sized by it.

#include "client/settings/class_ini_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesto::model {

inline constexpr std::string_view kHistoryFileName = "info.vr";
inline constexpr int kHistoryPositions = 4;
inline constexpr int kHistoryResultLists = 8;
// Only the breakdown lists 0..3 carry a colour of their own.
inline constexpr int kHistoryColouredLists = 4;
// A hand's breakdown runs to a dozen lines or so; a count above this comes
// from a damaged file, and reading that many keys would stall the table.
inline constexpr int kMaxHistoryLines = 256;

std::string HistorySection(int hand);    // "juNum:5"
std::string NameKey(int position);       // "name( 0 )"
std::string PortraitKey(int position);   // "PicIndex( 0 )"
std::string CountKey(int list);          // "count( 1 )"
std::string LineKey(int list, int line); // "count( 1 )( 2 )"
std::string ColourKey(int list);         // "count( 0 ) ForeColor"

// A stored line count as the number of lines to load: a whole decimal
// number, negative and unreadable counts give 0, larger ones
// kMaxHistoryLines.
int ClampedLineCount(std::string_view stored);
// A stored colour (decimal, 32 bits, as a signed or an unsigned number); 0
// (the panel's own colour) for anything else.
std::uint32_t StoredColour(std::string_view stored);

// One hand as the score panel showed it.
struct HandRecord {
    std::array<std::string, kHistoryPositions> names;
    std::array<std::string, kHistoryPositions> portraits; // decimal text
    std::array<std::vector<std::string>, kHistoryResultLists> lists;
    std::array<std::uint32_t, kHistoryColouredLists> colours{};
};

// A section as far as it could be read. Lists load in order up to the first
// one without a count; the colours only when every list loaded.
struct LoadedHand {
    std::array<std::string, kHistoryPositions> names;
    std::array<std::string, kHistoryPositions> portraits; // "" = keep the shown one
    std::vector<std::vector<std::string>> lists;          // lists 0..lists.size()-1
    bool hasColours = false;
    std::array<std::uint32_t, kHistoryColouredLists> colours{};
};

// Every key of the hand into the batch's section; false when the batch
// refused a name (it never does for these names).
bool WriteHandRecord(settings::IniBatch& file, int hand, const HandRecord& record);

// The hand's section as the score panel loads it: an empty line value reads
// as one space, and no count reads more than kMaxHistoryLines lines.
LoadedHand ReadHandRecord(const settings::IniBatch& file, int hand);

} // namespace kesto::model
