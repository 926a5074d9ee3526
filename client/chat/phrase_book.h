#pragma once
// The two lists of stock phrases, read once from "chat.ini" in the program
// folder: sections "Phrase1" and "Phrase2", each with "num" and the keys
// "1".."num". A missing file gives two empty lists.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kesto::chat {

inline constexpr const char* kPhraseFileName = "chat.ini";
inline constexpr int kPhraseListCount = 2;
// More phrases than this in one list are not read: a damaged count must not
// make the client read keys for ever.
inline constexpr int kMaxPhrasesPerList = 200;

struct PhraseBook {
    std::array<std::vector<std::string>, kPhraseListCount> lists; // UTF-8

    // Phrase `number` (from 1) of list 1 or 2; nothing when there is none.
    std::optional<std::string> Phrase(int list, int number) const;
};

PhraseBook ReadPhraseBook(const std::filesystem::path& file);

} // namespace kesto::chat
